#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The news of a version, shown once: a paged panel that opens while the app's version differs from
// the one the player last closed it for (stored under `prefsKey`). The panel it shows and hides is
// `Panel()`: its own object for WhatsNewPanel, a separate object for WhatsNewLauncher.
class WhatsNewPages : public engine::Behaviour {
  public:
    bool useApplicationVersion = true;
    std::string customVersionId = "1.0.0";
    std::string prefsKey = "whatsnew.lastSeen";
    bool autoHideIfNotNew = true;
    bool autoShowIfNew = true;
    engine::Ref<engine::Transform> pagesRoot;
    bool autoCollectChildren = true;
    bool loopNavigation = false;
    engine::Ref<engine::Button> prevButton, nextButton, closeButton;
    engine::Ref<engine::Text> pageLabel;
    std::function<void()> OnClosed;

    std::string VersionId() const;
    static bool ShouldShow(const std::string& prefsKey, const std::string& versionId);

    void Check();
    void Next();
    void Prev();
    void GoTo(int index);
    void ClosePanel();
    void OpenIfNew();
    void ForceOpen();
    void ForceClose();

    int index() const { return index_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

  protected:
    virtual engine::GameObject* Panel() = 0;
    virtual const char* LogTag() const = 0;

  private:
    void ShowPanel(bool shown);
    void Refresh();

    std::vector<engine::Ref<engine::GameObject>> pages_;
    int index_ = 0;
};

// On the panel itself; checks when it is called.
class WhatsNewPanel : public WhatsNewPages {
  protected:
    engine::GameObject* Panel() override { return gameObject(); }
    const char* LogTag() const override { return "[WhatsNewPanel]"; }
};

// On another object: checks when its scene starts and shows or hides `panelWhatsNew`.
class WhatsNewLauncher : public WhatsNewPages {
  public:
    engine::Ref<engine::GameObject> panelWhatsNew;
    // The launcher of the menu, registered while it lives: closing the news needs no search.
    static inline engine::Ref<WhatsNewLauncher> Current;

    WhatsNewLauncher() { Current = this; }
    ~WhatsNewLauncher() override {
        if (Current.get() == this) Current = nullptr;
    }
    void Start() override { Check(); }

  protected:
    engine::GameObject* Panel() override { return panelWhatsNew.get(); }
    const char* LogTag() const override { return "[WhatsNewPanel]"; }
};

}  // namespace game
