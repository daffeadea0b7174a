#pragma once

namespace game {

// What a vehicle model is built for: the level's driving model, or the menu stage's model that is
// only looked at.
enum class ModelUse { Driving, Stage };

}  // namespace game
