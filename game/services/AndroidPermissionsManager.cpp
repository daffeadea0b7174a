#include "game/services/AndroidPermissionsManager.h"

#include "engine/core/Log.h"
#include "game/core/QRN2Manager.h"

namespace game {

namespace {

void CreateFolders() {
    if (QRN2Manager* manager = QRN2Manager::Existing()) manager->CreateGameFolders();
}

}  // namespace

void AndroidPermissionsManager::RequestPermissionForNewAndroids() {
    // Granted or denied, the folders are checked after each answer.
    Ask("android.permission.READ_MEDIA_IMAGES");
    CreateFolders();
    Ask("android.permission.READ_MEDIA_AUDIO");
    CreateFolders();
}

void AndroidPermissionsManager::RequestPermissionForOldAndroids() {
    if (Ask("android.permission.WRITE_EXTERNAL_STORAGE")) {
        CreateFolders();
    } else {
        engine::Log::Info("[AndroidPermissionsManager] Storage permission denied.");
    }
}

}  // namespace game
