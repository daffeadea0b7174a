#pragma once

#include "engine/core/Core.h"
#include "game/ui/framework/Window.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class Vehicle;
class Wheel;

// The tyre inflator's window over the tapped tyre point, of the truck or the trailer: the tyre's
// pressure in PSI, a target moved one PSI at a time, and Apply, which has the chassis inflate or
// deflate that wheel to the target. It costs nothing.
class WindowTyrePSI : public Window {
  public:
    using Notice = engine::Event<>;
    // The on-foot action areas step aside while the window is open.
    static inline Notice onOpen, onClose;

    int maxPSI = 150;  // highest target, PSI
    engine::Ref<engine::Text> title, displayTxt, helpText;
    engine::Ref<engine::GameObject> applyButton;
    engine::Ref<Vehicle> vehicle;
    int currentPSI = 0;  // the selected wheel's pressure, rounded, PSI
    int desiredPSI = 0;  // the target, PSI
    bool isPSISetted = false;         // the player moved the target since the window was armed
    bool isDesiredPSISetted = false;  // the target was taken from the wheel since then

    // The level's window, built the first time and held by the UI hub.
    static WindowTyrePSI* Ensure();
    // What an opener calls when a tyre point is tapped: the window open and its target taken from
    // that tyre at the next frame.
    static WindowTyrePSI* OpenForSelectedTyre();

    // A pressure as the window shows it: whole PSI, halves to the even neighbour.
    static int RoundPSI(float pressure);

    void PSIUp();
    void PSIDown();
    void OnClickApply();
    void OnClickClose();
    void ResetInflator();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Step(int by);
    static inline engine::Ref<WindowTyrePSI> built_;
};

}  // namespace game
