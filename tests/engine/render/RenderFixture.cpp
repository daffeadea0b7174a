/*
 * Opens one offscreen context per suite of picture tests and keeps the reason for a failure, which
 * the fixture's SetUp prints as it skips. Also writes pictures as PNG files.
 */
#include "RenderFixture.h"

#if HV_RENDER_GL
#include <SDL.h>
#endif

#include <cstdlib>

#include "engine/platform/Files.h"

void RenderGlTest::SetUpTestSuite() {
    reason_.clear();
    if (!engine::Graphics::OpenOffscreen(kWidth, kHeight, &reason_)) {
        if (reason_.empty()) reason_ = "unknown";
        return;
    }
#if HV_RENDER_GL
    // The xvfb run must really draw through X, not fall back to another driver.
    const char* expected = std::getenv("HV_RENDER_EXPECT_DRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    // Unset, the variable turns the check off. The null test on driver comes before the
    // comparison, since comparing a string with a null pointer is undefined.
    if (expected && (!driver || std::string(expected) != driver)) {
        ADD_FAILURE() << "expected the '" << expected << "' video driver, got '" << (driver ? driver : "none")
                      << "'";
    }
#endif
}

void RenderGlTest::Save(const engine::Texture2D& picture, const std::string& name) {
    const char* suffix = std::getenv("HV_SCREENSHOT_SUFFIX");
    engine::Files::CreateDirectory("screenshots");
    engine::Files::WriteAllBytes("screenshots/" + name + (suffix ? suffix : "") + ".png",
                                 picture.EncodeToPNG());
}
