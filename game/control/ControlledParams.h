#pragma once

#include <array>
#include <string_view>

#include "game/data/SaveInputData.h"

namespace game {

// The bindable controls by value, and their names as the code spells them ("GearsHiLo").
class ControlledParams {
  public:
    static constexpr int kCount = 47;

    // Every control in value order.
    static const std::array<ControlledParam, kCount>& All();
    // The enumerator's name; "" for a value outside the enumeration.
    static std::string_view Name(ControlledParam param);
    static bool IsValid(ControlledParam param) {
        const int v = static_cast<int>(param);
        return v >= 0 && v < kCount;
    }
};

}  // namespace game
