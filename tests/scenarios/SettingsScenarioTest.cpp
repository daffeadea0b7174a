// The settings screens as the player uses them from the main menu: each screen's changes are kept
// only by its apply button, which says "Settings has been saved.", and outlive a restart; leaving
// without applying drops them; the language and the graphics presets act at once.

#include <string>

#include "SettingsScenarioFixture.h"
#include "engine/data/JsonRecord.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/control/ControlUI.h"
#include "game/core/DevelopmentBuild.h"
#include "game/data/PlayerProfile.h"
#include "game/services/CloudSaveManager.h"
#include "game/services/CloudSavePanel.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CloudStorageManager.h"
#include "game/services/GiftCoupon.h"
#include "game/services/GiftCouponPanel.h"
#include "engine/input/Clipboard.h"
#include "game/services/PrivacyPanel.h"
#include "game/world/InWorldAdsManager.h"
#include "engine/platform/RewardedAds.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/settings/SettingsMenu.h"
#include "game/ui/settings/SettingsMenuAudio.h"
#include "game/ui/settings/SettingsMenuControls.h"
#include "game/ui/settings/SettingsMenuDev.h"
#include "game/ui/settings/SettingsMenuGameplay.h"
#include "game/ui/settings/SettingsMenuGraphics.h"
#include "game/ui/translator/GameLanguage.h"
#include "game/ui/translator/Traductor.h"

namespace {

using game::UISettings;

// The record as stored, read the way the next start reads it.
template <class R>
R Stored() {
    // Both checks are EXPECT because ASSERT returns from the function without a value, which a
    // function returning R cannot do. When the key is missing the test therefore goes on with a
    // record that was never filled, and later comparisons may fail as a consequence of this first
    // failure.
    R record;
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(R::kKey));
    EXPECT_TRUE(engine::FromJsonString(engine::PlayerPrefs::GetString(R::kKey), record, R::kKey));
    return record;
}

// Builds the object's name from the short one, so "audio" looks for "Tab_audio". The result is
// null when no such object is found, and callers hand it straight to Click, so a renamed tab shows
// up there and not here.
engine::Button* Tab(const char* name) {
    engine::GameObject* tab = engine::GameObject::Find(std::string("Tab_") + name);
    return tab ? tab->GetComponent<engine::Button>() : nullptr;
}

// An empty reference counts as hidden, so a false result does not prove that the object exists.
// Activity is asked of the whole hierarchy: a button that is itself active still counts as hidden
// while its screen is closed.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

}  // namespace

TEST_F(SettingsScenario, GameplayChangesAreKeptByApplyAndOutliveARestart) {
    UISettings* hub = OpenSettings();
    ASSERT_TRUE(hub->IsOpen());
    Click(Tab("gameplay"));
    auto* gameplay = hub->panels.gameplay.get();
    ASSERT_TRUE(gameplay->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Shown(gameplay->btnApplyGO)) << "nothing to apply yet";

    Pick(gameplay->distanceUnitDropdown.get(), 1);
    EXPECT_TRUE(Shown(gameplay->btnApplyGO));
    EXPECT_EQ(gameplay->distanceUnitDropdown->captionText()->text(),
              game::UIText("distance_unit_mi", "Miles (mi)"));
    // The slider's value is read back after the move and not worked out from 0.4, so the test does
    // not depend on the slider's range. The cast drops any fraction, which is the whole number the
    // label has to show and the record has to hold.
    SlideTo(gameplay->maxTrafficSlider.get(), 0.4f);
    const int traffic = static_cast<int>(gameplay->maxTrafficSlider->value());
    EXPECT_GT(traffic, 0);
    EXPECT_EQ(gameplay->maxTrafficText->text(), std::to_string(traffic));
    // Nothing is stored before the apply.
    EXPECT_EQ(Stored<game::GameplaySettings>().distanceUnit, game::DistanceUnit::Kilometers);

    ClickApply(gameplay);
    ExpectSavedAndClose();
    EXPECT_FALSE(Shown(gameplay->btnApplyGO));
    EXPECT_EQ(Stored<game::GameplaySettings>().distanceUnit, game::DistanceUnit::Miles);
    EXPECT_EQ(Stored<game::GameplaySettings>().maxTraffic, traffic);

    // The held settings are checked before the settings screen is opened again, which shows that
    // the start loads them and not the screen. The hub and the gameplay screen are fetched anew
    // afterwards, because the old pointers belong to the run before the restart.
    Restart();
    EXPECT_EQ(Held().gameplay.distanceUnit, game::DistanceUnit::Miles);
    EXPECT_EQ(Held().gameplay.maxTraffic, traffic);
    hub = OpenSettings();
    Click(Tab("gameplay"));
    gameplay = hub->panels.gameplay.get();
    EXPECT_EQ(gameplay->distanceUnitDropdown->value(), 1);
    EXPECT_EQ(static_cast<int>(gameplay->maxTrafficSlider->value()), traffic);
    EXPECT_EQ(gameplay->maxTrafficText->text(), std::to_string(traffic));
}

