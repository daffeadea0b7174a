#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/truck/ModelUse.h"

namespace engine {
class GameObject;
}

namespace game {

class TruckSpecs;
class Vehicle;

// The truck models of the catalogue, built in code while no model files exist: cab, chassis, tanks,
// fifth wheel or tipper bed, the axles at the model's wheelbase with their wheel colliders, every
// named child the truck looks up ("Axles", "Triggers/Areas", "WheelModelContainer", "Sound",
// "CamTarget", the fifth-wheel trigger...), in the factory colours. Also the tyre and rim models of
// the catalogue and the loose burst tyre.
class TruckTemplates {
  public:
    static constexpr const char* kDestroyedTyreKey = "Tyre_Front_Destroyed";

    using TruckBuilt = engine::Event<engine::GameObject&, Vehicle&, const TruckSpecs&>;
    // Raised with every truck model as it is built, before its parts are authored: the layers above
    // the truck add their components to it here (sounds, looks, the GPS, the fifth-wheel trigger, the
    // tipper, the part markers). Nothing listens on a truck alone.
    static inline TruckBuilt onTruckBuilt;
    // Raised with every stage model instead: the menu takes the records the build wrote on the truck's
    // component (axles, centre of mass, shadow, lamps) for its own; the component is destroyed
    // right after.
    static inline TruckBuilt onStageTruckBuilt;

    // Registers a model under every truck's (driving and stage), tyre's and rim's model key of the loaded catalogue (in
    // place of the placeholders), and the burst tyre. Call after the catalogue has loaded.
    static void RegisterAll();

    // The driving model of a truck, with no parent. Its body is kinematic until the truck's delayed
    // initialisation wakes it. The stage's model is the same truck to look at: its body, wheels,
    // engine model, hood, mudguards and crash pieces, without the cab's inside, cameras, mirrors,
    // sound sources, GPS, triggers, body colliders and drive assist.
    static engine::GameObject* BuildTruck(const TruckSpecs& specs, ModelUse use = ModelUse::Driving);

    // Distance between the axles, from the front axle backwards, m (negative z).
    static std::vector<float> AxlePositions(const TruckSpecs& specs);
    // Where a trailer couples along the truck, m (negative z, from the front axle): a tractor's
    // fifth wheel just ahead of its first rear axle, a rigid's rear hitch behind its last.
    static float CouplingZ(const TruckSpecs& specs);
    // Empty mass of the model's main body, kg.
    static float EmptyMass(const TruckSpecs& specs);
};

}  // namespace game
