// The driving HUD as the player sees it over the drive-test ground, in each gearbox mode and with
// the menu question open, in each language whose pack the game ships: English always, the others
// once their packs are there (a missing pack skips its pictures and says so).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/DriveTestScene.h"
#include "game/control/InputManager.h"
#include "game/core/Settings.h"
#include "game/data/DataCatalogue.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/HudDigits.h"
#include "game/ui/hud/PanelDrivingOptions.h"
#include "game/ui/translator/Traductor.h"
#include "tests/OffscreenShots.h"

namespace {

// Plays the driving HUD through scripted keys on an offscreen screen, saves pictures of it, and
// checks both the live HUD objects and the brightness of chosen pixels. The suite loads the game
// data and opens the screen once; each test that runs then resets the runtime before it adds its
// scripted input and builds the scene, since a later reset would throw those away. Time passes
// only when a test steps frames, and a stored language choice outlives the runtime, so the
// clean-up after each test removes it.
struct Shot {
    const char* language;  // the pack's name
    const char* code;      // its stored code
    game::GearboxMode mode;
    const char* modeName;
};

// GoogleTest prints a parameter through this operator, as in "Russian_H"; without it a report
// would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Shot& s) {
    return out << s.language << "_" << s.modeName;
}

// Weighs the channels as the eye does (the Rec. 709 weights). They add up to 1, so white gives 1
// and black 0, while pure green gives 0.7152 and pure blue only 0.0722.
float Luma(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Seconds per frame: 50 frames make one second, so the frame counts below read as times, 100
// frames being 2 s.
constexpr float kDt = 0.02f;

// The tests share this fixture's script pointer with the input system, which is how they can go on
// adding key events after the backend is registered. It is null until a test creates it, so Tap
// and Hold may be called only after that.
class HudScreenshot : public ::testing::TestWithParam<Shot> {
  protected:
    // Runs once for each suite, so HudRedraw goes through it again after this suite has closed the
    // graphics. The old catalogue and loader state goes first and the folders are added before the
    // load, which needs them to find its files. The reason is kept for the skip messages.
    static void SetUpTestSuite() {
        engine::Runtime::Reset();
        game::DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        game::DataCatalogue::Load();
        OpenShotScreen(reason_);
    }
    static void TearDownTestSuite() {
        engine::Graphics::Shutdown();
        engine::Runtime::Reset();
        game::DataCatalogue::Unload();
        engine::AssetLoader::Reset();
    }
    // GoogleTest calls this after a skipped or aborted test too. Deleting the key matters because
    // UseLanguage writes nothing for English: a code left by a Russian test would still be stored
    // when the next English one starts.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::PlayerPrefs::DeleteKey("language");
    }
    // False (and a log line) when the language's pack is not shipped yet.
    bool UseLanguage(const Shot& shot) {
        if (std::string(shot.code) == "eng") return true;
        // The pack is looked up by its name ("Lang/Russian"), while the preference below holds the
        // code ("rus"); the two must not be swapped.
        if (!engine::AssetCatalog::KeyExists(std::string("Lang/") + shot.language)) {
            engine::Log::Info(std::string("[HudScreenshot] No ") + shot.language +
                              " pack in the assets: its pictures are skipped.");
            return false;
        }
        // Init takes no argument, so the code has to be stored before the call.
        engine::PlayerPrefs::SetString("language", shot.code);
        game::Traductor::Instance()->Init();
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
    }
    // Events are booked for the next frame to run, then the frames are stepped. From frame 10 the
    // key goes down in 11, is still held in 12 and comes up in 13, so a tap costs three frames and
    // two taps in a row stay separate presses.
    void Tap(engine::KeyCode key) {
        script->AtFrame(engine::Time::frameCount() + 1).KeyDown(key);
        Frames(2);
        script->AtFrame(engine::Time::frameCount() + 1).KeyUp(key);
        Frames(1);
    }
    // Books a single edge: a key put down here stays down over any number of frames until a second
    // call lets it go.
    void Hold(engine::KeyCode key, bool down) {
        if (down)
            script->AtFrame(engine::Time::frameCount() + 1).KeyDown(key);
        else
            script->AtFrame(engine::Time::frameCount() + 1).KeyUp(key);
        Frames(1);
    }
    std::shared_ptr<engine::Texture2D> Save(const std::string& file) { return CaptureShot(file); }
    std::shared_ptr<engine::ScriptedInput> script;
    static inline std::string reason_;
};

