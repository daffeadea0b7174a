#pragma once

#include <functional>
#include <string>

#include "game/core/SingletonPersistant.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the permission bridge is built: off Android there is no API level, and a
// request is answered at once by `answer` (granted unless told otherwise).
class AndroidPermissionsManager : public SingletonPersistant<AndroidPermissionsManager> {
  public:
    std::function<bool(const std::string& permission)> answer;

    int GetAndroidApiLevel() const { return -1; }
    void RequestPermissionForNewAndroids();
    void RequestPermissionForOldAndroids();

  private:
    bool Ask(const std::string& permission) const {
        StandIn::NotBuiltYet("AndroidPermissionsManager", "permissions are answered without asking");
        return !answer || answer(permission);
    }
};

}  // namespace game
