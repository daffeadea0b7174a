#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Core.h"

namespace game {

// A behaviour whose enabled instances keep a list of themselves, for what would otherwise search the
// scene or the physics for them: `class Roof : public EnabledList<Roof>`. A subclass that overrides
// OnEnable, OnDisable or OnDestroy calls these.
template <class T>
class EnabledList : public engine::Behaviour {
  public:
    // The enabled ones, in the order they were enabled.
    static const std::vector<T*>& Enabled() { return list_; }

    void OnEnable() override {
        T* self = static_cast<T*>(this);
        if (std::find(list_.begin(), list_.end(), self) == list_.end()) list_.push_back(self);
    }
    void OnDisable() override { Leave(); }
    void OnDestroy() override { Leave(); }

  private:
    void Leave() { std::erase(list_, static_cast<T*>(this)); }

    static inline std::vector<T*> list_;
};

}  // namespace game
