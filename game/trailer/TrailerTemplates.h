#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/truck/ModelUse.h"

namespace engine {
class GameObject;
}

namespace game {

class TrailerSpecs;
class Trailer;

// The trailer models of the catalogue, built in code while no model files exist: a deck on its
// frame with the model's body (curtains, reefer box with its cooling unit, tipper tub, tank, flat
// deck with stakes, drawbar dolly), the kingpin and its collider, the coupling joint, landing legs
// with feet and the ground trigger, axles with wheel colliders and model holders, lamps, plate and
// mud flaps, the centres of mass, and a cargo model for every cargo the model carries.
class TrailerTemplates {
  public:
    using TrailerBuilt = engine::Event<engine::GameObject&, Trailer&, const TrailerSpecs&>;
    // Every trailer model built: higher layers add their components (its sound) before its Init.
    static inline TrailerBuilt onTrailerBuilt;
    // Raised with every stage model instead: the menu takes the records the build wrote on the
    // trailer's component (axles, bodies, centres of mass, legs, shadows) for its own; the component
    // is destroyed right after.
    static inline TrailerBuilt onStageTrailerBuilt;

    // Local height of the kingpin above the feet of a trailer standing on its legs, m.
    static constexpr float kKingpinHeight = 1.40f;

    // Registers a model under every trailer's (driving and stage) and cargo model's key of the loaded catalogue. Call
    // after the catalogue has loaded; again changes nothing.
    static void RegisterAll();
    // The driving model of a trailer, with no parent, its body held until the truck wakes it. The
    // stage's model is the same trailer to look at: no coupling joint, interaction areas, traffic
    // collider, nor the higher layers' sound and part points.
    static engine::GameObject* BuildTrailer(const TrailerSpecs& specs, ModelUse use = ModelUse::Driving);
};

}  // namespace game
