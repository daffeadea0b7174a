// The menu's notices: toasts one after the other in real time, content badges and their parent
// counts, the what's-new pages shown once per version, and the menu music's mute and glide.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/menu/MenuAudioManager.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/notices/ContentNotificationService.h"
#include "game/ui/notices/MenuBadge.h"
#include "game/ui/notices/MenuBadgeAggregator.h"
#include "game/ui/notices/ToastManager.h"
#include "game/ui/notices/ToastView.h"

namespace game::test {
namespace {

// Runs the menu's notices in fixed steps of 0.02 s, with preferences, sections and time scale
// cleared around each test. Toasts pass from the static Show into the manager's queue and on to
// its panel, which the tests watch frame by frame. Badges compare the section versions in the
// manifest with the seen versions in PlayerPrefs, and the what's-new pages and the music keep
// their state in PlayerPrefs too. Components get their fields after AddComponent, so a test runs a
// frame to let them start before it checks them.
constexpr float kDt = 0.02f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
}

class MenuNotices : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // One test pauses the game by setting the scale to 0, which would otherwise carry over to
        // the next.
        engine::Time::SetTimeScale(1.0f);
        // Seen versions, the last news version and the mute flag are stored here, and leftovers
        // would change what the next test sees.
        engine::PlayerPrefs::DeleteAll();
        ContentNotificationService::Reset();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::DeleteAll();
        ContentNotificationService::Reset();
        engine::Runtime::Reset();
    }

    ToastManager* MakeToasts() {
        engine::Canvas* canvas = UICanvas::Create("Toasts", 10);
        auto* manager = canvas->gameObject()->AddComponent<ToastManager>();
        // The panel is wired by hand; a manager without one drops its toasts.
        manager->toastView = ToastView::Create(canvas->transform());
        return manager;
    }
};

// Records, once per frame, which text the toast panel shows while it is on screen.
struct ToastWatch {
    std::vector<std::string> shown;  // each text in the order it came in
    std::vector<float> enteredAt;    // real time, s
    // Only the "In" state counts, so a text is timed from its entrance. Frames with the same text
    // add nothing, which also means two equal toasts in a row would be recorded as one.
    void Look(const ToastView& view) {
        const auto state = view.animator->GetCurrentAnimatorStateInfo(0);
        if (!state.IsName("In")) return;
        const std::string& text = view.label->text();
        if (shown.empty() || shown.back() != text) {
            shown.push_back(text);
            // Unscaled time keeps running at time scale 0, where scaled time would stand still.
            enteredAt.push_back(engine::Time::unscaledTime());
        }
    }
};

