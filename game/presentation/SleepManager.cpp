/*
 * Blinks two lids over the screen by moving one edge of each toward an open or closed target. Step
 * runs the clock and the lids; when the interval is over it starts Parpadear, which holds the eyes
 * shut, opens them and draws the next rhythm through SetRandomValues. The clock, the closed flag
 * and the drawn durations are shared between Step and that coroutine, so the closed time must stay
 * shorter than the interval.
 */
#include "game/presentation/SleepManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Vector2;

namespace {

// Random value with both ends included.
float Between(float a, float b) {
    return a >= b ? a : engine::Random::Range(a, b);
}

Vector2 Toward(const Vector2& from, const Vector2& to, float share) {
    return from + (to - from) * share;
}

}  // namespace

std::vector<CansancioLevel> SleepManager::DefaultLevels() {
    // Ordered by the index LevelFor returns. After the name come the minimum and maximum of speed,
    // interval and closed time: with fatigue the lids move slower, blink more often and stay shut
    // longer.
    return {{"Rested", 6.0f, 8.0f, 14.0f, 24.0f, 0.08f, 0.14f},
            {"Tired", 4.0f, 6.0f, 8.0f, 14.0f, 0.2f, 0.4f},
            {"Sleepy", 2.5f, 4.0f, 5.0f, 8.0f, 0.6f, 1.2f},
            {"Exhausted", 1.5f, 2.5f, 3.0f, 5.0f, 1.5f, 3.0f}};
}

int SleepManager::LevelFor(float fatigue) {
    // Each threshold belongs to the level above it, so 0.5 gives 2. Values outside 0..1 fall into
    // the end levels.
    if (fatigue < 0.25f) return 0;
    if (fatigue < 0.5f) return 1;
    if (fatigue < 0.75f) return 2;
    return 3;
}

SleepManager* SleepManager::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::DefaultControls::CreateUIObject("SleepManager", parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(90);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    // Matching height alone keeps the canvas 1080 units high at any aspect ratio, which the lid
    // offsets count on.
    scaler->SetMatchWidthOrHeight(1.0f);
    auto* manager = root->AddComponent<SleepManager>();
    manager->canvasParpados = canvas;
    manager->cansancioLevels = DefaultLevels();
    const engine::Color lid(0.02f, 0.015f, 0.015f, 1.0f);
    for (bool upper : {true, false}) {
        engine::Image* image = engine::DefaultControls::CreateImage(root->transform(), nullptr, lid);
        image->gameObject()->SetName(upper ? "ParpadoSup" : "ParpadoInf");
        auto* rect = static_cast<engine::RectTransform*>(image->transform());
        rect->SetAnchors({0, 0}, {1, 1});
        if (upper) {
            // Equal offsets shift the whole stretched lid one screen height, out of view. Later
            // only the inner edge moves, so the lid grows in from its side.
            rect->SetOffsetMin({0, manager->parpadoSupBotOpen});
            rect->SetOffsetMax({0, manager->parpadoSupBotOpen});
            manager->parpadoSup = rect;
        } else {
            rect->SetOffsetMin({0, manager->parpadoInfTopOpen});
            rect->SetOffsetMax({0, manager->parpadoInfTopOpen});
            manager->parpadoInf = rect;
        }
    }
    return manager;
}

void SleepManager::FixedUpdate() {
    Step(engine::Time::fixedDeltaTime());
}

void SleepManager::Step(float dt) {
    timer += dt;
    // The interval starts at zero, so the first step with a positive dt begins a blink with no
    // closed time, which leads to the first draw of values.
    if (timer > intervalTime) {
        timer = 0.0f;
        StartCoroutine(Parpadear());
    }
    targetSup = Vector2(0, shouldCloseEyes ? parpadoSupBotClosed : parpadoSupBotOpen);
    targetInf = Vector2(0, shouldCloseEyes ? parpadoInfTopClosed : parpadoInfTopOpen);
    // The share is of the distance left, so the lids slow down as they arrive: at dt 0.02 and
    // speed 6 an open upper lid goes from 1080 to 1015.2. The clamp stops a long step from
    // overshooting.
    const float share = engine::Mathf::Clamp01(dt * speed);
    if (engine::RectTransform* sup = parpadoSup.get())
        sup->SetOffsetMin(Toward(sup->offsetMin(), targetSup, share));
    if (engine::RectTransform* inf = parpadoInf.get())
        inf->SetOffsetMax(Toward(inf->offsetMax(), targetInf, share));
}

engine::Routine SleepManager::Parpadear() {
    shouldCloseEyes = true;
    while (timer < durationClosed) co_await engine::WaitForFixedUpdate();
    shouldCloseEyes = false;
    SetRandomValues();
}

void SleepManager::SetRandomValues() {
    cansancioLevel = LevelFor(cansancio);
    // A table shorter than four levels keeps the previous rhythm instead of reading past its end.
    if (cansancioLevel >= static_cast<int>(cansancioLevels.size())) return;
    const CansancioLevel& level = cansancioLevels[static_cast<size_t>(cansancioLevel)];
    speed = Between(level.speedMin, level.speedMax);
    // An Exhausted draw of 3 s for both would be cut to 2.9 s closed. Without the cut, Step could
    // reset the timer before Parpadear's wait ends, and the eyes would stay shut.
    intervalTime = Between(level.intervalTimeMin, level.intervalTimeMax);
    // The eyes open at least 0.1 s before the next blink is due.
    durationClosed = std::min(Between(level.durationClosedMin, level.durationClosedMax), intervalTime - 0.1f);
}

}  // namespace game
