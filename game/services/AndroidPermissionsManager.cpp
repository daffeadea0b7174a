/*
 * Permission requests go through a replaceable Bridge, and their answers decide which folders are
 * created. The newer route asks for images and then audio, one after the other, and creates the
 * game folders after each answer. The older route asks for external storage: a grant creates the
 * game folders, a denial only the maps folder. Both routes pass through CheckAndRequestPermission,
 * which answers at once for a permission already held.
 */
#include "game/services/AndroidPermissionsManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/QRN2Manager.h"

namespace game {

namespace {

using engine::Log;
constexpr const char* kImages = "android.permission.READ_MEDIA_IMAGES";
constexpr const char* kAudio = "android.permission.READ_MEDIA_AUDIO";
constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

// Each answer first checks that it is about its own permission.
AndroidPermissionsManager::Answer For(const char* permission, std::function<void()> then) {
    // The comparison is by content, since answered is a string. The permission pointer is kept,
    // not copied, so it must outlive the request; the constants above do.
    return [permission, then = std::move(then)](const std::string& answered) {
        if (answered == permission) then();
    };
}

}  // namespace

AndroidPermissionsManager::Bridge AndroidPermissionsManager::DesktopBridge() {
    Bridge bridge;
    bridge.apiLevel = [] { return -1; };
    bridge.isGranted = [](const std::string&) { return true; };
    // Calls granted before returning, so on the desktop a whole chain of requests finishes inside
    // the first call.
    bridge.request = [](const std::string& permission, Answer granted, Answer) { granted(permission); };
    return bridge;
}

int AndroidPermissionsManager::GetAndroidApiLevel() const {
    const int level = bridge.apiLevel ? bridge.apiLevel() : -1;
    if (level < 0) Log::Info("Error al obtener el nivel de API de Android: no API level on this platform");
    return level;
}

// The granted callback must be callable, because it runs directly when the permission is already
// held. Without an isGranted function the permission counts as not held; without a request
// function neither callback runs.
void AndroidPermissionsManager::CheckAndRequestPermission(const std::string& permission, Answer granted,
                                                          Answer denied) {
    if (bridge.isGranted && bridge.isGranted(permission)) {
        granted(permission);
        return;
    }
    if (bridge.request) bridge.request(permission, std::move(granted), std::move(denied));
}

void AndroidPermissionsManager::CreateFolders() {
    if (QRN2Manager* manager = QRN2Manager::Existing()) manager->CreateGameFolders();
}

void AndroidPermissionsManager::CreateMapsFolder() {
    // The maps folder lies in the app's own data folder, which needs no permission.
    const std::string maps = engine::Files::Combine(
        engine::Application::persistentDataPath(),
        QRN2Manager::Existing() ? QRN2Manager::Existing()->mapsFolder : std::string("maps"));
    if (!engine::Files::DirectoryExists(maps) && !engine::Files::CreateDirectory(maps))
        Log::Warning("[AndroidPermissionsManager] Could not create " + maps);
}

void AndroidPermissionsManager::AskMedia(const char* permission, const char* what,
                                         std::function<void()> next) {
    // Granted or denied, a media answer creates the folders and goes on.
    auto answered = [this, what, next](bool granted) {
        Log::Info(std::string("[AndroidPermissionsManager] ") + what + " permission " +
                  (granted ? "granted." : "denied."));
        CreateFolders();
        if (next) next();
    };
    CheckAndRequestPermission(permission, For(permission, [answered] { answered(true); }),
                              For(permission, [answered] { answered(false); }));
}

void AndroidPermissionsManager::RequestPermissionForNewAndroids() {
    // Audio is asked from the images answer, so two requests are never started side by side. The
    // empty last step ends the chain.
    AskMedia(kImages, "Read Media Images", [this] { AskMedia(kAudio, "Read Media Audio", {}); });
}

void AndroidPermissionsManager::RequestPermissionForOldAndroids() {
    CheckAndRequestPermission(
        kWrite,
        For(kWrite,
            [this] {
                Log::Info("[AndroidPermissionsManager] Write External Storage permission granted.");
                CreateFolders();
            }),
        For(kWrite, [this] {
            Log::Info("[AndroidPermissionsManager] Write External Storage permission denied.");
            CreateMapsFolder();
        }));
}

}  // namespace game
