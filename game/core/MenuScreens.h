#pragma once

#include "engine/core/Registered.h"

namespace game {

// What the player manager shows on the main menu: the premium-coin animation and the maps
// screen's state after the map selection falls back to the first official map. The UI registers
// the port; without it each call logs that nothing shows it.
class MenuScreens {
  public:
    class Port {
      public:
        virtual ~Port() = default;
        virtual void StartPremiumCoinWinAnimation(bool isCoinWinned) = 0;
        // Both act on the maps screen only when the menu shows one.
        virtual void HideDeleteMapButton() = 0;
        virtual void SetMapsBarColor(bool isForOfficialMaps) = 0;
    };

    static void StartPremiumCoinWinAnimation(bool isCoinWinned);
    static void HideDeleteMapButton();
    static void SetMapsBarColor(bool isForOfficialMaps);

    static Port* port() { return port_.get(); }
    static void SetPort(Port* port) { port_.Set(port); }
    static void ClearPort(const Port* port) { port_.Clear(port); }

  private:
    static inline engine::Registered<Port> port_;
};

}  // namespace game
