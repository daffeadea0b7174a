#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector2.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

// One fatigue level's blink rhythm, s and lid speeds per second.
struct CansancioLevel {
    std::string name;
    float speedMin = 0, speedMax = 0;
    float intervalTimeMin = 0, intervalTimeMax = 0;
    float durationClosedMin = 0, durationClosedMax = 0;
};

// The tired driver's eyelids: two dark lids over the whole screen, one from the top and one from
// the bottom, blinking in the rhythm of the fatigue level `cansancio` selects. Nothing in the game
// raises fatigue yet; the value stays what is set here.
class SleepManager : public engine::Behaviour {
  public:
    bool shouldCloseEyes = false;
    float cansancio = 0.0f;  // fatigue, 0..1
    int cansancioLevel = 0;
    engine::Ref<engine::Canvas> canvasParpados;
    engine::Ref<engine::RectTransform> parpadoSup, parpadoInf;
    std::vector<CansancioLevel> cansancioLevels;
    float timer = 0.0f;  // s since the last blink began
    float speed = 0.0f;
    float intervalTime = 0.0f;    // s
    float durationClosed = 0.0f;  // s
    // Offsets of the lids' inner edges, in the canvas's 1080-unit height.
    float parpadoSupBotOpen = 1080.0f, parpadoSupBotClosed = 540.0f;
    float parpadoInfTopOpen = -1080.0f, parpadoInfTopClosed = -540.0f;
    engine::Vector2 targetSup, targetInf;

    // The overlay on its own canvas under `parent`, with the four levels; returns its component.
    static SleepManager* Create(engine::Transform* parent);
    static std::vector<CansancioLevel> DefaultLevels();
    static int LevelFor(float fatigue);

    void Init() {}
    void FixedUpdate() override;
    // One step of the lids and the blink clock.
    void Step(float dt);
    void SetRandomValues();

  private:
    engine::Routine Parpadear();
};

}  // namespace game
