#pragma once

#include "engine/core/Registered.h"

#include <string>
#include <string_view>

namespace game {

// The icon in front of a live message.
enum class LiveMessageIcon { Engine, Battery, Fuel, Warning, Prohibido };

// What the layers below the UI tell the player: a live message on the drive's message line, a
// one-button message box, and texts in the player's language. The UI registers itself as the port;
// without it (a headless run) messages go to the log and texts read as their ids.
class PlayerMessages {
  public:
    class Port {
      public:
        virtual ~Port() = default;
        virtual std::string Translate(std::string_view textId) = 0;
        // `textId` is translated by the UI.
        virtual void ShowLiveMessage(std::string_view textId, int seconds, LiveMessageIcon icon,
                                     float scale) = 0;
        // Already translated texts; an empty title shows none.
        virtual void ShowMessageBox(const std::string& title, const std::string& text) = 0;
    };

    static std::string Translate(std::string_view textId);
    // The text of `textId`, or `english` while no pack (or no translator) has it.
    static std::string TranslateOr(std::string_view textId, std::string_view english);
    static void ShowLiveMessage(std::string_view textId, int seconds, LiveMessageIcon icon, float scale);
    static void ShowMessageBox(const std::string& title, const std::string& text);

    static Port* port() { return port_.get(); }
    static void SetPort(Port* port) { port_.Set(port); }
    static void ClearPort(const Port* port) { port_.Clear(port); }

  private:
    static inline engine::Registered<Port> port_;
};

}  // namespace game