TEST_F(SettingsScenario, LeavingAScreenWithoutApplyingDropsItsChanges) {
    UISettings* hub = OpenSettings();
    Click(Tab("gameplay"));
    auto* gameplay = hub->panels.gameplay.get();
    const int stored = Held().gameplay.maxTraffic;
    // Moves towards whichever end is far from the stored limit: a stored 10 slides to 0.9, a
    // stored 20 to 0.1. The assertion below makes sure the value really changed, since otherwise
    // there would be nothing to drop and the rest would pass for no reason.
    SlideTo(gameplay->maxTrafficSlider.get(), stored > 15 ? 0.1f : 0.9f);
    ASSERT_NE(static_cast<int>(gameplay->maxTrafficSlider->value()), stored);
    EXPECT_TRUE(Shown(gameplay->btnApplyGO));

    // Going to another tab and back is the first way of leaving. The slider, its label and the
    // apply button are checked separately, because a screen could reset the value and still show
    // the old number or a button with nothing to apply.
    Click(Tab("audio"));
    Click(Tab("gameplay"));
    EXPECT_EQ(static_cast<int>(gameplay->maxTrafficSlider->value()), stored);
    EXPECT_EQ(gameplay->maxTrafficText->text(), std::to_string(stored));
    EXPECT_FALSE(Shown(gameplay->btnApplyGO));

    // Closing the whole screen drops them too.
    SlideTo(gameplay->maxTrafficSlider.get(), stored > 15 ? 0.1f : 0.9f);
    hub->Close();
    EXPECT_FALSE(hub->IsOpen());
    EXPECT_EQ(Stored<game::GameplaySettings>().maxTraffic, stored);
    hub = OpenSettings();
    // Read without clicking the gameplay tab, so the reset has to be done by the time the hub is
    // open again and cannot wait for the player to visit that screen.
    EXPECT_EQ(static_cast<int>(hub->panels.gameplay->maxTrafficSlider->value()), stored);
}

TEST_F(SettingsScenario, TheLanguageMenuSwitchesEveryLabelAtOnceWithoutApply) {
    game::Traductor* translator = game::Traductor::Instance();
    // A copy of the text, taken before the switch, because currentLang is replaced by the Polish
    // pack further down. It is compared with the Polish word later to prove that the tab's label
    // had something to change to.
    const std::string englishGameplay = translator->currentLang->gameplay;
    UISettings* hub = OpenSettings();
    Click(Tab("gameplay"));
    auto* gameplay = hub->panels.gameplay.get();
    // Polski, in the menu's order of the languages' own names.
    EXPECT_EQ(gameplay->languageDropdown->options().at(5).text, "Polski");
    Pick(gameplay->languageDropdown.get(), 5);

    // The choice has to land in three places: the running translator, its own "language"
    // preference and the gameplay record. Checking only one would miss the others drifting apart.
    EXPECT_EQ(translator->currentCode(), "pol");
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "pol");
    EXPECT_EQ(Stored<game::GameplaySettings>().language, game::Languages::Polaco);
    EXPECT_FALSE(Shown(gameplay->btnApplyGO)) << "the language needs no apply";
    EXPECT_FALSE(game::Modal::Instance()->IsShown());
    const auto& polish = *translator->currentLang;
    // If the Polish texts were equal to the built-in English ones, the label checks below would
    // pass without any translation, so the test stops here in that case.
    ASSERT_NE(polish.distance_unit_km, game::GameLanguage::BuiltInEnglish()->distance_unit_km)
        << "the Polish pack is shipped";
    // The open list and the caption of the closed dropdown are separate texts, and both must be
    // rewritten. Entry 0 is the selected one because this test never picks another unit.
    EXPECT_EQ(gameplay->distanceUnitDropdown->options().at(0).text, polish.distance_unit_km);
    EXPECT_EQ(gameplay->distanceUnitDropdown->captionText()->text(), polish.distance_unit_km);
    // The tab and the frame's title follow without being opened again.
    ASSERT_NE(polish.gameplay, englishGameplay);
    EXPECT_EQ(Tab("gameplay")->GetComponentInChildren<engine::Text>()->text(), polish.gameplay);
    // Searched from the hub downwards, so that a "Title" belonging to some other window cannot be
    // taken for this one.
    engine::Transform* title = hub->transform()->FindDeep("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text(), polish.settings);

    Restart();
    EXPECT_EQ(game::Traductor::Instance()->currentCode(), "pol");
}

