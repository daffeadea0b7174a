/*
 * Checks the app's window loop in two steps: first the choice of the frame to capture as a pure
 * function of the options, then a real run that opens a window, draws a registered demo scene and
 * saves a picture. The second test reads the file back, so it covers the exit code, the image size
 * and the closing of the window together.
 */
#include "RenderFixture.h"

#include <cstdlib>

#include "engine/app/WindowLoop.h"
#include "engine/platform/Files.h"
#include "engine/render/DemoScene.h"

using namespace engine;

// The cases build on one another: no path gives -1, a path alone gives 1, a frame count of 30
// moves it to 30, and an explicit 5 beats that count.
TEST(WindowLoopTest, ScreenshotFrameFollowsTheOptions) {
    AppOptions o;
    EXPECT_EQ(WindowLoop::ScreenshotFrame(o), -1);
    o.screenshot = "x.png";
    EXPECT_EQ(WindowLoop::ScreenshotFrame(o), 1);
    o.frames = 30;
    EXPECT_EQ(WindowLoop::ScreenshotFrame(o), 30);
    o.screenshotFrame = 5;
    EXPECT_EQ(WindowLoop::ScreenshotFrame(o), 5);
}

// The executable's window path: open a window, run frames, write the picture, stop.
TEST(WindowLoopTest, WritesTheScreenshotAfterTheFramesAndStops) {
    ResetModules();
    const char* tmp = std::getenv("HV_TEST_TMP");
    const std::string dir = Files::Combine(tmp ? tmp : "test-tmp", "window-loop");
    Files::CreateDirectory(dir);
    AppOptions o;
    o.width = 1280;
    o.height = 720;
    o.frames = 4;
    o.screenshot = Files::Combine(dir, "demo.png");
    // A picture left by an earlier run would satisfy the existence and content checks below.
    Files::DeleteFile(o.screenshot);
    DemoScene::Register();
    SceneManager::LoadScene(DemoScene::kName);
    int events = 0;
    const int id = WindowLoop::AddEventListener([&](const SDL_Event&) { ++events; });
    const int code = WindowLoop::Run(o);
    WindowLoop::RemoveEventListener(id);
    // A nonzero code with no picture counts as a machine without a display; a nonzero code with a
    // picture goes on and fails.
    if (code != 0 && !Files::FileExists(o.screenshot)) {
        ResetModules();
        GTEST_SKIP() << "no window could be opened here";
    }
    EXPECT_EQ(code, 0);
    auto bytes = Files::ReadAllBytes(o.screenshot);
    ASSERT_TRUE(bytes);
    auto picture = Texture2D::Create(1, 1);
    ASSERT_TRUE(picture->LoadImage(*bytes));
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 720);
    // Row 715 of 720 is near the top because pixel rows count upward from the bottom.
    EXPECT_GT(picture->GetPixel(640, 715).b, 0.6f) << "sky at the top";
    EXPECT_FALSE(Graphics::hasGpu()) << "the loop closes its window";
    const char* suffix = std::getenv("HV_SCREENSHOT_SUFFIX");
    Files::CreateDirectory("screenshots");
    Files::WriteAllBytes(std::string("screenshots/window_demo") + (suffix ? suffix : "") + ".png", *bytes);
    ResetModules();
}
