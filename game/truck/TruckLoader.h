#pragma once

#include <functional>

#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/data/TruckSaveData.h"
#include "game/truck/ModelUse.h"

namespace game {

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
    // The same truck as the menu stage's model to look at (see TruckTemplates::BuildTruck).
    static Vehicle* LoadForMenu(const std::shared_ptr<TruckSaveData>& truckData, const engine::Vector3& position,
                                const engine::Quaternion& rotation);

  private:
    static Vehicle* Build(const std::shared_ptr<TruckSaveData>& truckData, ModelUse use,
                          const engine::Vector3& position, const engine::Quaternion& rotation,
                          const BeforeInit& beforeInit);
};

}  // namespace game
