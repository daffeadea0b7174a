/*
 * Keeps the rates of recent frames in a ring buffer and shows their average through a table of
 * ready texts.
 */
#include "game/ui/widgets/FPSCounter2.h"

#include <algorithm>

#include "engine/ui/Text.h"

namespace game {

const std::array<std::string, 100>& FPSCounter2::Digits() {
    static const std::array<std::string, 100> digits = [] {
        std::array<std::string, 100> d;
        for (int i = 0; i < 100; ++i) d[static_cast<size_t>(i)] = (i < 10 ? "0" : "") + std::to_string(i);
        return d;
    }();
    return digits;
}

void FPSCounter2::Update() {
    Step(engine::Time::unscaledDeltaTime());
}

void FPSCounter2::Step(float unscaledSeconds) {
    // A range below 1 would leave no slot to write and a modulo by zero.
    if (frameRange < 1) frameRange = 1;
    if (static_cast<int>(fpsBuffer_.size()) != frameRange) {
        // A new range restarts from zeros, which count in the average: a first rate of 60 over 60
        // slots shows "01".
        fpsBuffer_.assign(static_cast<size_t>(frameRange), 0);
        fpsBufferIndex_ = 0;
    }
    fpsBuffer_[static_cast<size_t>(fpsBufferIndex_)] =
        unscaledSeconds > 0.0f ? static_cast<int>(1.0f / unscaledSeconds) : 0;
    fpsBufferIndex_ = (fpsBufferIndex_ + 1) % frameRange;
    long long sum = 0;
    for (int v : fpsBuffer_) sum += v;
    AverageFPS = static_cast<int>(sum / frameRange);
    // Only the text is limited: 144 shows "99" while AverageFPS stays 144.
    if (engine::Text* label = averageFPSLabel.get())
        label->SetText(Digits()[static_cast<size_t>(std::clamp(AverageFPS, 0, 99))]);
}

}  // namespace game
