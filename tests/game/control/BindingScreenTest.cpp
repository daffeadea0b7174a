/*
 * Plays the player's part on the binding screen: device events are scripted, frames run, and the
 * tests read back the recorded bindings, labels and bars. The fixture builds a screen for each
 * test on the empty engine of ControlTest, and a recording starts through StartCheck, directly or
 * by a row's button listener. Next() only queues events, so new input counts once Frame() or
 * Frames() has run. The last tests carry bindings on into stored settings, a reload and a live
 * InputManager.
 */
#include <algorithm>
#include <random>

#include "ControlFixture.h"
#include "engine/assets/AssetCatalog.h"
#include "game/control/ControlUI.h"
#include "game/control/ControlUIButtonListener.h"
#include "game/control/ControlledParams.h"
#include "game/control/DefaultInputLayout.h"
#include "game/control/InputSetup.h"
#include "game/control/InputSetupHost.h"
#include "game/core/PlayerMessages.h"

using engine::KeyCode;
using game::AxisSign;
using game::ControlledParam;
using game::ControlUI;
using game::InputSetup;
using game::InputType;

// A translator that knows two captions; the rest have no text.
class TwoCaptions : public game::PlayerMessages::Port {
  public:
    // An id with no match here sends the row back to its control's own name, which the check of
    // the CabinInternalLight row relies on.
    std::string Translate(std::string_view textId) override {
        if (textId == "controls_steer") return "Steer";
        if (textId == "controls_park_brake") return "Park brake";
        return {};
    }
    void ShowLiveMessage(std::string_view, int, game::LiveMessageIcon, float) override {}
    void ShowMessageBox(const std::string&, const std::string&) override {}
};

// The settings screen around the binding screen, as far as the binding screen tells it anything.
class TestHost : public game::InputSetupHost {
  public:
    bool applyButtonShown = false;
    void RefreshApplyButton() override { applyButtonShown = true; }
};

class BindingScreenTest : public ControlTest {
  protected:
    // The order matters: the base SetUp wipes the engine first, and the translator must be in
    // place before CreateScreen, because the rows take their caption texts while the screen is
    // built.
    void SetUp() override {
        ControlTest::SetUp();
        engine::AssetCatalog::Reset();
        game::PlayerMessages::SetPort(&captions);
        screen = InputSetup::CreateScreen(MakeCanvas()->transform());
        // The controller is plugged in and at rest before the player starts binding.
        Next().ControllerConnected();
        Frame();
    }
    void TearDown() override {
        ControlTest::TearDown();
        game::PlayerMessages::ClearPort(&captions);
        engine::AssetCatalog::Reset();
    }

    // Gives null when no object has that name or it carries no ControlUI. A double row goes by one
    // name for both of its controls.
    ControlUI* Row(const std::string& name) {
        engine::Transform* t = screen->transform()->FindDeep(name);
        return t ? t->gameObject()->GetComponent<ControlUI>() : nullptr;
    }
    // Presses the row's (single) assign button.
    void Assign(ControlUI* row, ControlledParam param) {
        // Goes straight to StartCheck, past the button listener and its host. inputText is the
        // label of a single row; a double row needs the label of the half that is meant.
        screen->StartCheck(param, row, row->inputText.get());
    }
    std::string Label(ControlUI* row) { return row->inputText->text(); }

    TwoCaptions captions;
    InputSetup* screen = nullptr;
};

