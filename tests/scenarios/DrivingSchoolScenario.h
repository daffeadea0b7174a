#pragma once

// The driving school's scenarios' fixture: the player's own job under way on USA-WEST with his own
// rig, the menu up, and a player with the mouse and the keys on the school's screens.

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DrivingSchoolPlayer.h"
#include "LevelScenarioFixture.h"
#include "engine/data/JsonRecord.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "game/data/PlayerProfile.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/menu/MenuManager.h"
#include "tests/OffscreenShots.h"

// `Base` is the level's scenario fixture or one built on it (the job loop's, for the lessons driven
// on the keys).
template <class Base>
class DrivingSchoolFixture : public OffscreenSuite<Base> {
  protected:
    void SetUp() override {
        Base::SetUp();
        mouse = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(mouse);
        school = std::make_unique<DrivingSchoolPlayer>(mouse);
        this->Frames(30);
        // The player's own job under way on USA-WEST with his own rig: no lesson may touch it.
        this->ChooseRig("USA-WEST", Base::kTractor, Base::kCurtain, /*owned=*/true);
        this->AcceptFirstJob("USA-WEST");
        BeforeTheMenu(*this->player->profile);
        this->player->SaveProfile();
        // The menu shows his rig (and brings its records up to date) before the lessons.
        engine::SceneManager::LoadScene("Menu");
        this->Frames(30);
        realJob = engine::ToJsonString(*this->player->profile->currentJob);
    }
    void TearDown() override {
        school.reset();
        engine::Input::Reset();
        Base::TearDown();
    }
    // What a fixture sets in the profile before it is saved and the menu opens.
    virtual void BeforeTheMenu(game::PlayerProfile&) {}

    bool InTheLesson() {
        const game::LevelManager* level = game::LevelManager::Existing();
        return Base::SceneName() == "Level" && level && level->readyToPlay;
    }
    // Back in the menu, its fade over.
    bool BackInTheMenu(float limit) {
        return this->Until([] { return Base::SceneName() == "Menu" && game::MenuManager::Existing() &&
                                 !game::FadeInOutManager::Instance()->coverShown(); },
                     limit);
    }
    void OpenLicences() {
        ASSERT_TRUE(game::MenuManager::Existing());
        game::MenuManager::Existing()->OnClickLicenses();
        this->Frames(3);
    }
    static game::Modal* Box() { return game::Modal::Existing(); }
    // The statistics file's lines of lessons begun and passed.
    static std::vector<std::string> LessonLines() {
        std::vector<std::string> lessons;
        std::ifstream in(game::AnalyticsManager::FilePath());
        for (std::string line; std::getline(in, line);)
            if (line.find("\"tutorial_") != std::string::npos) lessons.push_back(line);
        return lessons;
    }

    // The help asking for `id`, or a failure naming what it shows instead and where the truck is.
    ::testing::AssertionResult Asks(const char* id, float limit = 30.0f) {
        if (DrivingSchoolPlayer::UntilHelp(id, limit)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the help never asked " << id << "; it shows \""
                                             << DrivingSchoolPlayer::Help() << "\"; " << DrivingSchoolPlayer::Where();
    }

    // The lessons play undrawn: the software renderer would take minutes over them, and nothing
    // in a lesson waits for a frame to be drawn. Drawn again for the picture.
    struct Undrawn {
        Undrawn() { engine::Graphics::UnregisterLoopHooks(); }
        ~Undrawn() { engine::Graphics::RegisterLoopHooks(); }
    };

    // A picture of the screen as it stands, drawn for it.
    void Shot(std::optional<Undrawn>& undrawn, const char* file) {
        undrawn.reset();
        if (engine::Graphics::hasGpu()) {
            this->Frames(3);
            CaptureShot(file);
        }
        undrawn.emplace();
    }

    std::shared_ptr<engine::ScriptedInput> mouse;
    std::unique_ptr<DrivingSchoolPlayer> school;
    std::string realJob;
};

using DrivingSchoolScenario = DrivingSchoolFixture<LevelScenario>;
