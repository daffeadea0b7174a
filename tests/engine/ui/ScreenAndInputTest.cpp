/*
 * Checks where the UI meets the engine around it: input, screen and cameras. Scripted mouse, touch
 * and key events go through the engine's input to the event system and on to a button and a text
 * field, one frame at a time. The other tests compare world corners and rect sizes after a layout
 * pass, one with a safe area applied just before rendering and one with a canvas bound to a camera
 * that covers half the screen.
 */
#include <memory>

#include "UITestFixture.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"

using namespace engine;

using ScreenAndInputTest = UITest;

TEST_F(ScreenAndInputTest, TheMouseAndRealFingersReachTheUIThroughTheEnginesInput) {
    Canvas* canvas = MakeCanvas();
    auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();  // reads the engine's input
    Button* button = DefaultControls::CreateButton(canvas->transform(), "Go");
    Place(RT(button), 100, 100, 200, 60);
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    InputField* field = DefaultControls::CreateInputField(canvas->transform(), "Name");
    Place(RT(field), 100, 300, 300, 52);

    auto script = std::make_shared<ScriptedInput>();
    // The frame numbers match the RunFrame calls below, the first call playing frame 1. The points
    // (150, 130) and (160, 120) lie on the button, (200, 320) on the field.
    script->AtFrame(1).MouseMove({150, 130});
    script->AtFrame(2).MouseButton(0, true);
    script->AtFrame(3).MouseButton(0, false);
    // A finger also drives the mouse: the press must count once.
    script->AtFrame(5).TouchBegan(1, {160, 120});
    script->AtFrame(6).TouchEnded(1, {160, 120});
    script->AtFrame(8).MouseMove({200, 320}).MouseButton(0, true);
    script->AtFrame(9).MouseButton(0, false);
    // Typing comes after the click of frames 8 and 9, which gives the field its focus; Return then
    // ends the edit.
    script->AtFrame(10).Text("Rutas");
    script->AtFrame(11).KeyDown(KeyCode::Return);
    Input::AddBackend(script);

    PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    // Pointer id -1 is the mouse.
    EXPECT_TRUE(es->IsPointerOverGameObject(-1));
    for (int i = 0; i < 4; ++i) PlayerLoop::RunFrame(0.02f);
    // Five frames have run: the mouse click is complete, but the finger has only just gone down.
    EXPECT_EQ(clicks, 1);
    PlayerLoop::RunFrame(0.02f);  // frame 6: the finger lifts
    PlayerLoop::RunFrame(0.02f);
    // A touch also counted as a mouse press would make this 3.
    EXPECT_EQ(clicks, 2);
    std::vector<std::string> ended;
    field->onEndEdit += [&](const std::string& s) { ended.push_back(s); };
    for (int i = 0; i < 5; ++i) PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(field->text(), "Rutas");
    EXPECT_EQ(ended, std::vector<std::string>{"Rutas"});
}

TEST_F(ScreenAndInputTest, SafeAreaFittingBeforeRenderIsLaidOutInTheSameFrame) {
    Canvas* canvas = MakeCanvas();
    // The whole screen unless a device says otherwise.
    EXPECT_EQ(UIScreen::safeArea(), Rect(0, 0, 1280, 720));
    // Covers x from 90 to 1280 and y from 0 to 690, leaving 90 pixels free at the left and 30 at
    // the top.
    UIScreen::SetSafeArea(Rect(90, 0, 1190, 690));

    RectTransform* fitted = RT(MakeUI("Fitted", canvas->transform()));
    auto* row = fitted->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(true);
    RectTransform* cell = RT(MakeUI("Cell", fitted));
    cell->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(10);
    int calls = 0;
    // Declared after the locals it captures by reference, so it is destroyed before them.
    ScopedSubscription<> hook(Canvas::willRenderCanvases, [&] {
        ++calls;
        const Rect safe = UIScreen::safeArea();
        const Vector2 screen = UIScreen::size();
        // The safe area becomes anchors as fractions of the screen, here 90/1280 to 1 across and 0
        // to 690/720 up; with zero offsets the rect matches it exactly.
        fitted->SetRect(safe.min() / screen, safe.max() / screen, Vector2::zero(), Vector2::zero());
    });
    PlayerLoop::RunFrame(0.02f);
    EXPECT_GE(calls, 1);
    auto c = fitted->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 90, 1e-3f);
    EXPECT_NEAR(c[2].y, 690, 1e-3f);
    // The group below saw the new size in the same frame.
    EXPECT_NEAR(cell->rect().width, 1190, 1e-2f);
}

TEST_F(ScreenAndInputTest, CameraCanvasesCoverTheirCamerasViewport) {
    GameObject* camGo = GameObject::Create("Mirror camera");
    auto* cam = camGo->AddComponent<Camera>();
    // The viewport is given in fractions of the screen: the right half, 640 to 1280 of 1280
    // pixels.
    cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
    GameObject* go = MakeUI("Canvas", nullptr);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetScaleFactor(2);
    // Lays the canvas out at once, without running a frame.
    Canvas::ForceUpdateCanvases();
    auto c = RT(go)->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 640, 1e-3f);
    EXPECT_NEAR(c[2].x, 1280, 1e-3f);
    // 640 pixels divided by the scale factor of 2.
    EXPECT_NEAR(RT(go)->rect().width, 320, 1e-3f);  // in canvas units at scale 2
    EXPECT_EQ(canvas->eventCamera(), cam);
}