TEST_F(SettingsScenario, AudioVolumesAreKeptByApplyAndOutliveARestart) {
    UISettings* hub = OpenSettings();
    auto* audio = hub->panels.audio.get();
    ASSERT_TRUE(audio->gameObject()->activeInHierarchy()) << "the audio screen is the first one";
    SlideTo(audio->musicVolume.get(), 0.5f);
    const float music = audio->musicVolume->value();
    // Half way along, this slider holds a number below -1, so its scale is not 0 to 1. The exact
    // value is kept in a variable and compared later, which leaves the range free to change as
    // long as the middle stays below -1.
    EXPECT_LT(music, -1.0f);
    ClickApply(audio);
    ExpectSavedAndClose();
    // Compared as floats with a small tolerance, since the value has been through JSON text and
    // back.
    EXPECT_FLOAT_EQ(Stored<game::AudioSettings>().musicVolume, music);

    Restart();
    hub = OpenSettings();
    EXPECT_FLOAT_EQ(hub->panels.audio->musicVolume->value(), music);
    EXPECT_EQ(hub->panels.audio->mainVolume->value(), Held().audios.mainVolume);
}

TEST_F(SettingsScenario, TheHighPresetStoresTheGraphicsAndTheTrafficLimitAtOnce) {
    // Starts from the lowest preset so that the high one has something to change, and saves both
    // records first, since the preset is expected to write into the graphics and the gameplay
    // record alike.
    Held().graphics.UseVeryLowSettings();
    Held().graphics.Save();
    Held().gameplay.Save();
    UISettings* hub = OpenSettings();
    Click(Tab("graphics"));
    auto* graphics = hub->panels.graphics.get();
    engine::GameObject* high = engine::GameObject::Find("Preset_high");
    ASSERT_NE(high, nullptr);
    Click(high->GetComponent<engine::Button>());

    // Read straight after the click, with no apply in between, so these values can only come from
    // the preset itself. The dropdown is checked as well, because the open screen has to follow
    // what was stored behind it.
    const auto stored = Stored<game::GraphicSettings>();
    EXPECT_EQ(stored.resolutionDPI, 3);
    EXPECT_EQ(stored.fpsLimiter, 4);
    EXPECT_EQ(stored.shadowMode, game::ShadowMode::Realtime);
    EXPECT_EQ(Stored<game::GameplaySettings>().maxTraffic, 10);
    EXPECT_EQ(graphics->resolutionDPIDropdown->value(), 3);
    EXPECT_TRUE(Shown(graphics->shadowDistanceGO)) << "real-time shadows show their rows";
    EXPECT_FALSE(game::Modal::Instance()->IsShown()) << "a preset needs no confirmation";

    // Closed without applying: the preset stays.
    hub->Close();
    Restart();
    EXPECT_EQ(Held().graphics.resolutionDPI, 3);
    EXPECT_EQ(Held().gameplay.maxTraffic, 10);
}