TEST_F(BindingScreenTest, RowsFollowTheControlsWithThreeDoubleRows) {
    EXPECT_EQ(InputSetup::Instance(), screen);
    EXPECT_EQ(screen->controllerInputs.size(), 75u);
    EXPECT_EQ(screen->controllerInputs[0].name, "genericKey");
    EXPECT_EQ(screen->controllerInputs[1].name, "axis1");
    EXPECT_EQ(screen->controllerInputs[74].name, "button45");
    EXPECT_EQ(screen->loadHandles.size(), 47u);
    ASSERT_EQ(screen->controlUIS.size(), 44u);
    int doubles = 0;
    size_t bindings = 0;
    for (const auto& ref : screen->controlUIS) {
        doubles += ref->isDoubleInput;
        bindings += ref->inputsData.size();
    }
    EXPECT_EQ(doubles, 3);
    // 41 single rows with one binding and 3 double rows with two make 41 + 6 = 47. The load
    // handles come to the same number, so templates are counted per control and not per row.
    EXPECT_EQ(bindings, 47u);

    ControlUI* steer = Row("ControlUI_Steer");
    ASSERT_TRUE(steer);
    EXPECT_EQ(steer->inputsData[0].controlledParam, ControlledParam::SteerLeft);
    EXPECT_EQ(steer->inputsData[1].controlledParam, ControlledParam::SteerRight);
    EXPECT_EQ(steer->controlledParamText->text(), "Steer");
    EXPECT_EQ(Row("ControlUI_ParkBrake")->controlledParamText->text(), "Park brake");
    // A caption without a text shows the control's name.
    EXPECT_EQ(Row("ControlUI_CabinInternalLight")->controlledParamText->text(), "CabinInternalLight");
    // Rows show the default binding until one is recorded.
    EXPECT_EQ(Label(Row("ControlUI_Throttle")), "W");
    ControlUI* vertical = Row("ControlUI_CamVertical");
    ASSERT_TRUE(vertical);
    EXPECT_TRUE(vertical->isDoubleHeight);
    EXPECT_NEAR(RT(vertical)->sizeDelta().y, ControlUI::kRowHeight * ControlUI::kTallFactor, 1e-3f);
    EXPECT_EQ(vertical->sliderAxisDoubleL->transform()->localPosition(), engine::Vector3(0, 40, 0));
    EXPECT_EQ(vertical->sliderAxisDoubleR->direction(), engine::Slider::Direction::TopToBottom);
    // The right half lives in the Steer row and has no row of its own. That row hides the single
    // assign button, as its halves are assigned separately.
    EXPECT_FALSE(Row("ControlUI_SteerRight"));
    EXPECT_FALSE(Row("ControlUI_Steer")->assignGO->activeSelf());

    // A second screen removes itself; the rows' template loads are given back with the screen.
    engine::GameObject::Create("Other")->AddComponent<InputSetup>();
    // The extra screen gets a frame to take itself away. The count below still stands at 47, so it
    // leaves no template loads behind.
    Frame();
    EXPECT_EQ(InputSetup::Instance(), screen);
    EXPECT_EQ(engine::AssetLoader::ReferenceCount(ControlUI::kTemplate), 47);
    engine::Object::DestroyImmediate(screen->gameObject());
    EXPECT_EQ(engine::AssetLoader::ReferenceCount(ControlUI::kTemplate), 0);
}

// Ids are controls_ plus the control's name in lower case, split before a digit or a new word:
// Gear3 gives gear_3. A run of capitals stays together, so OCNextScreen gives oc_next_screen. The
// cases also pin the exceptions: the halves of a pair share one id, GearN is spelled out while
// GearR keeps its letter, GearsHiLo ends in hilo, and a value without a name uses its number.
TEST_F(BindingScreenTest, CaptionIdsAndTheirEnglishTexts) {
    const struct {
        ControlledParam param;
        const char* id;
    } cases[] = {
        {ControlledParam::ParkBrake, "controls_park_brake"},
        {ControlledParam::Gear3, "controls_gear_3"},
        {ControlledParam::ResetOC, "controls_reset_oc"},
        {ControlledParam::OCNextScreen, "controls_oc_next_screen"},
        {ControlledParam::CabinInternalLight, "controls_cabin_internal_light"},
        {ControlledParam::SteerRight, "controls_steer"},
        {ControlledParam::CamLeft, "controls_cam_horizontal"},
        {ControlledParam::CamDown, "controls_cam_vertical"},
        {ControlledParam::GearN, "controls_gear_neutral"},
        {ControlledParam::GearsHiLo, "controls_gears_hilo"},
        {ControlledParam::GearR, "controls_gear_r"},
        {ControlledParam::LightFogFront, "controls_light_fog_front"},
        {static_cast<ControlledParam>(99), "controls_99"},
    };
    for (const auto& c : cases) EXPECT_EQ(InputSetup::GetIdFor(c.param), c.id);
}

// The first screen took its captions in SetUp, so it is destroyed and built again once the port is
// gone. The Steer row then shows SteerLeft, the name of its first control.
TEST_F(BindingScreenTest, WithoutATranslatorEveryRowShowsItsControlsName) {
    game::PlayerMessages::ClearPort(&captions);
    engine::Object::DestroyImmediate(screen->gameObject());
    screen = InputSetup::CreateScreen(MakeCanvas()->transform());
    EXPECT_EQ(Row("ControlUI_ParkBrake")->controlledParamText->text(), "ParkBrake");
    EXPECT_EQ(Row("ControlUI_Steer")->controlledParamText->text(), "SteerLeft");
}

