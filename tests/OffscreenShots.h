#pragma once

// Pictures from an off-screen window: one window a test suite, opened before its cases and shut
// after them; a case without one skips and says why. Pictures go to screenshots/ under the test's
// working folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"

// Writes `shot` to screenshots/`file`.
inline void SaveShot(const engine::Texture2D& shot, const std::string& file) {
    engine::Files::CreateDirectory("screenshots");
    engine::Files::WriteAllBytes("screenshots/" + file, shot.EncodeToPNG());
}

// Reads the screen back and writes it to screenshots/`file`; null when the capture failed.
inline std::shared_ptr<engine::Texture2D> CaptureShot(const std::string& file) {
    auto shot = engine::Graphics::CaptureScreen();
    if (shot) SaveShot(*shot, file);
    return shot;
}

// Opens the off-screen window; on failure `reason` says why.
inline bool OpenShotScreen(std::string& reason, int width = 1280, int height = 720) {
    reason.clear();
    if (engine::Graphics::OpenOffscreen(width, height, &reason)) return true;
    if (reason.empty()) reason = "unknown";
    return false;
}

// `Base` with an off-screen window of `Width` x `Height` for its whole suite; `reason_` says why
// there is none.
template <class Base = ::testing::Test, int Width = 1280, int Height = 720>
class OffscreenSuite : public Base {
  protected:
    static void SetUpTestSuite() {
        Base::SetUpTestSuite();
        OpenShotScreen(reason_, Width, Height);
    }
    static void TearDownTestSuite() {
        engine::Graphics::Shutdown();
        Base::TearDownTestSuite();
    }
    static inline std::string reason_;
};