TEST_F(SettingsScenario, TheRenderScalePreviewIsWhatTheSavedSettingApplies) {
    Held().graphics.UseHighSettings();
    Held().graphics.Save();
    UISettings* hub = OpenSettings();
    Click(Tab("graphics"));
    auto* graphics = hub->panels.graphics.get();
    // The entry and the live scale are noted before anything is picked. They are what leaving
    // without applying must bring back: the entry in the stored record, the scale in the renderer.
    const int shownEntry = graphics->resolutionDPIDropdown->value();
    const float shownScale = engine::QualitySettings::renderScale();

    Pick(graphics->resolutionDPIDropdown.get(), 5);  // Very Low
    // Picking the entry alone already changes the live render scale to number 5 of the table. The
    // value is kept so that the same number can be expected after the apply and again after the
    // restart.
    const float preview = engine::QualitySettings::renderScale();
    EXPECT_FLOAT_EQ(preview, game::GraphicSettings::kRenderScales[5]);
    EXPECT_TRUE(Shown(graphics->btnApplyGO));

    // Leaving without applying puts the scale back.
    Click(Tab("audio"));
    EXPECT_FLOAT_EQ(engine::QualitySettings::renderScale(), shownScale);
    EXPECT_EQ(Stored<game::GraphicSettings>().resolutionDPI, shownEntry);

    Click(Tab("graphics"));
    // Picked a second time because leaving the screen dropped the first choice. This time it goes
    // through the apply button, together with a shadow mode that has no use for the resolution and
    // distance rows.
    Pick(graphics->resolutionDPIDropdown.get(), 5);
    Pick(graphics->shadowModeDropdown.get(), 2);  // Fake
    EXPECT_FALSE(Shown(graphics->shadowResolutionGO));
    EXPECT_FALSE(Shown(graphics->shadowDistanceGO));
    ClickApply(graphics);
    ExpectSavedAndClose();
    EXPECT_FLOAT_EQ(engine::QualitySettings::renderScale(), preview) << "the preview is what is applied";
    EXPECT_EQ(Stored<game::GraphicSettings>().resolutionDPI, 5);
    EXPECT_EQ(Stored<game::GraphicSettings>().shadowMode, game::ShadowMode::Proyector);

    Restart();
    // Asked before the settings are opened, so the scale must have been set by the start itself
    // and not by the graphics screen's preview.
    EXPECT_FLOAT_EQ(engine::QualitySettings::renderScale(), preview);
    hub = OpenSettings();
    Click(Tab("graphics"));
    EXPECT_EQ(hub->panels.graphics->resolutionDPIDropdown->value(), 5);
    EXPECT_FALSE(Shown(hub->panels.graphics->shadowDistanceGO));
}

TEST_F(SettingsScenario, ControlsAndBindingsAreKeptByApplyAndShownOnTheirRows) {
    // A binding stored by an earlier apply: the horn on the H key.
    game::ControlsSettings earlier = Held().controls;
    game::InputData horn;
    horn.name = "genericKey";
    horn.labelName = "H";
    horn.controlledParam = game::ControlledParam::Horn;
    horn.type = game::InputType::Key;
    earlier.mapping.inputData = {horn};
    earlier.gearboxMode = game::GearboxMode::H;
    // The record has to be in place before the settings open, because the rows and dropdowns are
    // expected to show it. Its mapping holds the horn as its only binding, which makes the larger
    // count after the apply meaningful.
    Held().controls = earlier;
    Held().controls.Save();

    UISettings* hub = OpenSettings();
    Click(Tab("controls"));
    auto* controls = hub->panels.controls.get();
    // The gate has no entry: it shows as sequential.
    EXPECT_EQ(controls->gearboxMode->value(), 1);
    engine::GameObject* hornRow = engine::GameObject::Find("ControlUI_Horn");
    ASSERT_NE(hornRow, nullptr);
    EXPECT_EQ(hornRow->GetComponent<game::ControlUI>()->inputText->text(), "H");
    // The dropdown shows sequential while the record still says H. That difference alone must not
    // count as a change by the player, so there is nothing to apply yet.
    EXPECT_FALSE(Shown(controls->btnApplyGO));
    // The steering curve's choices, as the player reads them.
    std::vector<std::string> curves;
    for (const auto& option : controls->steeringCurve->options()) curves.push_back(option.text);
    EXPECT_EQ(curves, (std::vector<std::string>{"Linear", "Logarithmic"}));

    Pick(controls->gearboxMode.get(), 0);
    Click(controls->useSteeringSmooth.get());
    EXPECT_TRUE(Shown(controls->btnApplyGO));
    // The toggle is read after the click instead of expecting a fixed state, so the test holds
    // whether smoothing was on or off to begin with.
    const bool smooth = controls->useSteeringSmooth->isOn();
    ClickApply(controls);
    ExpectSavedAndClose();

    const auto stored = Stored<game::ControlsSettings>();
    EXPECT_EQ(stored.gearboxMode, game::GearboxMode::Auto);
    EXPECT_EQ(stored.useSteeringSmooth, smooth);
    // One binding per row entry, the horn's among them.
    size_t entries = 0;
    // Inactive rows are counted too, hence the true. The apply collects the entries of the rows
    // into one list: two rows with 2 and 1 entries would store 3 bindings, where the record held
    // one before.
    for (game::ControlUI* row : engine::FindObjectsOfType<game::ControlUI>(true))
        entries += row->inputsData.size();
    EXPECT_EQ(stored.mapping.inputData.size(), entries);
    bool hornKept = false;
    for (const game::InputData& b : stored.mapping.inputData)
        hornKept = hornKept || (b.controlledParam == game::ControlledParam::Horn && b.labelName == "H");
    EXPECT_TRUE(hornKept);

    Restart();
    EXPECT_EQ(Held().controls.gearboxMode, game::GearboxMode::Auto);
    EXPECT_EQ(Held().controls.useSteeringSmooth, smooth);
}

