#pragma once

#include <functional>
#include <string>

#include "game/core/SingletonPersistant.h"

namespace game {

// The storage and media permissions of a mobile build, asked at start-up, after which the game's
// folders are created. The platform's permission bridge answers; on the desktop it reports no API
// level and grants every permission at once, and tests script it.
class AndroidPermissionsManager : public SingletonPersistant<AndroidPermissionsManager> {
  public:
    using Answer = std::function<void(const std::string& permission)>;
    struct Bridge {
        std::function<int()> apiLevel;  // -1 when it cannot be read
        std::function<bool(const std::string&)> isGranted;
        std::function<void(const std::string&, Answer granted, Answer denied)> request;
    };
    static Bridge DesktopBridge();

    Bridge bridge = DesktopBridge();

    int GetAndroidApiLevel() const;
    void RequestPermissionForNewAndroids();
    void RequestPermissionForOldAndroids();
    void CheckAndRequestPermission(const std::string& permission, Answer granted, Answer denied);

  private:
    void AskMedia(const char* permission, const char* what, std::function<void()> next);
    void CreateFolders();
    void CreateMapsFolder();
};

}  // namespace game
