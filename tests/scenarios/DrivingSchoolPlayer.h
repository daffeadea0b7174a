#pragma once

// A player in the driving school, with the mouse on the screens: the licences screen's lesson and
// its confirmation, and in the level each lesson played on the HUD's controls where the help and the
// hint arrow point. Each step waits for what the player waits for on the screen (the help text, the
// control unlocked), so a lesson that never asks for an action fails here.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/UITouchListener.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/UITutorial2.h"
#include "game/core/FadeInOutManager.h"
#include "game/ui/jobs/UILicense.h"
#include "game/ui/jobs/UILicenses.h"
#include "game/ui/translator/LabelTexts.h"
#include "game/world/LevelManager.h"

class DrivingSchoolPlayer {
  public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit DrivingSchoolPlayer(std::shared_ptr<engine::ScriptedInput> mouse) : mouse_(std::move(mouse)) {}

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
    }
    static bool Until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < int(limit / kDt); ++i) {
            if (done()) return true;
            engine::PlayerLoop::RunFrame(kDt);
        }
        return done();
    }
    static engine::Vector2 CentreOf(engine::Component* c) {
        const auto corners = static_cast<engine::RectTransform*>(c->transform())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // The mouse pressed on the middle of `c` for `held` frames, then let go.
    void Press(engine::Component* c, int held = 3) {
        const engine::Vector2 at = CentreOf(c);
        const int64_t now = engine::Time::frameCount();
        mouse_->AtFrame(now + 1).MouseMove(at);
        mouse_->AtFrame(now + 2).MouseButton(0, true);
        mouse_->AtFrame(now + 2 + held).MouseButton(0, false);
        Frames(held + 4);
    }

    static game::UITutorial2* Runner() {
        game::CanvasManager* hud = game::CanvasManager::Existing();
        return hud ? hud->lessonRunner.get() : nullptr;
    }
    // The help panel's text as shown, empty while the panel is hidden.
    static std::string Help() {
        const game::UITutorial2* runner = Runner();
        if (!runner || !runner->helpPanel || !runner->helpPanel->activeInHierarchy()) return {};
        return runner->helpText->text();
    }
    // Waits until the help shows the text of `id` in the player's language.
    static bool UntilHelp(const char* id, float limit = 30.0f) {
        return Until([id] { return !Help().empty() && game::LabelTexts::Resolve(Help()) == id; }, limit);
    }
    // Waits until the help asks for `id` and `control` takes a press, then presses it.
    bool DoWhenAsked(const char* id, engine::Component* control, int held = 3) {
        if (!UntilHelp(id)) {
            ADD_FAILURE() << "the help never asked " << id << "; it shows \"" << Help() << "\"";
            return false;
        }
        game::UITutorial2* runner = Runner();
        if (!control || !runner->IsInteractable(control)) {
            ADD_FAILURE() << "the control asked for by " << id << " is locked";
            return false;
        }
        Press(control, held);
        return true;
    }

    // The licences screen's lesson `n`, and yes in the box that asks; true once the level is ready.
    bool TakeLesson(int n, const std::function<bool()>& levelReady) {
        auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
        if (!licences || !licences->IsOpen() || int(licences->lesson.size()) < n) {
            ADD_FAILURE() << "the licences screen is not up";
            return false;
        }
        game::UILesson* lesson = licences->lesson[size_t(n - 1)].get();
        Press(lesson->picture.get());
        game::Modal* box = game::Modal::Existing();
        if (!box || !box->IsShown()) {
            ADD_FAILURE() << "no box asks before the lesson";
            return false;
        }
        asked = box->lastText;
        std::vector<engine::Button*> buttons = box->Buttons();
        if (buttons.size() != 2u) {
            ADD_FAILURE() << "the box has " << buttons.size() << " buttons";
            return false;
        }
        Press(buttons[1]);  // "No" then "Yes"
        return Until(levelReady, 90.0f);
    }

    // Lesson 1 on the HUD: the engine button twice, then the switch panel's driver actions and
    // the engine switch there.
    bool PlayLessonOne() {
        game::UITutorial2* runner = Runner();
        if (!runner) {
            ADD_FAILURE() << "no lesson runner in the HUD";
            return false;
        }
        return DoWhenAsked("tut_1_press_engine_button", runner->btnEngineOn.get()) &&
               DoWhenAsked("tut_1_press_engine_button_again", runner->btnEngineOn.get()) &&
               UntilHelp("tut_1_good_lets_turn_off") &&
               DoWhenAsked("tut_1_open_driver_actions", runner->btnTruckSystems.get()) &&
               DoWhenAsked("tut_1_press_engine_button_top_bar", runner->btnEngineOff.get()) &&
               UntilHelp("tut_1_finish");
    }

    std::string asked;  // what the box asked before the lesson

  private:
    std::shared_ptr<engine::ScriptedInput> mouse_;
};