TEST_F(SettingsScenario, TheBindingListScrollsByWheelAndByItsScrollbar) {
    UISettings* hub = OpenSettings();
    Click(Tab("controls"));
    engine::ScrollRect* list = hub->panels.controls->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    engine::Scrollbar* bar = list->verticalScrollbar();
    ASSERT_NE(bar, nullptr);
    Frames(2);
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy()) << "the binding rows overflow the view";
    // The handle's size is the share of the list that is in view, so less than 0.5 means the rows
    // are more than twice as tall as the view. That leaves enough way to travel for the movements
    // below.
    EXPECT_LT(bar->size(), 0.5f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f, 1e-3f) << "the list opens at its top";

    engine::EventSystem* es = engine::EventSystem::current();
    const float top = list->content()->anchoredPosition().y;
    // A negative wheel step scrolls down. The content itself moves up by that, so its y grows,
    // while the normalized position and the scrollbar's value fall from 1 at the top towards 0 at
    // the bottom.
    es->InjectScroll(-1, ScreenPoint(list), {0, -3});
    Frames(3);
    EXPECT_GT(list->content()->anchoredPosition().y, top + 50) << "the wheel scrolls down";
    EXPECT_LT(bar->value(), 1.0f) << "the scrollbar follows";

    // The handle dragged to the bottom shows the last rows.
    const engine::Vector2 grip = ScreenPoint(bar->handleRect());
    // Press, moves and release are each given a frame of their own so that the event system sees
    // them as separate steps. Screen y counts upwards, so taking 300 and then 900 away drags down;
    // the last move goes well beyond the end, and the value must stop at 0.
    es->InjectPointer(-1, grip, engine::TouchPhase::Began);
    Frames(1);
    es->InjectPointer(-1, {grip.x, grip.y - 300}, engine::TouchPhase::Moved);
    Frames(1);
    es->InjectPointer(-1, {grip.x, grip.y - 900}, engine::TouchPhase::Moved);
    Frames(1);
    es->InjectPointer(-1, {grip.x, grip.y - 900}, engine::TouchPhase::Ended);
    Frames(2);
    EXPECT_NEAR(bar->value(), 0.0f, 1e-3f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.0f, 0.01f);

    // Dragging the rows themselves scrolls back up.
    const float bottom = list->content()->anchoredPosition().y;
    const engine::Vector2 middle = ScreenPoint(list, {0.3f, 0.5f});
    es->InjectPointer(-1, middle, engine::TouchPhase::Began);
    Frames(1);
    // Six steps of 30 make 180, the place where the pointer is then released. The check asks for a
    // movement of more than 100 and not for the full distance, so it does not depend on exactly
    // how much of the drag the list follows.
    for (int step = 1; step <= 6; ++step) {
        es->InjectPointer(-1, {middle.x, middle.y - step * 30.0f}, engine::TouchPhase::Moved);
        Frames(1);
    }
    es->InjectPointer(-1, {middle.x, middle.y - 180}, engine::TouchPhase::Ended);
    Frames(2);
    EXPECT_LT(list->content()->anchoredPosition().y, bottom - 100);
}

