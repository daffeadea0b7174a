#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/PlayerMessages.h"
#include "game/core/Singleton.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the HUD is built: the drive's single message line. It logs each message and
// keeps them in order.
class LiveMessageManager : public Singleton<LiveMessageManager> {
  public:
    struct Message {
        std::string text;
        int destructTime = 0;  // whole seconds
        LiveMessageIcon icon = LiveMessageIcon::Warning;
        float scale = 1.0f;
    };
    std::vector<Message> shown;

    void Custom(const std::string& text, int destructTime, LiveMessageIcon icon, float scale) {
        StandIn::NotBuiltYet("LiveMessageManager", "live messages are only logged");
        engine::Log::Info("[LiveMessageManager] " + text);
        shown.push_back({text, destructTime, icon, scale});
    }
};

}  // namespace game
