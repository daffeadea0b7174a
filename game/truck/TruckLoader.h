#pragma once

#include <functional>

#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/data/TruckSaveData.h"
#include "game/data/FullAxle.h"

namespace game {

class EngineSpecs;
class TruckSpecs;
class Vehicle;

// Builds a truck from its save record: the model, the record's part assets (the model's stock parts
// where the record names none), the fitted axles; hands the truck its record, runs Vehicle::Init and
// places it. The level's loader builds its live truck through it.
class TruckLoader {
  public:
    // Called with the built model and its truck right before Init.
    using BeforeInit = std::function<void(engine::GameObject& model, Vehicle& vehicle)>;

    // Null (with an error) when the record names no known truck or its model cannot be built.
    static Vehicle* Load(const std::shared_ptr<TruckSaveData>& truckData,
                         const engine::Vector3& position = engine::Vector3::zero(),
                         const engine::Quaternion& rotation = engine::Quaternion::identity(),
                         const BeforeInit& beforeInit = {});

    // What a record fits to its model, the menu's truck alike: the engine (the model's stock one where
    // the record names none known), the axles with the record's parts and the stock height curves,
    // and where this engine sits in this truck.
    static EngineSpecs* FittedEngine(const TruckSaveData& truckData, const TruckSpecs& specs);
    static std::vector<FullAxle> FittedAxles(const TruckSaveData& truckData, const TruckSpecs& specs);
    static engine::Vector3 EngineMount(const TruckSpecs& specs, const EngineSpecs* engineSpecs);
};

}  // namespace game
