/*
 * Shows the news pages of a version and stores in the player prefs the version whose news was
 * closed. Check compares the two, collects the pages and wires the buttons, which then move
 * through GoTo; that swaps the active page and ends in Refresh. Until Check has collected pages,
 * Next and Prev do nothing.
 */
#include "game/ui/menu/WhatsNewPages.h"

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

std::string WhatsNewPages::VersionId() const {
    return useApplicationVersion ? engine::Application::version() : customVersionId;
}

// Any difference counts as new, not just a later version: with 1.3 stored, both 1.2 and 1.4 are
// shown.
bool WhatsNewPages::ShouldShow(const std::string& key, const std::string& versionId) {
    return engine::PlayerPrefs::GetString(key, "") != versionId;
}

void WhatsNewPages::ShowPanel(bool shown) {
    if (engine::GameObject* panel = Panel()) panel->SetActive(shown);
}

void WhatsNewPages::Check() {
    const bool isNew = ShouldShow(prefsKey, VersionId());
    if (!isNew && autoHideIfNotNew) {
        ShowPanel(false);
        return;
    }
    if (!pagesRoot) {
        engine::Log::Warning(std::string(LogTag()) + " pagesRoot no asignado.");
        return;
    }
    pages_.clear();
    for (int i = 0; i < pagesRoot->childCount(); ++i)
        pages_.emplace_back(pagesRoot->GetChild(i)->gameObject());
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->SetActive(i == 0);
    index_ = 0;
    const auto wire = [](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (!button) return;
        // Cleared first, or a second Check would leave two handlers and one click would turn two
        // pages. Handlers added elsewhere are dropped too.
        button->onClick.Clear();
        button->onClick += std::move(action);
    };
    wire(prevButton, [this] { Prev(); });
    wire(nextButton, [this] { Next(); });
    wire(closeButton, [this] { ClosePanel(); });
    if (isNew && autoShowIfNew) ShowPanel(true);
    // Old news gets here only with autoHideIfNotNew off: the panel is hidden, but its pages are
    // ready for ForceOpen. New news without autoShowIfNew leaves the panel as it was.
    if (!isNew) ShowPanel(false);
    Refresh();
}

void WhatsNewPages::Refresh() {
    const int count = pageCount();
    if (engine::Text* label = pageLabel.get()) {
        label->gameObject()->SetActive(count > 1);
        if (count > 1) label->SetText(std::to_string(index_ + 1) + " / " + std::to_string(count));
    }
    if (prevButton) prevButton->gameObject()->SetActive(loopNavigation || index_ > 0);
    if (nextButton) nextButton->gameObject()->SetActive(loopNavigation || index_ < count - 1);
}

void WhatsNewPages::Next() {
    if (pages_.empty()) return;
    int target = index_ + 1;
    // On the last of 3 pages the target 3 becomes 0 when looping, else 2, the current page, so
    // GoTo only refreshes.
    if (target >= pageCount()) target = loopNavigation ? 0 : pageCount() - 1;
    GoTo(target);
}

void WhatsNewPages::Prev() {
    if (pages_.empty()) return;
    int target = index_ - 1;
    if (target < 0) target = loopNavigation ? pageCount() - 1 : 0;
    GoTo(target);
}

void WhatsNewPages::GoTo(int index) {
    if (index >= 0 && index < pageCount() && index != index_) {
        if (pages_[static_cast<size_t>(index_)]) pages_[static_cast<size_t>(index_)]->SetActive(false);
        index_ = index;
        if (pages_[static_cast<size_t>(index_)]) pages_[static_cast<size_t>(index_)]->SetActive(true);
    }
    Refresh();
}

void WhatsNewPages::ClosePanel() {
    // ForceClose does not record the version, so news closed that way still counts as new.
    engine::PlayerPrefs::SetString(prefsKey, VersionId());
    engine::PlayerPrefs::Save();
    if (OnClosed) OnClosed();
    gameObject()->SetActive(false);
}

void WhatsNewPages::OpenIfNew() {
    if (ShouldShow(prefsKey, VersionId())) ShowPanel(true);
}

void WhatsNewPages::ForceOpen() {
    ShowPanel(true);
}

void WhatsNewPages::ForceClose() {
    ShowPanel(false);
}

}  // namespace game
