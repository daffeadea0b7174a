#pragma once

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
struct Vector3;
}  // namespace engine

namespace game {

class Axle;
class Vehicle;
class VehicleVisuals;
class Trailer;
class TrailerVisuals;
struct TrailerAxle;
struct HoodToOpen;
struct GuardaBarros;
struct AxlesToMove;
class Skins;

// Dresses a truck or trailer model for its looks component: wiper arms and the windscreen's drop
// areas, the exhaust, vapour, brake, spark, dust, spray and tyre-smoke emitters, and the records
// that name the model's moving parts and stock materials.
class VehicleLooksBuilder {
  public:
    static void BuildTruck(engine::GameObject& root, Vehicle& vehicle, VehicleVisuals& visuals);
    static void BuildTrailer(Trailer& trailer, TrailerVisuals& visuals);
    // What the menu stage's vehicles move and paint of the same models: the cab tilting on its
    // hinge, the mudguards, the axle beams and the stock paint.
    static void DressStageTruck(engine::GameObject& root, const std::vector<Axle>& axles, HoodToOpen& hood,
                                GuardaBarros& guards, std::vector<AxlesToMove>& beams, Skins& skins);
    static void DressStageTrailer(engine::GameObject& root, const std::vector<TrailerAxle>& axles,
                                  std::vector<AxlesToMove>& beams, Skins& skins);

    // The kinds of emitter the looks use, each set up cheap enough for a software renderer.
    enum class Emitter { Exhaust, Vapor, BrakeSmoke, Sparks, Dust, Spray, TyreSmoke };
    static engine::ParticleSystem* MakeEmitter(Emitter kind, const char* name, engine::Transform* parent,
                                               const engine::Vector3& localPosition);
};

}  // namespace game
