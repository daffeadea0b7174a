#pragma once

#include <gtest/gtest.h>

#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"

// Every UI test starts with an empty engine and a 1280 x 720 screen.
class UITest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        engine::ResetModules();
        engine::Screen::OnResized(1280, 720);
    }

    static engine::GameObject* MakeUI(const char* name, engine::Transform* parent) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    }
    static engine::RectTransform* RT(engine::GameObject* go) {
        return static_cast<engine::RectTransform*>(go->transform());
    }
    static engine::RectTransform* RT(engine::Component* c) { return RT(c->gameObject()); }

    // A screen-space canvas scaled from a reference resolution, hit-testable.
    static engine::Canvas* MakeCanvas(engine::Vector2 reference = {1280, 720}, float match = 0.5f,
                                      int order = 0) {
        engine::GameObject* go = MakeUI("Canvas", nullptr);
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(reference);
        scaler->SetMatchWidthOrHeight(match);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(order);
        go->AddComponent<engine::GraphicRaycaster>();
        engine::Canvas::ForceUpdateCanvases();
        return canvas;
    }

    // An event system fed only by the test.
    static engine::EventSystem* MakeEventSystem() {
        auto* es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        es->SetInputSource(nullptr);
        return es;
    }

    // Places a rect by its lower-left corner and size in canvas units (the canvas is 1280 x 720).
    static void Place(engine::RectTransform* rt, float x, float y, float w, float h) {
        rt->SetPivot({0, 0});
        rt->SetRect({0, 0}, {0, 0}, {x, y}, {w, h});
    }

    static void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 1e-3f);
        EXPECT_NEAR(r.y, y, 1e-3f);
        EXPECT_NEAR(r.width, w, 1e-3f);
        EXPECT_NEAR(r.height, h, 1e-3f);
    }

    // A finger (or the mouse, id -1) pressed at a point and released at another, one frame each.
    static void Tap(engine::EventSystem* es, int id, engine::Vector2 down, engine::Vector2 up) {
        es->InjectPointer(id, down, engine::TouchPhase::Began);
        es->Process();
        es->InjectPointer(id, up, engine::TouchPhase::Ended);
        es->Process();
    }
};
