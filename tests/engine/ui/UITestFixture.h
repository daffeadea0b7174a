#pragma once

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"

// Every UI test starts with an empty engine and a 1280 x 720 screen.
class UITest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        engine::Runtime::Reset();
        engine::LayoutRebuilder::Clear();
        engine::UIScreen::Reset();
        engine::Screen::OnResized(1280, 720);
    }

    static engine::GameObject* MakeUI(const char* name, engine::Transform* parent) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    }
    static engine::RectTransform* RT(engine::GameObject* go) {
        return static_cast<engine::RectTransform*>(go->transform());
    }

    // A screen-space canvas scaled from a reference resolution.
    static engine::Canvas* MakeCanvas(engine::Vector2 reference = {1280, 720}, float match = 0.5f) {
        engine::GameObject* go = MakeUI("Canvas", nullptr);
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(reference);
        scaler->SetMatchWidthOrHeight(match);
        auto* canvas = go->AddComponent<engine::Canvas>();
        engine::Canvas::ForceUpdateCanvases();
        return canvas;
    }
};
