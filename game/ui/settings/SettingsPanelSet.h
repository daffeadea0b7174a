#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

class SettingsMenuAudio;
class SettingsMenuControls;
class SettingsMenuDev;
class SettingsMenuGameplay;
class SettingsMenuGraphics;

// The five settings screens that both settings frames show, one at a time, in the same area.
struct SettingsPanelSet {
    engine::Ref<SettingsMenuAudio> audio;
    engine::Ref<SettingsMenuGameplay> gameplay;
    engine::Ref<SettingsMenuGraphics> graphics;
    engine::Ref<SettingsMenuControls> controls;
    engine::Ref<SettingsMenuDev> dev;  // none outside development builds

    // Every screen filling `area`, all hidden.
    static SettingsPanelSet Create(engine::Transform* area);

    std::vector<engine::GameObject*> Objects() const;
    // Hides a screen; leaving the graphics screen puts back the render scale it previewed.
    void Hide(engine::GameObject* panel) const;
    void HideAll() const;
};

}  // namespace game
