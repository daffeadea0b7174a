/*
 * Sums up several child sections in one dot and one number. Start, OnEnable and each change of a
 * watched key recount the pending sections through ContentNotificationService, and AutoClear marks
 * the parent seen once no child is pending. That mark raises the same event this class listens to,
 * so its handlers can run nested inside one another.
 */
#include "game/ui/notices/MenuBadgeAggregator.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/ui/notices/ContentNotificationService.h"

namespace game {

void MenuBadgeAggregator::Start() {
    ContentNotificationService::Init();
    // Filled once: a key added to `childSectionKeys` later is counted, but its changes do not
    // trigger a refresh.
    watch_ = std::set<std::string>(childSectionKeys.begin(), childSectionKeys.end());
    if (!parentSectionKey.empty()) watch_.insert(parentSectionKey);
    AutoClear();
    Refresh();
    changed_ = ContentNotificationService::OnBadgeStateChanged += [this](const std::string& key, bool) {
        if (!watch_.count(key)) return;
        // A change of the parent alone cannot alter the children's state, so it only needs a
        // recount.
        if (IsChild(key)) AutoClear();
        Refresh();
    };
    started_ = true;
}

void MenuBadgeAggregator::OnEnable() {
    if (!started_) return;
    AutoClear();
    Refresh();
}

void MenuBadgeAggregator::OnDestroy() {
    ContentNotificationService::OnBadgeStateChanged -= changed_;
}

bool MenuBadgeAggregator::IsChild(const std::string& key) const {
    return std::find(childSectionKeys.begin(), childSectionKeys.end(), key) != childSectionKeys.end();
}

void MenuBadgeAggregator::AutoClear() {
    if (parentSectionKey.empty()) return;
    const bool childPending =
        std::any_of(childSectionKeys.begin(), childSectionKeys.end(),
                    [](const std::string& k) { return ContentNotificationService::ShouldShowBadge(k); });
    // The second test ends the nesting: once marked, the parent is no longer pending. With no
    // children listed, a pending parent is cleared at once.
    if (!childPending && ContentNotificationService::ShouldShowBadge(parentSectionKey)) {
        ContentNotificationService::MarkSectionSeen(parentSectionKey);
        Refresh();
    }
}

MenuBadgeAggregator::Pending MenuBadgeAggregator::Count() const {
    Pending p;
    for (const std::string& key : childSectionKeys)
        p.children += ContentNotificationService::ShouldShowBadge(key);
    p.parent = !parentSectionKey.empty() && ContentNotificationService::ShouldShowBadge(parentSectionKey);
    // Two pending children and a pending parent give 3 with `includeParentInCount`, else 2.
    p.total = p.children + (includeParentInCount && p.parent ? 1 : 0);
    return p;
}

int MenuBadgeAggregator::GetPendingCount() const {
    return Count().total;
}

void MenuBadgeAggregator::Refresh() {
    const Pending p = Count();
    // The dot also lights for the parent alone, even when the total leaves it out and is 0.
    if (dot) dot->SetActive(p.parent || p.children > 0);
    if (engine::Text* label = countLabel.get())
        label->SetText(p.total <= 0 && hideZero ? "" : std::to_string(p.total));
    OnPendingCountChanged.Invoke(p.total);
}

void MenuBadgeAggregator::MarkParentSeen() {
    if (!parentSectionKey.empty()) ContentNotificationService::MarkSectionSeen(parentSectionKey);
    Refresh();
}

void MenuBadgeAggregator::MarkAllChildrenSeen() {
    // A copy: a listener of the marks may change the list.
    const std::vector<std::string> children = childSectionKeys;
    for (const std::string& key : children) ContentNotificationService::MarkSectionSeen(key);
    Refresh();
}

void MenuBadgeAggregator::MarkAllSeen() {
    MarkParentSeen();
    MarkAllChildrenSeen();
}

}  // namespace game
