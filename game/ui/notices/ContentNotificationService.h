#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/ui/notices/ContentManifest.h"

namespace game {

// Tells which menu sections hold content the player has not seen: the shipped manifest's version
// of a section against the version last seen, stored under "content.seen." + the section key.
class ContentNotificationService {
  public:
    static constexpr const char* SeenPrefix = "content.seen.";

    // The section key and false: the section is no longer pending. Raised by the mark operations
    // before they return, so every badge has updated by then.
    static inline engine::Event<const std::string&, bool> OnBadgeStateChanged;

    // Loads the manifest once; an error line when the game ships none.
    static void Init();
    static bool ShouldShowBadge(const std::string& sectionKey);
    static void MarkSectionSeen(const std::string& sectionKey);
    static void MarkAllSeen();

    static const ContentManifest* manifest() { return manifest_.get(); }
    // Forgets the loaded manifest; the next use loads the shipped one again.
    static void Reset();
    // Uses these sections in place of the shipped manifest (tests, tools).
    static void UseSections(std::vector<ContentSectionEntry> sections);

  private:
    static bool EnsureManifest();
    // A copy of the shipped asset, so that an unload of unused assets cannot take it away.
    static inline std::unique_ptr<ContentManifest> manifest_;
};

}  // namespace game
