/*
 * Installs a callback in GraphicSettings that turns a text id and its English fallback into an
 * Info toast through ToastManager; Unregister empties that callback again.
 */
#include "game/ui/notices/AutodetectToast.h"

#include "game/core/GraphicSettings.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/notices/ToastManager.h"

namespace game {

void AutodetectToast::Register() {
    GraphicSettings::autodetectToast = [](const std::string& textId, const std::string& english) {
        ToastManager::Show(UIText(textId.c_str(), english.c_str()), ToastType::Info);
    };
}

void AutodetectToast::Unregister() {
    GraphicSettings::autodetectToast = nullptr;
}

}  // namespace game