TEST_P(HudScreenshot, TheHudWhileDriving) {
    // A machine without a graphics context skips the test instead of failing it, since there would
    // be no picture to judge.
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    const Shot& shot = GetParam();
    // The scene's reset would drop the translator with its pack: reset first.
    engine::Runtime::Reset();
    if (!UseLanguage(shot)) GTEST_SKIP() << "no " << shot.language << " pack yet";
    engine::Input::Reset();
    script = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddBackend(script);
    // The controls are chosen before the scene is built, so its objects find the mode under test
    // from their first frame on.
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
    settings->controls.controllerMode = game::ControllerMode::External;
    settings->controls.gearboxMode = shot.mode;
    game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), "Kordane_K420");
    auto* truck = engine::FindObjectOfType<game::Vehicle>();
    ASSERT_NE(truck, nullptr);
    game::CanvasManager* hud = game::CanvasManager::Existing();
    ASSERT_NE(hud, nullptr);
    // Drives off without drawing; the software renderer draws only the last frames.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->SetEnabled(false);
    Frames(100);
    // Two presses with a second between them, then four seconds of waiting before any gear is
    // chosen.
    Tap(engine::KeyCode::I);
    Frames(50);
    Tap(engine::KeyCode::I);
    Frames(200);
    const bool gate = shot.mode == game::GearboxMode::H;
    // The gate needs keys that stay down, not taps: Shift is held for 0.3 s before the slot key,
    // and the slot key is never let go, so the lever stays in its slot until the picture is taken.
    if (gate) {
        // The clutch down, the lever held in the first slot.
        Hold(engine::KeyCode::LeftShift, true);
        Frames(15);
        Hold(engine::KeyCode::Alpha1, true);
        Frames(3);
    } else {
        Tap(engine::KeyCode::E);  // forward, or first gear
    }
    Tap(engine::KeyCode::L);  // main lights: position lamps
    Tap(engine::KeyCode::L);  // low beam
    // Only booked here; it takes effect with the next frame stepped, and no release follows, so W
    // stays down to the end. With the gate, 0.3 s pass under W before Shift comes up; in the other
    // modes the loop below runs the first frame.
    script->AtFrame(engine::Time::frameCount() + 1).KeyDown(engine::KeyCode::W);
    if (gate) {
        Frames(15);
        Hold(engine::KeyCode::LeftShift, false);
    }
    // Ends at 18 km/h or after 300 frames (6 s), whichever comes first. Running out of frames is
    // no failure by itself: the check after the picture asks only for more than 3 km/h.
    for (int i = 0; i < 300 && truck->kmhRigidbody < 18.0f; ++i) Frames(1);
    hud->panelDrivingOptions->ShowLightsSystems();
    hud->TurnLightSwitch(game::LightStatus::TurnLeft);
    Frames(20);
    // Drawing is switched on again for four frames before the capture, so the picture holds a
    // freshly drawn scene and HUD.
    camera->SetEnabled(true);
    Frames(4);
    const std::string name = std::string("hud_") + shot.language + "_" + shot.modeName + ".png";
    auto picture = Save(name);
    ASSERT_TRUE(picture);
    std::printf("%s: %.1f km/h, gear %s\n", name.c_str(), truck->kmhRigidbody,
                hud->gearboxIndicator->text().c_str());
    EXPECT_GT(truck->kmhRigidbody, 3.0f) << "the truck is under way";
    EXPECT_GT(hud->speedDigits->value(), 0);
    // The cluster is a dark panel at the bottom middle with light figures on it.
    // (Pixels count from the bottom left; the cluster stands 14 units above the bottom, 150 high.)
    EXPECT_LT(Luma(picture->GetPixel(840, 30)), 0.25f);
    // Every second pixel is sampled, 83 columns by 37 rows, and the brightest one counts. An
    // average would not do, because thin figures on a dark panel leave it low even when they are
    // perfectly readable.
    float brightest = 0.0f;
    for (int x = 404; x < 570; x += 2)
        for (int y = 66; y < 140; y += 2) brightest = std::max(brightest, Luma(picture->GetPixel(x, y)));
    EXPECT_GT(brightest, 0.8f) << "the speed reads in light figures";
}

