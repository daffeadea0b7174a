#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Light.h"
#include "game/presentation/LampRecords.h"

namespace game {

class VehicleLights;
class TrailerLights;

// Gives a truck or trailer model its lamp channels: a lit glass piece over each lamp housing the model
// has (and the few housings it lacks), the real-time lights behind them and the lamp materials.
class LampRigBuilder {
  public:
    // Spot intensities as the models carry them, light units.
    static constexpr float kLowBeamIntensity = 3.2f;
    static constexpr float kHighBeamIntensity = 4.5f;
    static constexpr float kSmallLampIntensity = 1.2f;

    static void BuildTruck(engine::GameObject& root, VehicleLights& lights);
    static void BuildTrailer(engine::GameObject& root, TrailerLights& lights);
    // The glass every lamp material is cloned from.
    static std::shared_ptr<engine::Material> BaseMaterial();

    // A glowing piece over `housing` (its mesh, a little larger) as a lamp of `item`.
    static void AddGlass(LightItems& item, engine::MeshRenderer& housing, float grow);
    // The tail and brake lamps behind one red housing.
    static void AddTailLamp(engine::MeshRenderer& housing, ChannelsLights& position, ChannelsLights& brake);
    // A real-time light at `housing`, facing `forward` (+1 the model's front, -1 its back).
    static void AddSpot(LightItems& item, engine::Transform& housing, engine::LightType type, float range,
                        float angle, float intensity, float forward, float pitchDown = 0.0f);
};

}  // namespace game
