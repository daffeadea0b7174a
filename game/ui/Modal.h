#pragma once

#include <string>

#include "engine/core/Log.h"
#include "game/core/Singleton.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the UI framework is built: the one-button message box. It logs what it
// shows and keeps the last message.
class Modal : public Singleton<Modal> {
  public:
    std::string lastTitle;
    std::string lastText;
    int shownCount = 0;

    void CartelAdvice(const std::string& title, const std::string& text) {
        StandIn::NotBuiltYet("Modal", "message boxes are only logged");
        lastTitle = title;
        lastText = text;
        ++shownCount;
        engine::Log::Info("[Modal] " + title + (title.empty() ? "" : ": ") + text);
    }
};

}  // namespace game