// The label shows the prompt while waiting and the axis name as soon as -0.85 is seen. The stored
// range runs from the rest value 0 to the furthest point -1, and an end below the start gives the
// Negative sign.
TEST_F(BindingScreenTest, StickPushedLeftIsANegativeHalfAxis) {
    ControlUI* steer = Row("ControlUI_Steer");
    screen->StartCheck(ControlledParam::SteerLeft, steer, steer->inputDoubleLText.get());
    Frame();
    EXPECT_TRUE(steer->isWaitingForInput);
    EXPECT_EQ(steer->inputDoubleLText->text(), "Full move or press");
    Next().Axis("axis1", -0.85f);
    Frame();
    EXPECT_EQ(steer->inputDoubleLText->text(), "axis1");
    Next().Axis("axis1", -1.0f);
    Frames(3);
    Next().Axis("axis1", 0.0f);
    Frames(5);
    EXPECT_FALSE(steer->isWaitingForInput);
    const game::InputData& b = steer->inputsData[0];
    EXPECT_EQ(b.name, "axis1");
    EXPECT_EQ(b.type, InputType::HalfAxis);
    EXPECT_EQ(b.axisSign, AxisSign::Negative);
    EXPECT_EQ(b.initValue, 0.0f);
    EXPECT_EQ(b.maxValue, -1.0f);
    EXPECT_EQ(b.controlledParam, ControlledParam::SteerLeft);
    // The other half is untouched: still the layout's own key.
    EXPECT_EQ(steer->inputsData[1].name, "genericKey");
    EXPECT_EQ(steer->inputsData[1].keyCode, static_cast<int>(KeyCode::D));
    // The live bar follows the recorded axis.
    Next().Axis("axis1", -0.5f);
    Frame();
    // The bar shows how much of the recorded range is covered: -0.5 on the way from 0 to -1 is
    // half of it.
    EXPECT_FLOAT_EQ(steer->sliderAxisDoubleL->value(), 0.5f);
}

TEST_F(BindingScreenTest, PedalRestingAtMinusOneIsAFullAxis) {
    // The rest position needs a frame of its own before Assign, so that the recording starts from
    // -1. Travelling from there to 1 covers the whole range, which makes it a FullAxis.
    Next().Axis("axis3", -1.0f);
    Frame();
    ControlUI* brake = Row("ControlUI_Brake");
    Assign(brake, ControlledParam::Brake);
    Frame();
    Next().Axis("axis3", 0.2f);
    Frame();
    Next().Axis("axis3", 1.0f);
    Frames(2);
    // The pedal is back at rest before the checks, so a maxValue of 1 shows that the peak is kept
    // and not the last reading.
    Next().Axis("axis3", -1.0f);
    Frames(5);
    const game::InputData& b = brake->inputsData[0];
    EXPECT_EQ(b.type, InputType::FullAxis);
    EXPECT_EQ(b.axisSign, AxisSign::Positive);
    EXPECT_EQ(b.initValue, -1.0f);
    EXPECT_EQ(b.maxValue, 1.0f);
}

TEST_F(BindingScreenTest, SmallMovesAreNotDetected) {
    ControlUI* clutch = Row("ControlUI_Clutch");
    Assign(clutch, ControlledParam::Clutch);
    // 0.7 is held for four frames and still leaves stage 0, while 0.81 is taken in a single frame:
    // the size of the move decides, not its length in time.
    Next().Axis("axis2", 0.7f);
    Frames(4);
    EXPECT_TRUE(clutch->isWaitingForInput);
    EXPECT_EQ(screen->checkingStage, 0);
    EXPECT_EQ(Label(clutch), "Full move or press");
    Next().Axis("axis2", 0.81f);
    Frame();
    EXPECT_EQ(screen->checkingStage, 1);
    EXPECT_EQ(Label(clutch), "axis2");
}

