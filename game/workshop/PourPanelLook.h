#pragma once

#include <string>

#include "game/workshop/PropActionType.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class PropAction;

// The look of the on-foot pouring panels, built in code: a box at the right edge of the screen with
// its choice buttons, and each action's own box (what it pours, unit price, litres, amount, the
// hint to hold on what is pressed to pour and its close button).
class PourPanelLook {
  public:
    // The panel's canvas and its box; the box holds the choice buttons.
    static engine::GameObject* Canvas(const char* name, engine::GameObject*& box);
    static engine::Button* Choice(engine::Transform* box, const char* textId, const char* english, int row);
    // An action of `type` with its own box under `canvas`; closed.
    static PropAction* Action(engine::Transform* canvas, PropActionType type, const char* titleId,
                              const char* titleEnglish);
    // The hint under an action's figures: what the player presses and holds to pour, in the
    // player's language.
    static std::string HoldHint(PropActionType type);
    // A level gauge's box: the fluid's name and its level in percent; closed.
    static engine::GameObject* Gauge(engine::Transform* canvas, const char* titleId, const char* titleEnglish,
                                     engine::Text*& level);
};

}  // namespace game