TEST_F(SettingsScenario, TheDeveloperScreenIsOnlyForTheDeveloperInADevelopmentBuild) {
    // The name is already the right one here, so the build is the only reason left for hiding the
    // button. The test then allows the build, and at the end takes the name away again, which
    // tries each condition on its own.
    game::PlayerManager::Existing()->profile->displayName = UISettings::kDeveloperDisplayName;
    game::DevelopmentBuild::OverrideForTests(false);
    UISettings* hub = OpenSettings();
    EXPECT_FALSE(hub->btnDevelopment && hub->btnDevelopment->activeInHierarchy())
        << "never in a release build";
    hub->Close();
    // The hub is destroyed and a frame passes, so that the next OpenSettings cannot reuse a screen
    // set up while the build counted as a release. The old pointer must not be used after this.
    engine::Object::Destroy(hub->gameObject());
    Frames(1);

    game::DevelopmentBuild::OverrideForTests(true);
    hub = OpenSettings();
    ASSERT_TRUE(hub->btnDevelopment && hub->btnDevelopment->activeInHierarchy());
    Click(hub->btnDevelopment->GetComponent<engine::Button>());
    auto* dev = hub->panels.dev.get();
    ASSERT_TRUE(dev->gameObject()->activeInHierarchy());
    // Letters and an empty field take the defaults.
    dev->daySpeed->SetText("fast");
    dev->garbageCollectorTime->SetText("");
    dev->dayStartHour->SetText("7");
    ClickApply(dev);
    ExpectSavedAndClose();
    const auto stored = Stored<game::DevSettings>();
    // "fast" is no number and becomes 1, the empty field becomes 10, and the valid "7" is kept as
    // typed. One bad field does not spoil the others.
    EXPECT_FLOAT_EQ(stored.daySpeed, 1.0f);
    EXPECT_EQ(stored.garbageCollectorTime, 10);
    EXPECT_EQ(stored.dayStartHour, 7);

    // A licence tool tops the experience up to the licence.
    game::PlayerProfile& profile = *game::PlayerManager::Existing()->profile;
    // Without a licence B there is nothing to compare with, so the step is left out. Experience
    // starts from 0, which means the tool has to add the licence's whole requirement; the box it
    // leaves open is closed before going on.
    if (const game::LicenseSpecs* b = dev->licenseB.get()) {
        profile.xp = 0;
        dev->OnButtonObtainLicenseB();
        EXPECT_EQ(profile.xp, b->requieredPoints);
        CloseBox();
    }
    hub->Close();
    game::PlayerManager::Existing()->profile->displayName = "Driver";
    // The same hub is opened again this time, not a new one, so the name has to be checked on
    // opening. The developer screen was the last one shown and must not come back with it.
    hub->Open();
    EXPECT_FALSE(hub->btnDevelopment->activeInHierarchy()) << "another profile name";
    EXPECT_FALSE(dev->gameObject()->activeInHierarchy());
    // The override is set through a static call and would outlast this test, so it is cleared for
    // those that follow.
    game::DevelopmentBuild::OverrideForTests(std::nullopt);
}

TEST_F(SettingsScenario, TheLevelsSettingsFrameOpensASectionAndGoesBack) {
    game::SettingsMenu* menu = game::SettingsMenu::Show();
    if (engine::EventSystem* es = engine::EventSystem::current()) es->SetInputSource(nullptr);
    Frames(2);
    ASSERT_TRUE(menu->IsOpen());
    ASSERT_TRUE(Shown(menu->panelSettingsMainMenu));
    engine::GameObject* section = engine::GameObject::Find("Section_graphics");
    ASSERT_NE(section, nullptr);
    Click(section->GetComponent<engine::Button>());
    EXPECT_TRUE(Shown(menu->panelGraphics));
    EXPECT_FALSE(Shown(menu->panelSettingsMainMenu));
    // One button serves both levels. From a section it leads back to the list, and from the list
    // it closes the menu, which is why the same pointer is clicked twice with different results.
    engine::GameObject* back = engine::GameObject::Find("ButtonBack");
    Click(back->GetComponent<engine::Button>());
    EXPECT_FALSE(Shown(menu->panelGraphics));
    EXPECT_TRUE(Shown(menu->panelSettingsMainMenu));
    Click(back->GetComponent<engine::Button>());
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(SettingsScenario, TheSettingsOpenTheCloudSaveScreenWhichSavesToTheDataFolder) {
    UISettings* hub = OpenSettings();
    ASSERT_TRUE(hub->btnCloudSave);
    // The label is compared with the translator's own text and not with a fixed word, so the check
    // holds in whichever language the run uses.
    EXPECT_EQ(hub->btnCloudSave->GetComponentInChildren<engine::Text>(true)->text(),
              game::Traductor::Instance()->Translate("cloud_save"));
    Click(hub->btnCloudSave->GetComponent<engine::Button>());
    game::CloudSavePanel* cloud = engine::FindObjectOfType<game::CloudSavePanel>(true);
    ASSERT_NE(cloud, nullptr);
    ASSERT_TRUE(cloud->IsOpen());
    EXPECT_TRUE(hub->IsOpen()) << "it lies over the settings";
    Click(cloud->saveButton.get());
    ASSERT_TRUE(game::Modal::Existing() && game::Modal::Existing()->IsShown());
    Click(game::Modal::Existing()->Buttons().back());  // yes
    // Saving is given 30 frames to finish before its message and its folder are looked for.
    Frames(30);
    EXPECT_EQ(game::CloudSaveManager::Instance()->lastMessage(), "Game saved!");
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "saved_games")) << "the local store in the data folder";
    // A box may still be open after the save. It is answered first so that Back, below, meets the
    // cloud screen and not the box.
    if (game::Modal::Existing() && game::Modal::Existing()->IsShown()) Click(game::Modal::Existing()->Buttons().back());
    // Back closes the cloud screen first, then the settings.
    game::MenuHooks::Get().closeOverlay();
    EXPECT_FALSE(cloud->IsOpen());
    EXPECT_TRUE(hub->IsOpen());

    // The maps' object store of the run: without an address, a folder in the data folder.
    const game::CloudStorageManager* storage = game::CloudStorageManager::Existing();
    ASSERT_NE(storage, nullptr);
    ASSERT_NE(storage->Store(), nullptr) << "made by the boot";
    EXPECT_EQ(storage->StorageClient(), nullptr);
    // The store's root lies one level below the named folder, so it is the parent of the root that
    // is compared.
    EXPECT_EQ(std::filesystem::path(storage->FolderStore()->root()).parent_path(),
              dir / "data" / game::CloudStorageManager::kFolderName);
}