TEST_F(BindingScreenTest, RestingValuesSnapToTheNearestWholeValue) {
    const struct {
        float in, out;
    } cases[] = {{-0.9f, -1}, {0.15f, 0}, {-0.19f, 0},    {0.5f, 0.5f}, {0.85f, 1},
                 {1, 1},      {-1, -1},   {-0.8f, -0.8f}, {1.2f, 1.2f}};
    // Values close to -1, 0 or 1 snap and the others pass unchanged: -0.19 becomes 0, while -0.8
    // and 1.2 stay. The comparison is exact, so a snapped value must be the whole number itself.
    for (const auto& c : cases) EXPECT_EQ(ControlUI::Snap(c.in), c.out) << c.in;

    // A stick that rests at -0.9 is recorded from -1.
    Next().Axis("axis4", -0.9f);
    Frame();
    ControlUI* horn = Row("ControlUI_Horn");
    Assign(horn, ControlledParam::Horn);
    // 0.5 is less than the 0.7 that goes unnoticed in SmallMovesAreNotDetected, yet it counts here
    // because the move is measured from rest: -0.9 to 0.5 is 1.4. It stops short of 1, so the type
    // stays HalfAxis although the axis rests near -1.
    Next().Axis("axis4", 0.5f);
    Frames(3);
    Next().Axis("axis4", -0.9f);
    Frames(5);
    EXPECT_EQ(horn->inputsData[0].initValue, -1.0f);
    EXPECT_EQ(horn->inputsData[0].maxValue, 0.5f);
    EXPECT_EQ(horn->inputsData[0].type, InputType::HalfAxis);
}

TEST_F(BindingScreenTest, ButtonsWinOverTheirAxisAndKeysAreRecordedByCode) {
    ControlUI* gearUp = Row("ControlUI_GearUp");
    Assign(gearUp, ControlledParam::GearUp);
    Next().Button("button3", true);
    Frame();
    Next().Button("button3", false);
    Frames(4);
    game::InputData b = gearUp->inputsData[0];
    EXPECT_EQ(b.name, "button3");
    EXPECT_EQ(b.labelName, "button3");
    EXPECT_EQ(b.type, InputType::Button);
    EXPECT_EQ(b.initValue, 0.0f);
    EXPECT_EQ(b.maxValue, 0.0f);
    EXPECT_EQ(b.axisSign, AxisSign::Positive);

    ControlUI* map = Row("ControlUI_Map");
    Assign(map, ControlledParam::Map);
    // The mouse never binds: it is how the player pressed the assign button.
    Next().MouseButton(0, true);
    Frames(2);
    EXPECT_EQ(screen->checkingStage, 0);
    Next().MouseButton(0, false).KeyDown(KeyCode::G);
    Frame();
    Next().KeyUp(KeyCode::G);
    Frames(4);
    b = map->inputsData[0];
    // Keys go by the shared name genericKey, so keyCode is what tells them apart and labelName is
    // what the row shows.
    EXPECT_EQ(b.name, "genericKey");
    EXPECT_EQ(b.keyCode, static_cast<int>(KeyCode::G));
    EXPECT_EQ(b.labelName, "G");
    EXPECT_EQ(b.type, InputType::Key);
    EXPECT_EQ(b.maxValue, 0.0f);
    EXPECT_EQ(Label(map), "G");
}

TEST_F(BindingScreenTest, StartingAnotherRowLeavesTheFirstUnbound) {
    ControlUI* horn = Row("ControlUI_Horn");
    ControlUI* map = Row("ControlUI_Map");
    Assign(horn, ControlledParam::Horn);
    Frame();
    // Only one recording runs at a time. Starting the Map row ends the Horn row's without giving
    // back its former binding: it is left as a genericKey with keyCode 0 and the label None.
    Assign(map, ControlledParam::Map);
    EXPECT_FALSE(horn->isWaitingForInput);
    EXPECT_EQ(Label(horn), "None");
    EXPECT_EQ(horn->inputsData[0].name, "genericKey");
    EXPECT_EQ(horn->inputsData[0].keyCode, 0);
    EXPECT_EQ(horn->inputsData[0].type, InputType::Key);
    EXPECT_TRUE(map->isWaitingForInput);
    // Only the new row takes the next press.
    Next().KeyDown(KeyCode::K);
    Frames(5);
    EXPECT_EQ(map->inputsData[0].keyCode, static_cast<int>(KeyCode::K));
    EXPECT_EQ(horn->inputsData[0].keyCode, 0);
}

