/*
 * Plays an app store's part to walk the manager through offering, downloading and installing an
 * update. The store's callbacks read the fixture's fields when they are called, so a test changes
 * a field, runs some frames and looks at the buttons. A flexible update goes from the update
 * button through the download to the install button, while an urgent one starts without a click.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/PlayerLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/services/InAppUpdateManager.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game {
namespace {

// A scripted store: what it knows of the update, and a download that ends when told.
class InAppUpdateManagerTest : public test::ProfileTest {
  protected:
    void SetUp() override {
        test::ProfileTest::SetUp();
        // The flag is static and would otherwise carry over from the test before.
        InAppUpdateManager::isUpdating = false;
        engine::Canvas* canvas = UICanvas::Create("Settings", 0);
        updates = canvas->gameObject()->AddComponent<InAppUpdateManager>();
        updates->updateButton = engine::DefaultControls::CreateButton(canvas->transform(), "Update");
        updates->installButton = engine::DefaultControls::CreateButton(canvas->transform(), "Install");
        updates->updateAvailableText = UICanvas::Label(canvas->transform(), "New version", 20, {1, 1, 1, 1});
        updates->progressText = UICanvas::Label(canvas->transform(), "", 20, {1, 1, 1, 1});
        store = std::make_shared<InAppUpdateManager::Store>();
        store->getInfo = [this] { return info; };
        // Records which kind of update was started. The optional stays empty until then, so a
        // flexible start (false) differs from no start at all.
        store->startUpdate = [this](bool immediate) {
            startedImmediate = immediate;
            InAppUpdateManager::Request request;
            request.done = [this] { return downloadDone; };
            request.progress = [this] { return progress; };
            request.error = [] { return std::string("Canceled"); };
            return request;
        };
        // Counts the calls and answers with an error text, so a test can tell that the install was
        // requested, but not that it succeeded.
        store->completeFlexibleUpdate = [this] {
            ++completions;
            return std::string("Failed");
        };
        // Both kinds are allowed, which leaves the choice between them to the priority and the
        // staleness.
        info.updateAvailable = true;
        info.flexibleAllowed = true;
        info.immediateAllowed = true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(0.1f);
    }
    // Reads the object's own active flag, not that of its parents.
    bool Shown(engine::Component* c) const { return c->gameObject()->activeSelf(); }

    InAppUpdateManager* updates = nullptr;
    std::shared_ptr<InAppUpdateManager::Store> store;
    InAppUpdateManager::Info info;
    bool downloadDone = false;
    float progress = 0;
    std::optional<bool> startedImmediate;
    int completions = 0;
};

TEST_F(InAppUpdateManagerTest, WithoutAStoreNothingIsOffered) {
    // SetUp builds the scripted store but doesn't hand it to the manager; here it stays unset.
    Frames(3);
    EXPECT_FALSE(Shown(updates->updateButton.get()));
    EXPECT_FALSE(Shown(updates->installButton.get()));
}

TEST_F(InAppUpdateManagerTest, AFlexibleUpdateDownloadsThenTheInstallButtonWorks) {
    // Handed over before the first frame runs, so the manager finds it from the start.
    updates->store = store;
    Frames(3);
    ASSERT_TRUE(Shown(updates->updateButton.get()));
    updates->OnClickUpdate();
    Frames(1);
    EXPECT_EQ(startedImmediate, false);
    EXPECT_TRUE(InAppUpdateManager::isUpdating) << "the drive waits";
    progress = 0.425f;
    Frames(1);
    // 0.425 is 42.5 percent and shows as 42: the half is not rounded up.
    EXPECT_EQ(updates->progressText->text(), "42%");

    // The install pressed before the store reports the download: it waits, disabled.
    downloadDone = true;
    Frames(1);
    EXPECT_FALSE(InAppUpdateManager::isUpdating);
    // The request is done but the store's info doesn't say downloaded yet, so this click must not
    // reach the store.
    updates->OnClickInstall();
    Frames(1);
    EXPECT_EQ(completions, 0);
    info.downloaded = true;
    // Ten frames of 0.1 s give the manager a second to notice the changed info and enable the
    // button again.
    Frames(10);
    ASSERT_TRUE(Shown(updates->installButton.get()));
    EXPECT_TRUE(updates->installButton->interactable()) << "the downloaded update can be installed";
    updates->OnClickInstall();
    Frames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(InAppUpdateManagerTest, AnUrgentUpdateRunsImmediately) {
    // Pairs of priority and staleness: a priority of 5 is enough with a staleness of -1, and a
    // priority of 2 is enough with a staleness of 1.
    for (auto [priority, staleness] : {std::pair{5, -1}, std::pair{2, 1}}) {
        // Cleared so that the second pair can't pass on the first one's result.
        startedImmediate.reset();
        info.priority = priority;
        info.stalenessDays = staleness;
        updates->store = store;
        // Called by hand so that each pair goes through the opening check anew on the same
        // component.
        updates->Start();
        Frames(3);
        EXPECT_EQ(startedImmediate, true) << priority << " " << staleness;
        EXPECT_FALSE(Shown(updates->updateButton.get()));
    }
}

}  // namespace
}  // namespace game