TEST_P(HudScreenshot, TheMenuQuestionOverTheHud) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    const Shot& shot = GetParam();
    // The box does not depend on the gearbox, so the other two modes of each language stop here,
    // before anything is reset or built.
    if (shot.mode != game::GearboxMode::Auto) GTEST_SKIP() << "one message box per language";
    // The scene's reset would drop the translator with its pack: reset first.
    engine::Runtime::Reset();
    if (!UseLanguage(shot)) GTEST_SKIP() << "no " << shot.language << " pack yet";
    engine::Input::Reset();
    script = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddBackend(script);
    game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), "Kordane_K420");
    game::CanvasManager* hud = game::CanvasManager::Existing();
    ASSERT_NE(hud, nullptr);
    engine::Camera* camera = engine::Camera::main();
    camera->SetEnabled(false);
    Frames(60);
    hud->MenuQuestion();
    ASSERT_TRUE(game::Modal::Instance()->IsShown());
    // The question is asked in the player's language.
    EXPECT_EQ(game::Modal::Instance()->lastText,
              game::Traductor::Instance()->currentLang->question_go_back_to_menu);
    // The comparison above would also hold if the translator had stayed in English, as both sides
    // would then be the English text. This one proves that the language really changed.
    if (std::string(shot.code) != "eng")
        EXPECT_NE(game::Modal::Instance()->lastText,
                  game::GameLanguage::BuiltInEnglish()->question_go_back_to_menu);
    camera->SetEnabled(true);
    Frames(4);
    auto picture = Save(std::string("hud_message_box_") + shot.language + ".png");
    ASSERT_TRUE(picture);
    // The box sits dark in the middle over the dimmed scene.
    EXPECT_LT(Luma(picture->GetPixel(640, 420)), 0.3f);
}

TEST_P(HudScreenshot, TheTouchLayouts) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    const Shot& shot = GetParam();
    if (std::string(shot.code) != "eng" || shot.mode != game::GearboxMode::Auto)
        GTEST_SKIP() << "English only";
    // Both layouts are built within one test, each from its own reset, so no object of the button
    // layout is still there when the slider layout is checked.
    for (game::TouchMode touch : {game::TouchMode::Button, game::TouchMode::Slider}) {
        engine::Runtime::Reset();
        engine::Input::Reset();
        // A device with a touch screen.
        script = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(script);
        auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
        settings->controls.controllerMode = game::ControllerMode::Touch;
        settings->controls.touchMode = touch;
        settings->controls.steeringMode = game::SteeringMode::SteeringWheel;
        game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), "Kordane_K420");
        game::CanvasManager* hud = game::CanvasManager::Existing();
        ASSERT_NE(hud, nullptr);
        engine::Camera* camera = engine::Camera::main();
        camera->SetEnabled(false);
        Frames(60);
        ASSERT_TRUE(hud->touchControls->activeSelf());
        // Exactly one of the two throttle controls may be active: Slider expects the slider on and
        // the button off, Button the reverse. The steering wheel is the same in both turns, as its
        // mode is set outside this choice.
        const bool sliders = touch == game::TouchMode::Slider;
        EXPECT_EQ(hud->sldrThrottle->activeSelf(), sliders);
        EXPECT_EQ(hud->btnThrottle->activeSelf(), !sliders);
        EXPECT_TRUE(hud->btnSteerWheel->activeSelf());
        EXPECT_TRUE(hud->gearboxAuto->activeSelf());
        camera->SetEnabled(true);
        Frames(4);
        ASSERT_TRUE(Save(sliders ? "hud_touch_sliders.png" : "hud_touch_buttons.png"));
    }
}

// The HUD is shown from a layer drawn once and drawn again only where it changes: a changed value
// and a changed language show in the very next frame, as a later frame shows them.
class HudRedraw : public HudScreenshot {};

