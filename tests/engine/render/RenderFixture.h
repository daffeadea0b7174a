#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

// State tests: the null back end, an empty engine per case.
class RenderStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Graphics::UseNull(640, 360);
        engine::ResetModules();
    }
    void TearDown() override { engine::ResetModules(); }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
};

// Picture tests: an offscreen OpenGL context (SDL_VIDEODRIVER=offscreen gives one through EGL
// without an X server). Where none can be had the cases skip and say why.
class RenderGlTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    static void SetUpTestSuite();
    static void TearDownTestSuite() { engine::Graphics::Shutdown(); }

    void SetUp() override {
        if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
        engine::ResetModules();
        engine::QualitySettings::SetAntiAliasing(0);
    }
    void TearDown() override { engine::ResetModules(); }

    // Runs frames and reads the screen back.
    static std::shared_ptr<engine::Texture2D> Capture(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::PlayerLoop::RunFrame(0.02f);
        return engine::Graphics::CaptureScreen();
    }

    // Written next to the build for people to look at.
    static void Save(const engine::Texture2D& picture, const std::string& name);

    static float Distance(const engine::Color& a, const engine::Color& b) {
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
    }

    static inline std::string reason_;
};
