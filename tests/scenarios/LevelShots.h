#pragma once

// Pictures of the driving level from its own camera, which draws only for them (the software
// renderer is slow): the camera stays off between shots.

#include <memory>
#include <string>

#include "LevelScenarioFixture.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "game/control/CameraManager.h"
#include "game/world/LevelManager.h"
#include "tests/OffscreenShots.h"

inline engine::Camera* LevelCamera() {
    return game::CameraManager::Instance()->cameraGame.get();
}

// Draws a few frames through `through` (the level's camera when null), captures the screen and
// writes it to screenshots/`file`. Without `world` the camera stays off: only the screens over it.
inline std::shared_ptr<engine::Texture2D> Shoot(const char* file, engine::Camera* through = nullptr,
                                                bool world = true) {
    engine::Camera* camera = through ? through : LevelCamera();
    if (camera) camera->SetEnabled(world);
    for (int i = 0; i < 4; ++i) engine::PlayerLoop::RunFrame(1.0f / 60.0f);
    auto shot = CaptureShot(file);
    if (camera) camera->SetEnabled(false);
    return shot;
}

// A level scenario (`Base`) with an off-screen window of 1280 x 720 for its pictures.
template <class Base = LevelScenario>
class LevelPictureScenarioOf : public OffscreenSuite<Base> {
  protected:
    // Starts the "Level" scene with its camera off until it is ready to play or has gone back to the
    // menu; whether it got ready in time.
    bool StartLevelUndrawn() {
        engine::SceneManager::LoadScene("Level");
        return this->Until(
            [this] {
                if (engine::Camera* camera = LevelCamera()) camera->SetEnabled(false);
                const game::LevelManager* level = game::LevelManager::Existing();
                return (level && level->readyToPlay) || !this->returnedWith.empty();
            },
            60.0f);
    }
};
using LevelPictureScenario = LevelPictureScenarioOf<>;