// The first start's choices are changed in the settings: every change reaches the ad service, the
// in-world ads and the statistics at once, and Back leaves the choices as they were.
TEST_F(SettingsScenario, ThePrivacyChoicesChangeFromTheSettingsAndReachTheAdsAndTheStatistics) {
    UISettings* hub = OpenSettings();
    ASSERT_TRUE(hub->btnPrivacy && hub->btnPrivacy->activeInHierarchy());
    EXPECT_EQ(hub->btnPrivacy->GetComponentInChildren<engine::Text>(true)->text(),
              game::Traductor::Instance()->Translate("privacy"));
    game::PrivacyPanel* privacy = game::PrivacyPanel::Existing();
    ASSERT_NE(privacy, nullptr);
    EXPECT_FALSE(privacy->IsOpen()) << "accepted on an earlier run";
    // Both consents are off at the start, so the first change to on is a real one and the services
    // cannot pass by having been on already.
    EXPECT_FALSE(engine::RewardedAds::personalizedAds());
    game::AnalyticsManager* analytics = game::AnalyticsManager::Existing();
    ASSERT_NE(analytics, nullptr);
    EXPECT_FALSE(analytics->collecting());

    // A click flips a toggle, so each one is clicked only if it differs from what is wanted: an
    // ads toggle that is on stays untouched when ads are asked for. A failed ASSERT in here leaves
    // only the lambda, and the test goes on after the call.
    const auto change = [&](bool ads, bool statistics) {
        Click(hub->btnPrivacy->GetComponent<engine::Button>());
        ASSERT_TRUE(privacy->IsOpen());
        if (privacy->adsToggle->isOn() != ads) Click(privacy->adsToggle.get());
        if (privacy->analyticsToggle->isOn() != statistics) Click(privacy->analyticsToggle.get());
        Click(privacy->acceptButton.get());
        EXPECT_FALSE(privacy->IsOpen());
    };
    change(true, true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_allow_ads_personalized"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_allow_analytics"), 1);
    EXPECT_TRUE(engine::RewardedAds::personalizedAds()) << "the ad service hears the change";
    ASSERT_NE(game::InWorldAdsManager::Instance(), nullptr);
    EXPECT_TRUE(game::InWorldAdsManager::Instance()->consent());
    EXPECT_TRUE(analytics->collecting());

    // Opened again it shows the stored choices; Back keeps them.
    Click(hub->btnPrivacy->GetComponent<engine::Button>());
    ASSERT_TRUE(privacy->IsOpen());
    EXPECT_TRUE(privacy->adsToggle->isOn());
    EXPECT_TRUE(privacy->analyticsToggle->isOn());
    // The toggle is flipped on the panel but never accepted. The preference must still be 1 and
    // the ad service still personalized after Back, which shows that neither listens to the toggle
    // directly.
    Click(privacy->adsToggle.get());
    ASSERT_TRUE(game::MenuHooks::Get().closeOverlay());
    EXPECT_FALSE(privacy->IsOpen());
    EXPECT_TRUE(hub->IsOpen()) << "Back closed only the privacy panel";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_allow_ads_personalized"), 1);
    EXPECT_TRUE(engine::RewardedAds::personalizedAds());

    change(false, false);
    EXPECT_FALSE(engine::RewardedAds::personalizedAds());
    EXPECT_FALSE(game::InWorldAdsManager::Instance()->consent());
    EXPECT_FALSE(analytics->collecting()) << "statistics stop with the consent";
    Restart();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_allow_analytics"), 0);
    ASSERT_NE(game::PrivacyPanel::Existing(), nullptr);
    // Refusing both choices is not the same as not having accepted the terms: the stored 0 must
    // not make the panel ask again at the next start.
    EXPECT_FALSE(game::PrivacyPanel::Existing()->IsOpen()) << "the terms stay accepted";
}