// Runs without a parameter although its base class takes one, so nothing here may call GetParam.
// Each change is captured after one frame and again four frames later: a big difference from the
// old picture shows that the change arrived, and a small one between the two new pictures shows
// that nothing was still to come.
TEST_F(HudRedraw, AChangedValueAndAChangedLanguageShowOnTheNextFrame) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    engine::Runtime::Reset();
    engine::Input::Reset();
    // Written out and followed by Init, because the starting language must be English for the
    // later comparison with German to mean anything.
    engine::PlayerPrefs::SetString("language", "eng");
    game::Traductor::Instance()->Init();
    script = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddBackend(script);
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
    settings->controls.controllerMode = game::ControllerMode::External;
    game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), "Kordane_K420");
    game::CanvasManager* hud = game::CanvasManager::Existing();
    ASSERT_NE(hud, nullptr);
    hud->panelDrivingOptions->ShowLightsSystems();
    Frames(8);
    // Gives the largest difference in any one colour channel inside the rectangle; x1 and y1 are
    // left out. A pixel going from (0.2, 0.2, 0.2) to (0.9, 0.25, 0.2) counts 0.7. The bounds are
    // clipped to the first picture alone, so both must have the same size, and an empty rectangle
    // gives 0.
    const auto difference = [](const engine::Texture2D& a, const engine::Texture2D& b, int x0, int y0, int x1,
                               int y1) {
        float worst = 0;
        for (int y = std::max(0, y0); y < std::min(a.height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(a.width(), x1); ++x) {
                const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return worst;
    };
    // The speed: the truck stands, so the figure set stays until the truck moves.
    auto before = Save("hud_redraw_before.png");
    ASSERT_NE(hud->speedDigits, nullptr);
    hud->speedDigits->SetValue(88);
    // One frame and no more: with a second one, a redraw that came late would go unnoticed.
    Frames(1);
    auto changed = Save("hud_redraw_speed.png");
    Frames(4);
    auto later = Save("hud_redraw_speed_later.png");
    ASSERT_TRUE(before && changed && later);
    // The speed's figures (pixels from the bottom left).
    EXPECT_GT(difference(*before, *changed, 404, 66, 570, 140), 0.3f) << "the new speed shows at once";
    // (The cluster's panel lets a little of the scene through.)
    EXPECT_LE(difference(*changed, *later, 404, 66, 570, 140), 0.08f);

    // The language: every label the HUD shows that reads otherwise in German, over the pause's
    // panel (its title and button).
    hud->TogglePause();
    Frames(6);
    later = Save("hud_redraw_paused.png");
    ASSERT_TRUE(later);
    std::vector<std::pair<engine::Text*, std::string>> shown;
    // Keeps each visible label together with a copy of its English text, taken before the switch,
    // since the label itself will hold only the new words afterwards.
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
        if (t->isActiveAndEnabled() && !t->text().empty()) shown.emplace_back(t, t->text());
    game::Traductor::Instance()->SetLanguage("ale");
    Frames(1);
    auto german = Save("hud_redraw_German.png");
    Frames(4);
    auto germanLater = Save("hud_redraw_German_later.png");
    ASSERT_TRUE(german && germanLater);
    int relabelled = 0;
    for (const auto& [text, english] : shown) {
        // Labels that read the same in both languages, such as plain numbers, or that are no
        // longer shown have no change to look for.
        if (!text->isActiveAndEnabled() || text->text() == english) continue;
        // Corner 0 serves as the lower left and corner 2 as the upper right; the casts cut off
        // fractions, so 100.7 to 180.9 becomes columns 100 to 179.
        const auto corners = static_cast<engine::RectTransform*>(text->transform())->GetWorldCorners();
        const int x0 = static_cast<int>(corners[0].x), y0 = static_cast<int>(corners[0].y);
        const int x1 = static_cast<int>(corners[2].x), y1 = static_cast<int>(corners[2].y);
        // A label off the 1280 by 720 screen would give a difference of 0 and fail the check below
        // for no good reason, and one under 4 pixels wide or high has too little to compare.
        if (x1 <= 0 || y1 <= 0 || x0 >= 1280 || y0 >= 720 || x1 - x0 < 4 || y1 - y0 < 4) continue;
        ++relabelled;
        EXPECT_GT(difference(*later, *german, x0, y0, x1, y1), 0.2f)
            << "\"" << text->text() << "\" (was \"" << english << "\") shows at once";
        // Three steps of 255 are allowed, far less than the 0.08 (about 20 steps) granted to the
        // speed figures.
        EXPECT_LE(difference(*german, *germanLater, x0, y0, x1, y1), 3.0f / 255.0f) << text->text();
    }
    // Without this count the loop could skip each label and the test would pass having compared
    // nothing.
    EXPECT_GT(relabelled, 0) << "no label of the HUD on screen reads otherwise in German";
    hud->TogglePause();
    engine::PlayerPrefs::DeleteKey("language");
}

// Four languages in three gearbox modes make 12 parameters. The driving test uses them all, the
// menu question the four Auto ones and the touch layouts just English with Auto; the rest are
// reported as skipped.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndGearboxes, HudScreenshot,
    ::testing::Values(Shot{"English", "eng", game::GearboxMode::Auto, "Auto"},
                      Shot{"English", "eng", game::GearboxMode::Secuential, "Sequential"},
                      Shot{"English", "eng", game::GearboxMode::H, "H"},
                      Shot{"Russian", "rus", game::GearboxMode::Auto, "Auto"},
                      Shot{"Russian", "rus", game::GearboxMode::Secuential, "Sequential"},
                      Shot{"Russian", "rus", game::GearboxMode::H, "H"},
                      Shot{"Polish", "pol", game::GearboxMode::Auto, "Auto"},
                      Shot{"Polish", "pol", game::GearboxMode::Secuential, "Sequential"},
                      Shot{"Polish", "pol", game::GearboxMode::H, "H"},
                      Shot{"Turkish", "tur", game::GearboxMode::Auto, "Auto"},
                      Shot{"Turkish", "tur", game::GearboxMode::Secuential, "Sequential"},
                      Shot{"Turkish", "tur", game::GearboxMode::H, "H"}),
    [](const ::testing::TestParamInfo<Shot>& info) {
        // GoogleTest accepts only letters, digits and underscores here and wants each name to be
        // unique, so the language and mode are joined with an underscore.
        return std::string(info.param.language) + "_" + info.param.modeName;
    });

}  // namespace
