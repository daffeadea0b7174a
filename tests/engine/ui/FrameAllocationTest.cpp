// A frame of a screen under use — a finger held on a button, the mouse moving over stacked
// elements, two canvases drawn — takes nothing from the heap once warm.

#include "UITestFixture.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRenderer.h"
#include "tests/AllocationCounter.h"

using namespace engine;

using FrameAllocationTest = UITest;

TEST_F(FrameAllocationTest, AFrameWithPointersOverTheUIAllocatesNothingOnceWarm) {
    Canvas* canvas = MakeCanvas();
    Canvas* overlay = MakeCanvas({1280, 720}, 0.5f, 1);
    // Fed by the engine's input (the mouse) and by the test (a finger).
    auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // Three panels stacked under the mouse, over a button on the canvas below.
    Button* button = DefaultControls::CreateButton(canvas->transform(), "Go");
    Place(RT(button), 100, 100, 200, 60);
    for (int i = 0; i < 3; ++i) {
        auto* panel = MakeUI("Panel", overlay->transform())->AddComponent<Image>();
        Place(RT(panel), 600.0f + 10.0f * i, 300.0f, 200, 100);
    }
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    // The mouse moves to and fro over the panels in every frame.
    auto mouse = std::make_shared<ScriptedInput>();
    constexpr int kFrames = 60;
    const int64_t start = Time::frameCount() + 1;
    for (int i = 0; i < kFrames; ++i)
        mouse->AtFrame(start + i).MouseMove({650.0f + static_cast<float>(i % 20), 350});
    Input::AddBackend(mouse);
    es->InjectPointer(0, {150, 130}, TouchPhase::Began);  // held from here on, reported no more
    // Headless the loop does not draw the UI: each frame draws it as a window's frame would.
    const auto Frames = [](int n) {
        for (int i = 0; i < n; ++i) {
            PlayerLoop::RunFrame(0.02f);
            UIRenderer::RenderFrame();
        }
    };
    Frames(5);
    std::vector<RaycastResult> under;
    es->RaycastAll({660, 350}, under);
    ASSERT_EQ(under.size(), 3u) << "the mouse is over all three panels";

    hv_test::AllocationCount count;
    Frames(kFrames - 10);
    count.Stop();
    EXPECT_EQ(count.allocations(), 0);

    // The frames did their work: the finger still holds the button, the mouse is over the panels,
    // both canvases were drawn.
    EXPECT_FALSE(mouse->finished());
    EXPECT_TRUE(es->IsPointerOverGameObject(0));
    EXPECT_TRUE(es->IsPointerOverGameObject(-1));
    EXPECT_EQ(UIRenderer::lastStats().canvases, 2);
    es->InjectPointer(0, {150, 130}, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}