TEST_F(MenuNotices, ToastsQueuedTogetherShowOneAfterTheOtherEachForItsTimeEvenWhilePaused) {
    ToastManager* toasts = MakeToasts();
    Frames(1);
    ToastManager::Show("first", ToastType::Info, 1.0f);
    ToastManager::Show("second", ToastType::Warning, 0.0f);
    ToastManager::Show("third", ToastType::Error);  // the default stay, 2 s
    // True straight after Show, before any frame has run.
    EXPECT_TRUE(toasts->isShowing());
    // The game paused: toasts wait in real time.
    engine::Time::SetTimeScale(0);
    ToastWatch watch;
    // Asking for three texts as well keeps the loop going should the manager report idle in the
    // gap between two toasts. The run needs about 5 s, and 400 frames allow 8 s.
    for (int i = 0; i < 400 && (toasts->isShowing() || watch.shown.size() < 3); ++i) {
        Frames(1);
        watch.Look(*toasts->toastView);
    }
    ASSERT_EQ(watch.shown, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(toasts->isShowing());
    // In (0.35 s) + stay + out (0.3 s) + the 0.05 s gap, a frame or two either way.
    EXPECT_NEAR(watch.enteredAt[1] - watch.enteredAt[0], 0.35f + 1.0f + 0.3f + 0.05f, 0.1f);
    // A stay of 0 shortens only the middle part: the toast still comes in and goes out, so the
    // next one enters after 0.7 s.
    EXPECT_NEAR(watch.enteredAt[2] - watch.enteredAt[1], 0.35f + 0.0f + 0.3f + 0.05f, 0.1f);
}

TEST_F(MenuNotices, AToastTakesTheColourAndIconOfItsKindUnlessItBringsItsOwn) {
    ToastManager* toasts = MakeToasts();
    ToastView& view = *toasts->toastView;
    const auto own = HudIcons::Get(HudIcon::Fuel);
    struct Case {
        ToastType type;
        std::shared_ptr<engine::Sprite> icon;
        std::optional<engine::Color> background;
        engine::Color wantColor;
        std::shared_ptr<engine::Sprite> wantIcon;
    };
    // The first case takes both looks from its kind, the second brings only an icon, the third
    // only a colour, so each override is tested alone.
    const Case cases[] = {
        {ToastType::Success, nullptr, {}, view.colorSuccess, view.iconSuccess},
        {ToastType::Error, own, {}, view.colorError, own},
        {ToastType::Info, nullptr, engine::Color(0.1f, 0.2f, 0.3f, 1), engine::Color(0.1f, 0.2f, 0.3f, 1),
         view.iconInfo},
    };
    for (const Case& c : cases) {
        // Called directly on the view, so neither the queue nor the animation plays a part.
        view.ApplyContent("text", c.type, c.icon, c.background);
        EXPECT_EQ(view.background->color(), c.wantColor);
        EXPECT_EQ(view.icon->sprite(), c.wantIcon);
        EXPECT_TRUE(view.icon->gameObject()->activeSelf());
    }
    // A kind without a picture hides the icon.
    view.iconWarning = nullptr;
    view.ApplyContent("text", ToastType::Warning, nullptr, {});
    EXPECT_FALSE(view.icon->gameObject()->activeSelf());
}

// A panel whose animation never reaches its state cannot hold the queue for ever.
TEST_F(MenuNotices, APanelThatNeverEntersItsStateGivesTheQueueBackAfterAWhile) {
    ToastManager* toasts = MakeToasts();
    // No state has this name, so a wait for it would never end by itself.
    toasts->toastView->inStateName = "Nowhere";
    engine::LogCapture log;
    ToastManager::Show("stuck", ToastType::Info, 0.5f);
    ToastManager::Show("next", ToastType::Info, 0.5f);
    Frames(300);  // 6 s
    EXPECT_TRUE(log.Contains("never finished its state 'Nowhere'"));
    // The second toast reached the panel, which it can do only after the first gave up its place.
    EXPECT_EQ(toasts->toastView->label->text(), "next");
}

TEST_F(MenuNotices, AToastWithoutAManagerOrPanelIsDroppedWithALogLine) {
    engine::LogCapture log;
    // The fixture creates no manager, so there is nobody to take the toast.
    ToastManager::Show("nobody", ToastType::Info);
    EXPECT_TRUE(log.Contains("[ToastSystem] No hay instancia en la escena."));
    auto* bare = engine::GameObject::Create("Toasts")->AddComponent<ToastManager>();
    ToastManager::Show("no panel", ToastType::Info);
    EXPECT_TRUE(log.Contains("[ToastSystem] 'toastView' no asignado."));
    // The toast is dropped, not kept until a panel is assigned.
    EXPECT_EQ(bare->queued(), 0u);
    // A second manager gives way to the first.
    auto* second = engine::GameObject::Create("More")->AddComponent<ToastManager>();
    (void)second;
    // The surplus manager gets a frame to step back, and the first must still be the instance
    // afterwards.
    Frames(1);
    EXPECT_EQ(ToastManager::I(), bare);
}

TEST_F(MenuNotices, ABadgeShowsUntilItsSectionIsSeenAndAgainWhenTheVersionRises) {
    // "dup" is listed twice to see which entry counts, and "old" has a version below any that can
    // be stored as seen.
    ContentNotificationService::UseSections({{"dealer", 1}, {"dup", 1}, {"dup", 3}, {"old", -2}});
    const auto badge = [](const std::string& key) {
        engine::GameObject* go = engine::GameObject::Create("Entry " + key);
        auto* b = go->AddComponent<MenuBadge>();
        b->sectionKey = key;
        b->dot = engine::GameObject::Create("Dot", go->transform());
        return b;
    };
    MenuBadge* first = badge("dealer");
    MenuBadge* second = badge("dealer");
    MenuBadge* unknown = badge("nothing");
    MenuBadge* negative = badge("old");
    // The badges read their section key as they start, which is after the helper has set it.
    Frames(1);
    EXPECT_TRUE(first->dot->activeSelf());
    EXPECT_TRUE(second->dot->activeSelf());
    EXPECT_FALSE(unknown->dot->activeSelf()) << "a key the manifest does not list is never pending";
    EXPECT_FALSE(negative->dot->activeSelf()) << "a negative version counts as 0";
    first->MarkSeenNow();
    // What is stored is the version seen, not a yes or no, so a later rise to 2 makes the section
    // pending again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("content.seen.dealer", -1), 1);
    EXPECT_FALSE(second->dot->activeSelf()) << "every badge of the section follows at once";
    // The later entry of a key counts.
    EXPECT_EQ(ContentNotificationService::manifest()->GetVersion("dup"), 3);
    // A newer manifest raises the version: pending again.
    ContentNotificationService::UseSections({{"dealer", 2}});
    first->Refresh();
    EXPECT_TRUE(first->dot->activeSelf());
}

TEST_F(MenuNotices, AParentCountsItsPendingChildrenAndClearsItselfWhenNoneIsLeft) {
    ContentNotificationService::UseSections({{"garage", 1}, {"trucks", 1}, {"trailers", 1}, {"shop", 2}});
    engine::GameObject* go = engine::GameObject::Create("Garage");
    auto* parent = go->AddComponent<MenuBadgeAggregator>();
    parent->parentSectionKey = "garage";
    parent->childSectionKeys = {"trucks", "trailers"};
    parent->includeParentInCount = true;
    parent->dot = engine::GameObject::Create("Dot", go->transform());
    parent->countLabel = UICanvas::Label(go->transform(), "", 12, engine::Color::white());
    std::vector<int> counts;
    parent->OnPendingCountChanged += [&](int n) { counts.push_back(n); };
    Frames(1);
    // Two pending children plus the parent itself, because includeParentInCount is set.
    EXPECT_EQ(parent->GetPendingCount(), 3);
    EXPECT_EQ(parent->countLabel->text(), "3");
    EXPECT_TRUE(parent->dot->activeSelf());
    ContentNotificationService::MarkSectionSeen("trucks");
    // Trailers and the parent are left.
    EXPECT_EQ(parent->countLabel->text(), "2");
    // With the last child seen the parent is marked too, so the count drops from 2 straight to 0
    // instead of stopping at 1.
    ContentNotificationService::MarkSectionSeen("trailers");
    // No child left: the parent marked itself seen.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("content.seen.garage"), 1);
    EXPECT_EQ(parent->countLabel->text(), "") << "a count of 0 hides";
    EXPECT_FALSE(parent->dot->activeSelf());
    // Listeners hear of the final 0 as well, so a display fed by the event clears.
    EXPECT_EQ(counts.back(), 0);

    // A parent raised while its children are all seen clears as soon as it is created.
    engine::GameObject* shopGo = engine::GameObject::Create("Shop");
    auto* shop = shopGo->AddComponent<MenuBadgeAggregator>();
    shop->parentSectionKey = "shop";
    // The only child was marked seen above, so just the shop's own version 2 is pending when it
    // starts.
    shop->childSectionKeys = {"trucks"};
    shop->dot = engine::GameObject::Create("Dot", shopGo->transform());
    Frames(1);
    // The parent stores its current version, 2, as its own seen version.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("content.seen.shop"), 2);
    EXPECT_FALSE(shop->dot->activeSelf());
}

TEST_F(MenuNotices, WithoutAManifestNothingIsPendingAndMarkingDoesNothing) {
    ContentNotificationService::UseSections({});
    EXPECT_FALSE(ContentNotificationService::ShouldShowBadge("dealer"));
    ContentNotificationService::MarkAllSeen();
    ContentNotificationService::MarkSectionSeen("dealer");
    // The default of -1 would come back if nothing had been written, so the 0 shows that marking
    // did store a value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("content.seen.dealer", -1), 0) << "an unlisted key stores 0";
}

class WhatsNew : public MenuNotices {
  protected:
    WhatsNewLauncher* Make(int pages, bool loop) {
        panel = engine::GameObject::Create("Panel");
        engine::GameObject* root = engine::GameObject::Create("Pages", panel->transform());
        for (int i = 0; i < pages; ++i)
            engine::GameObject::Create("Page" + std::to_string(i), root->transform());
        // The launcher sits on an object of its own, outside the panel, so hiding the panel does
        // not stop it from running.
        auto* launcher = engine::GameObject::Create("Launcher")->AddComponent<WhatsNewLauncher>();
        launcher->panelWhatsNew = panel;
        launcher->pagesRoot = root->transform();
        launcher->loopNavigation = loop;
        // A fixed version makes the test independent of the application's own.
        launcher->useApplicationVersion = false;
        launcher->customVersionId = "2.0.0";
        engine::Canvas* canvas = UICanvas::Create("C", 1);
        launcher->prevButton = engine::DefaultControls::CreateButton(canvas->transform(), "<");
        launcher->nextButton = engine::DefaultControls::CreateButton(canvas->transform(), ">");
        launcher->closeButton = engine::DefaultControls::CreateButton(canvas->transform(), "x");
        launcher->pageLabel = UICanvas::Label(canvas->transform(), "", 12, engine::Color::white());
        // The panel starts hidden, so finding it active after a frame proves the launcher opened
        // it.
        panel->SetActive(false);
        return launcher;
    }
    engine::GameObject* panel = nullptr;
};

TEST_F(WhatsNew, ShowsOncePerVersionAndPagesWithOrWithoutLooping) {
    WhatsNewLauncher* news = Make(3, false);
    Frames(1);  // the launcher checks as its scene starts
    ASSERT_TRUE(panel->activeSelf()) << "nothing stored: the news show";
    EXPECT_EQ(news->pageLabel->text(), "1 / 3");
    // On the first page without looping there is nothing to go back to, so the arrow hides.
    EXPECT_FALSE(news->prevButton->gameObject()->activeSelf());
    news->nextButton->onClick.Invoke();
    news->nextButton->onClick.Invoke();
    // Two presses go from index 0 to 2, the last of three pages.
    EXPECT_EQ(news->index(), 2);
    EXPECT_FALSE(news->nextButton->gameObject()->activeSelf());
    news->Next();
    EXPECT_EQ(news->index(), 2) << "no looping: the last page stays";
    // An index past the end must not move the view off the last page.
    news->GoTo(7);
    EXPECT_EQ(news->index(), 2);
    news->loopNavigation = true;
    // With looping on, the same call that just stayed on index 2 wraps round to 0.
    news->Next();
    EXPECT_EQ(news->index(), 0);
    EXPECT_EQ(news->pageLabel->text(), "1 / 3");
    // A second check rebuilds and wires each button once.
    int closed = 0;
    news->OnClosed = [&] { ++closed; };
    // If each check added its listeners on top of the old ones, a single press would close more
    // than once and the counter would pass 1.
    news->Check();
    news->Check();
    news->closeButton->onClick.Invoke();
    EXPECT_EQ(closed, 1);
    // Closing the news is what records the version as seen.
    EXPECT_EQ(engine::PlayerPrefs::GetString("whatsnew.lastSeen"), "2.0.0");
    EXPECT_FALSE(WhatsNewPages::ShouldShow("whatsnew.lastSeen", "2.0.0"));
    EXPECT_TRUE(WhatsNewPages::ShouldShow("whatsnew.lastSeen", "2.0.0-RC")) << "ordinal, exact";
    engine::PlayerPrefs::SetString("whatsnew.lastSeen", "2.0.0");
    // Opened by hand, so the check that follows has something to hide.
    panel->SetActive(true);
    news->Check();
    EXPECT_FALSE(panel->activeSelf()) << "seen: hidden at once";
}

TEST_F(WhatsNew, ASinglePageShowsNoCounterAndNoArrows) {
    WhatsNewLauncher* news = Make(1, false);
    Frames(1);
    EXPECT_FALSE(news->pageLabel->gameObject()->activeSelf());
    EXPECT_FALSE(news->prevButton->gameObject()->activeSelf());
    EXPECT_FALSE(news->nextButton->gameObject()->activeSelf());
    // Without the root the pages cannot be counted or shown, and the check has to report it in the
    // log.
    news->pagesRoot = nullptr;
    engine::LogCapture log;
    // A version already stored as seen could end the check before it reaches the missing root.
    engine::PlayerPrefs::DeleteAll();
    news->Check();
    EXPECT_TRUE(log.Contains("[WhatsNewPanel] pagesRoot no asignado."));
}

class MenuMusic : public MenuNotices {
  protected:
    MenuAudioManager* Make() {
        auto* music = engine::GameObject::Create("MenuAudio")->AddComponent<MenuAudioManager>();
        // One second of mono sound at 44100 samples per second.
        std::vector<float> samples(44100, 0.1f);
        music->music_a = engine::AudioClip::FromSamples("a", samples, 1, 44100);
        music->music_b = engine::AudioClip::FromSamples("b", samples, 1, 44100);
        // The clip is in place before the first frame, in which the manager starts and begins to
        // play.
        music->audioSource->SetClip(music->music_a);
        music->audioIcon = UICanvas::Rectangle(UICanvas::Create("C", 1)->transform(), engine::Color::white());
        return music;
    }
};

TEST_F(MenuMusic, MutingGlidesToSilenceAndUnmutingRestartsTheTrackAndBothSurviveARestart) {
    MenuAudioManager* music = Make();
    Frames(1);
    engine::AudioSource* source = music->audioSource.get();
    EXPECT_TRUE(source->isPlaying());
    // At that rate 0.2 s would give 0.2, so the volume has already stopped at its ceiling of 0.15.
    Frames(10);  // 0.2 s: at most 1 per second up to 0.15
    EXPECT_NEAR(source->volume(), 0.15f, 1e-4f);
    music->SwitchMute();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MenuAudioManager::kMutedKey), 1);
    EXPECT_EQ(music->audioIcon->color(), music->colorMuted);
    engine::PlayerLoop::RunFrame(kDt);
    // One frame at 1 per second takes off 0.02, from 0.15 to 0.13.
    EXPECT_NEAR(source->volume(), 0.13f, 1e-3f) << "a glide, not a jump";
    // Seven more frames bring 0.13 down to 0; the other three check that it stays there.
    Frames(10);
    EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "the source keeps playing under the glide";
    // A track change while muted takes the clip but stays silent.
    music->OnSettingsOpened();
    // The new clip is taken over while muted, so unmuting starts the right track.
    EXPECT_EQ(source->clip(), music->music_b);
    music->SwitchMute();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MenuAudioManager::kMutedKey), 0);
    EXPECT_NEAR(source->time(), 0.0f, 0.05f) << "from the beginning";

    // Muted when the menu starts again: silence at once, the source stopped.
    music->MuteMode();
    // Destroy takes effect with the frame that follows, so the old manager is gone before the new
    // one is made.
    engine::Object::Destroy(music->gameObject());
    Frames(1);
    MenuAudioManager* again = Make();
    Frames(1);
    EXPECT_TRUE(again->isMuted);
    // Unlike muting during play, which leaves the source running under the glide, a muted start
    // has no sound to fade.
    EXPECT_FALSE(again->audioSource->isPlaying());
    EXPECT_EQ(again->audioIcon->color(), again->colorMuted);
}

}  // namespace
}  // namespace game::test
