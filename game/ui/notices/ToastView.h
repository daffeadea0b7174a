#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/ui/notices/ToastType.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The one toast panel: its text, the colour and icon of the toast's kind, and the in and out
// animations ("Show" brings it in through the state "In", "Hide" takes it out through "Out").
class ToastView : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> root;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> background;
    std::string showTrigger = "Show";
    std::string hideTrigger = "Hide";
    std::string inStateName = "In";
    std::string outStateName = "Out";
    int layerIndex = 0;
    engine::Color colorInfo{0.18f, 0.24f, 0.31f, 1};
    engine::Color colorSuccess{0.16f, 0.5f, 0.24f, 1};
    engine::Color colorWarning{0.7f, 0.49f, 0.12f, 1};
    engine::Color colorError{0.63f, 0.15f, 0.16f, 1};
    std::shared_ptr<engine::Sprite> iconInfo, iconSuccess, iconWarning, iconError;

    // Fills the references left empty from the panel's own object and children.
    void Awake() override;

    void ApplyContent(const std::string& message, ToastType type,
                      std::shared_ptr<engine::Sprite> iconOverride, std::optional<engine::Color> bgOverride);
    // In, `staySeconds` shown, out; waits in real time.
    engine::Routine PlayInAndOut(float staySeconds);

    // The panel with its animations, under `parent` at the top of the screen, hidden.
    static ToastView* Create(engine::Transform* parent);

  private:
    engine::Routine WaitForState(std::string state);
    engine::Color ColorOf(ToastType type) const;
    std::shared_ptr<engine::Sprite> IconOf(ToastType type) const;
};

}  // namespace game
