#include "game/ui/hud/LiveMessage.h"

#include "engine/ui/Image.h"

namespace game {

namespace {
constexpr const char* kHide = "Hide";
}

void LiveMessage::Init() {
    // A message without a hide time leaves a pending hide of an earlier one due.
    if (hideTime > 0) CancelInvoke(kHide);
    gameObject()->SetActive(true);
    if (engine::Image* image = icon.get()) image->SetEnabled(image->sprite() != nullptr);
    if (hideTime > 0) Invoke(kHide, static_cast<float>(hideTime), [this] { CloseNoAutoClose(); });
}

void LiveMessage::CloseNoAutoClose() {
    gameObject()->SetActive(false);
}

}  // namespace game
