#pragma once

// A press and release at the middle of a control, as the pointer gives them, for any scenario
// fixture: `frames` runs that many of its frames.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

inline void TapControl(engine::Component* control, const std::function<void(int)>& frames) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->gameObject()->activeInHierarchy()) << control->gameObject()->name() << " is hidden";
    auto* rt = static_cast<engine::RectTransform*>(control->transform());
    const auto corners = rt->GetWorldCorners();
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->InjectPointer(-1, centre, engine::TouchPhase::Began);
    frames(1);
    events->InjectPointer(-1, centre, engine::TouchPhase::Ended);
    frames(2);
}
