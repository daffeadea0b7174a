// The developer screen's debug start of the level: the stored request is read once, by the next
// level start, and only a development build starts in the debug mode.

#include "LevelScenarioFixture.h"
#include "game/core/DevelopmentBuild.h"
#include "game/ui/settings/SettingsMenuDev.h"

TEST_F(LevelScenario, ADebugStartIsReadOnceAndOnlyInADevelopmentBuild) {
    struct Case {
        bool development;
        game::LevelMode expected;
    };
    const Case cases[] = {{true, game::LevelMode::Debug}, {false, game::LevelMode::Gameplay}};
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    player->SaveProfile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.development ? "development build" : "release build");
        game::DevelopmentBuild::OverrideForTests(c.development);
        engine::PlayerPrefs::SetString(game::SettingsMenuDev::kLevelDebugKey, "true");
        engine::PlayerPrefs::Save();
        engine::SceneManager::LoadScene("Level");
        Frames(3);
        game::LevelManager* level = game::LevelManager::Existing();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->mode, c.expected);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::SettingsMenuDev::kLevelDebugKey)) << "read once";
        engine::SceneManager::LoadScene("Menu");
        Frames(3);
    }
    // The start after a debug one plays normally.
    game::DevelopmentBuild::OverrideForTests(true);
    engine::SceneManager::LoadScene("Level");
    Frames(3);
    ASSERT_NE(game::LevelManager::Existing(), nullptr);
    EXPECT_EQ(game::LevelManager::Existing()->mode, game::LevelMode::Gameplay);
    game::DevelopmentBuild::OverrideForTests(std::nullopt);
}
