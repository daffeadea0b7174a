/*
 * Decides whether a section's badge shows by comparing its manifest version with the number stored
 * in PlayerPrefs. The manifest is loaded on first need, and every query or mark passes through
 * EnsureManifest. Marking stores the current version first and then raises OnBadgeStateChanged, so
 * listeners that ask again get the new answer.
 */
#include "game/ui/notices/ContentNotificationService.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/ui/notices/ContentManifest.h"

namespace game {

void ContentNotificationService::Init() {
    if (manifest_) return;
    const ContentManifest* shipped = engine::Resources::Load<ContentManifest>("ContentManifest");
    // `manifest_` stays null here, so badges stay off and the next use tries the load again.
    if (!shipped) {
        engine::Log::Error("ContentManifest no encontrado en Resources/ContentManifest");
        return;
    }
    manifest_ = std::make_unique<ContentManifest>();
    manifest_->sections = shipped->sections;
}

void ContentNotificationService::Reset() {
    manifest_.reset();
}

void ContentNotificationService::UseSections(std::vector<ContentSectionEntry> sections) {
    manifest_ = std::make_unique<ContentManifest>();
    manifest_->sections = std::move(sections);
}

bool ContentNotificationService::EnsureManifest() {
    if (!manifest_) Init();
    return manifest_ != nullptr;
}

bool ContentNotificationService::ShouldShowBadge(const std::string& sectionKey) {
    if (!EnsureManifest()) return false;
    const int version = manifest_->GetVersion(sectionKey);
    const int seen = engine::PlayerPrefs::GetInt(SeenPrefix + sectionKey, 0);
    // Version 3 with 2 seen shows the badge, 3 seen does not; an unlisted key has version 0 and,
    // with nothing stored, shows none.
    return seen < version;
}

void ContentNotificationService::MarkSectionSeen(const std::string& sectionKey) {
    if (!EnsureManifest()) return;
    engine::PlayerPrefs::SetInt(SeenPrefix + sectionKey, manifest_->GetVersion(sectionKey));
    engine::PlayerPrefs::Save();
    OnBadgeStateChanged.Invoke(sectionKey, false);
}

void ContentNotificationService::MarkAllSeen() {
    if (!EnsureManifest()) return;
    // A copy: a listener may not change the list, but the keys must outlive the calls.
    const std::vector<ContentManifest::SectionEntry> sections = manifest_->sections;
    // Listeners run between the writes, so they can still find later sections pending.
    for (const ContentManifest::SectionEntry& entry : sections) {
        engine::PlayerPrefs::SetInt(SeenPrefix + entry.sectionKey, std::max(entry.version, 0));
        OnBadgeStateChanged.Invoke(entry.sectionKey, false);
    }
    engine::PlayerPrefs::Save();
}

}  // namespace game
