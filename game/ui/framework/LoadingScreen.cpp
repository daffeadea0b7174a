/*
 * Returns the existing fader, or builds one and dresses its icon as an orange steering wheel.
 */
#include "game/ui/framework/LoadingScreen.h"

#include "engine/ui/Image.h"
#include "game/core/FadeInOutLayout.h"
#include "game/core/FadeInOutManager.h"
#include "game/ui/hud/HudIcons.h"

namespace game {

FadeInOutManager* LoadingScreen::Ensure() {
    if (FadeInOutManager* existing = FadeInOutManager::Existing()) return existing;
    FadeInOutManager* fader = FadeInOutLayout::Create();
    // Keeps the fader alive across scene loads, so later calls find it instead of building
    // another.
    engine::Object::DontDestroyOnLoad(fader->gameObject());
    if (engine::Image* icon = fader->iconImage.get()) {
        icon->SetSprite(HudIcons::Get(HudIcon::SteeringWheel));
        icon->SetColor({1.0f, 0.60f, 0.16f, 1});
        icon->SetPreserveAspect(true);
    }
    return fader;
}

}  // namespace game
