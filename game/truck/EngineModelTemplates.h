#pragma once

namespace engine {
class GameObject;
}

namespace game {

class EngineSpecs;

// The engine models of the catalogue, built in code while no model files exist: the block with its
// head cover and turbo, the radiator, the fan, the crankshaft pulley and the belt, and the point the
// cardan shaft leaves from, sized by the engine's displacement and painted in its maker's colour. The
// model's origin is the front engine mount; the truck places it at its engine spawn point.
class EngineModelTemplates {
  public:
    // Named children the truck's looks find in every engine model.
    static constexpr const char* kCardanSP = "CardanSP";
    static constexpr const char* kRadiator = "Radiador";
    static constexpr const char* kPulley = "PoleaCiguenal";
    static constexpr const char* kBelt = "CorreaPolyV";
    static constexpr const char* kFan = "EngineFan";
    static constexpr const char* kBlock = "EngineBlock";

    // Registers a model under every engine's model key of the loaded catalogue.
    static void RegisterAll();
    static engine::GameObject* Build(const EngineSpecs& specs);
};

}  // namespace game
