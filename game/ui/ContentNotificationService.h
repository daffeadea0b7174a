#pragma once

namespace game {

// Minimal form until the content notices are built: nothing to load yet.
class ContentNotificationService {
  public:
    static void Init() {}
};

}  // namespace game
