#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/ui/framework/Window.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PointPartSelector;

// The short list of what can be done with a tapped part point, from the workshop's first layout:
// a title and a button per action (inspect, change the rim, the tyre's air, and at the pump the
// engine's coolant and oil). Nothing in the level opens it on its own; an opener calls `Display`.
class WindowPartActions : public Window {
  public:
    engine::Ref<engine::Transform> container;  // the title and the buttons
    engine::Ref<PointPartSelector> currentPointPart;
    std::string heading;               // the title as shown
    std::vector<std::string> actions;  // the buttons' texts as shown, in order

    // The level's window, built the first time.
    static WindowPartActions* Ensure();

    // The point's title and the actions where the truck stands (its zone: workshop or pump).
    void Display(PointPartSelector& pointPart);
    void ClearActions();
    // Deselects and forgets the point, closes, then runs `CloseAction`.
    void OnClickClose();
    // The button `index` of `actions`, as a tap presses it.
    void OnClickAction(size_t index);

  private:
    void AddTitle(const std::string& text);
    void AddAction(const std::string& text, std::function<void()> action);
    // Closes this window for the inspection of the selected point; closing that comes back here.
    void OnClickInspect();
    void OnClickAirTyre();
    std::vector<std::function<void()>> actions_;
    static inline engine::Ref<WindowPartActions> built_;
};

}  // namespace game
