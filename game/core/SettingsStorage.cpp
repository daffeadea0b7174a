/*
 * Finds the old settings folder and carries one old file's text into the stored settings. The text
 * is read, stored, flushed and only then is the file deleted, so a failure at any step leaves the
 * file on disk.
 */
#include "game/core/SettingsStorage.h"

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/Settings.h"

namespace game {

std::string SettingsStorage::LegacyFolder() {
    // Works without a live Settings, because the default folder comes from a static method.
    const Settings* settings = Settings::Existing();
    return settings ? settings->legacyFolder() : Settings::DefaultSettingsFolder();
}

void SettingsStorage::MoveLegacyFile(std::string_view tag, const std::string& fileName,
                                     const std::string& key) {
    const std::string path = engine::Files::Combine(LegacyFolder(), fileName);
    if (!engine::Files::FileExists(path)) return;
    const std::optional<std::string> text = engine::Files::ReadAllText(path);
    if (!text) {
        engine::Log::Warningf("{} The old settings file {} could not be read; it is left in place.", tag,
                              path);
        return;
    }
    engine::PlayerPrefs::SetString(key, *text);
    // SetString alone is no proof that the text reached the disk; this result decides whether the
    // file may go.
    const bool saved = engine::PlayerPrefs::Save();
    StoreNotices::Show();
    if (!saved) {
        engine::Log::Warningf("{} The old settings file {} stays until the stored settings can be written.",
                              tag, path);
        return;
    }
    engine::Log::Infof("{} Loaded from the old file {} and stored.", tag, fileName);
    if (engine::Files::DeleteFile(path)) engine::Log::Infof("{} Deleted the old file {}.", tag, fileName);
}

}  // namespace game