// Support publishes a refund for the id the player copied from the coupon screen: the check grants
// it once, and the screen shows the id only while asked to.
TEST_F(SettingsScenario, TheCouponScreenShowsTheIdAndGrantsThisDevicesCouponOnce) {
    UISettings* hub = OpenSettings();
    ASSERT_TRUE(hub->btnCoupons && hub->btnCoupons->activeInHierarchy());
    Click(hub->btnCoupons->GetComponent<engine::Button>());
    game::GiftCouponPanel* coupons = game::GiftCouponPanel::Existing();
    ASSERT_NE(coupons, nullptr);
    ASSERT_TRUE(coupons->IsOpen());
    EXPECT_EQ(coupons->uniqueId->text(), "") << "hidden until asked for";
    EXPECT_FALSE(coupons->btnCopy->gameObject()->activeSelf());
    Click(coupons->btnShowHide.get());
    // The id is taken from the coupon object and not from the label, so the label and the
    // clipboard can both be measured against it.
    const std::string id = coupons->coupon.deviceId;
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(coupons->uniqueId->text(), id);
    EXPECT_EQ(coupons->showHide->text(), "Hide");
    Click(coupons->btnCopy.get());
    EXPECT_EQ(engine::Clipboard::GetText(), id);
    game::Modal* box = game::Modal::Existing();
    ASSERT_TRUE(box && box->IsShown());
    EXPECT_EQ(box->lastText, "Copied to clipboard.");
    Click(box->Buttons().back());

    game::PlayerManager* player = game::PlayerManager::Existing();
    const int money = player->profile->money;
    // The coupon list is static and would be seen by later tests. Clearing it in a destructor
    // covers the early return of a failed ASSERT as well as the normal end.
    struct ClearList {
        ~ClearList() { game::GiftCoupon::coupons.reset(); }
    } clearList;
    // Entries are parted by semicolons, and each joins a device id, a coupon name and an amount
    // with underscores. The first belongs to another device, so the check must give 2500 and not
    // 3400.
    game::GiftCoupon::coupons = "someone-else_c1_900;" + id + "_refund7_2500";
    // The list stays the same for both presses. The first grants the coupon and the second must
    // find it used: a player with 1000 ends at 3500, not at 6000.
    for (const char* expected : {"Added Money: 2500.", "You don't have any coupon available."}) {
        Click(coupons->btnCheck.get());
        ASSERT_TRUE(box->IsShown());
        EXPECT_EQ(box->lastText, expected);
        Click(box->Buttons().back());
    }
    EXPECT_EQ(player->profile->money, money + 2500) << "granted once";
    // Back closes the coupon screen before the settings, and the id is hidden again.
    ASSERT_TRUE(game::MenuHooks::Get().closeOverlay());
    EXPECT_FALSE(coupons->IsOpen());
    EXPECT_TRUE(hub->IsOpen());
    EXPECT_EQ(coupons->uniqueId->text(), "");
    Restart();
    // The player manager is fetched again after the restart, so this amount comes from the saved
    // profile and not from the object that received the grant.
    EXPECT_EQ(game::PlayerManager::Existing()->profile->money, money + 2500) << "the grant was saved";
}