// Takes the way of a real press: the listener on the right half's button carries CamRight, and
// OnPointerDown both starts the recording and has the host told. The host must be set before the
// press, as it is told before any input is recorded.
TEST_F(BindingScreenTest, AssignButtonsStartTheirOwnControlAndShowTheApplyButton) {
    auto* host = engine::GameObject::Create("SettingsMenuControls")->AddComponent<TestHost>();
    screen->settingsMenuControls = host;
    ControlUI* cam = Row("ControlUI_CamHorizontal");
    auto* listener = cam->buttonAssignDoubleR->GetComponent<game::ControlUIButtonListener>();
    ASSERT_TRUE(listener);
    EXPECT_EQ(listener->controlledParam, ControlledParam::CamRight);
    engine::PointerEventData press;
    listener->OnPointerDown(press);
    EXPECT_TRUE(host->applyButtonShown);
    Next().Axis("axis4", 1.0f);
    Frame();
    Next().Axis("axis4", 0.0f);
    Frames(5);
    EXPECT_EQ(cam->inputsData[1].name, "axis4");  // the right half is the second binding
    EXPECT_EQ(cam->inputsData[1].controlledParam, ControlledParam::CamRight);
    EXPECT_EQ(cam->inputDoubleRText->text(), "axis4");
}

TEST_F(BindingScreenTest, BindingsAreStoredReloadedAndMergedByTheirControl) {
    ControlUI* gearUp = Row("ControlUI_GearUp");
    Assign(gearUp, ControlledParam::GearUp);
    Next().Button("button2", true);
    Frame();
    Next().Button("button2", false);
    Frames(5);
    // What the controls screen stores: every row's bindings, in any order.
    game::SaveInputData mapping;
    for (const auto& row : screen->controlUIS)
        mapping.inputData.insert(mapping.inputData.end(), row->inputsData.begin(), row->inputsData.end());
    ASSERT_EQ(mapping.inputData.size(), 47u);
    // The shuffle shows that the merge goes by controlledParam and not by position; the fixed seed
    // lets a failure be repeated.
    std::shuffle(mapping.inputData.begin(), mapping.inputData.end(), std::mt19937(7));
    settings->controls.controllerMode = game::ControllerMode::External;
    settings->controls.mapping = mapping;
    settings->controls.Save();

    // The next level reads it back.
    settings->controls = game::ControlsSettings{};
    settings->controls.Load();
    ASSERT_EQ(settings->controls.mapping.inputData.size(), 47u);
    game::InputManager* input = MakeInput();
    EXPECT_EQ(input->controlledInputs[game::InputManager::kGearUp].inputData[0].name, "button2");
    // Rows never recorded keep the level's layout.
    EXPECT_EQ(input->controlledInputs[game::InputManager::kThrottle].inputData[0].keyCode,
              static_cast<int>(KeyCode::W));
    Next().Button("button2", true).KeyDown(KeyCode::W);
    Frame();
    EXPECT_TRUE(input->gearUp);
    EXPECT_GT(input->throttleInput, 0.0f);
    // ... and the controller's trigger beside the key.
    Next().KeyUp(KeyCode::W).Axis("axis6", -1.0f);
    Frames(20);
    Next().Axis("axis6", 0.0f);
    Frames(2);
    // The trigger runs from -1 to 1, so a reading of 0 is half pressed: (0 + 1) / 2 = 0.5. W is up
    // by now, so the value comes from the trigger.
    EXPECT_FLOAT_EQ(input->throttleInput, 0.5f);
}

TEST_F(BindingScreenTest, ResetDeletesOnlyTheBindings) {
    engine::PlayerPrefs::SetString("PlayerProfile", "scrambled profile");
    engine::PlayerPrefs::SetString("HASH", "abc");
    settings->controls.controllerMode = game::ControllerMode::External;
    settings->controls.mapping.inputData.push_back(
        game::DefaultInputLayout::Button(ControlledParam::Horn, 4));
    settings->controls.Save();
    screen->ResetPP();
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerProfile"), "scrambled profile");
    EXPECT_EQ(engine::PlayerPrefs::GetString("HASH"), "abc");
    // Reads the stored record and not the live object, so it shows that ResetPP has also saved.
    // The controller mode must outlast the emptied list.
    game::ControlsSettings stored;
    ASSERT_TRUE(engine::FromJsonString(engine::PlayerPrefs::GetString("ControlsSettings"), stored));
    EXPECT_TRUE(stored.mapping.inputData.empty());
    EXPECT_EQ(stored.controllerMode, game::ControllerMode::External);

    // Without a live settings holder the stored record is edited in place.
    engine::Object::DestroyImmediate(settings->gameObject());
    game::ControlsSettings again = stored;
    again.mapping.inputData.push_back(game::DefaultInputLayout::Button(ControlledParam::Horn, 4));
    again.Save();
    screen->ResetPP();
    ASSERT_TRUE(engine::FromJsonString(engine::PlayerPrefs::GetString("ControlsSettings"), stored));
    EXPECT_TRUE(stored.mapping.inputData.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerProfile"), "scrambled profile");
}
