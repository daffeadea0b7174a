#pragma once

// Pictures of the driving level from its own camera, which draws only for them (the software
// renderer is slow): the camera stays off between shots.

#include <memory>
#include <string>

#include "LevelScenarioFixture.h"
#include "engine/core/Core.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "game/control/CameraManager.h"

inline engine::Camera* LevelCamera() {
    return game::CameraManager::Instance()->cameraGame.get();
}

// Draws a few frames, captures the screen and writes it to screenshots/`file`.
inline std::shared_ptr<engine::Texture2D> Shoot(const char* file) {
    engine::Camera* camera = LevelCamera();
    if (camera) camera->SetEnabled(true);
    for (int i = 0; i < 4; ++i) engine::PlayerLoop::RunFrame(1.0f / 60.0f);
    auto shot = engine::Graphics::CaptureScreen();
    if (camera) camera->SetEnabled(false);
    if (shot) {
        engine::Files::CreateDirectory("screenshots");
        engine::Files::WriteAllBytes(std::string("screenshots/") + file, shot->EncodeToPNG());
    }
    return shot;
}

// A level scenario with an off-screen window of 1280 x 720 for its pictures.
class LevelPictureScenario : public LevelScenario {
  protected:
    static void SetUpTestSuite() {
        reason_.clear();
        if (!engine::Graphics::OpenOffscreen(1280, 720, &reason_) && reason_.empty()) reason_ = "unknown";
    }
    static void TearDownTestSuite() { engine::Graphics::Shutdown(); }
    static inline std::string reason_;
};
