#include "game/ui/notices/MenuBadge.h"

#include "engine/core/Log.h"
#include "game/ui/notices/ContentNotificationService.h"

namespace game {

void MenuBadge::Start() {
    // Set up at the first frame, after the menu that made the badge has given it its key and dot.
    if (!dot) engine::Log::Warning("[MenuBadge] '" + gameObject()->name() + "' has no dot to show.");
    ContentNotificationService::Init();
    Refresh();
    changed_ = ContentNotificationService::OnBadgeStateChanged += [this](const std::string& key, bool) {
        if (key == sectionKey) Refresh();
    };
    started_ = true;
}

void MenuBadge::OnEnable() {
    if (started_) Refresh();
}

void MenuBadge::OnDestroy() {
    ContentNotificationService::OnBadgeStateChanged -= changed_;
}

void MenuBadge::Refresh() {
    if (dot) dot->SetActive(ContentNotificationService::ShouldShowBadge(sectionKey));
}

void MenuBadge::MarkSeenNow() {
    ContentNotificationService::MarkSectionSeen(sectionKey);
    Refresh();
}

}  // namespace game
