/*
 * Runs the developer screen: fields for timing and weather, a device report, and a grid of tools
 * that act at once. The fields follow a load, edit and apply cycle on the record in Holder().dev,
 * with text turned into numbers on apply. The profile tools work on the player's live profile,
 * reached through one checked helper, and then mostly report the new state in a message box. Tools
 * that edit the profile's fields or lists directly save it themselves, while money and XP go
 * through the player manager's own methods.
 */
#include "game/ui/settings/SettingsMenuDev.h"

#include <charconv>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/data/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIStyle.h"
#include "game/core/PlayerManager.h"
#include "game/core/Settings.h"
#include "game/data/GameOptions.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/trailer/NewTrailerRecord.h"
#include "game/truck/NewTruckRecord.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/settings/SettingsLayout.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

// The button labels in Create spell out these four amounts by hand, so a change here needs the
// same change there.
constexpr int kAddedMoney = 100000;
constexpr int kRemovedMoney = 50000;
constexpr int kAddedXp = 5000;
constexpr int kRemovedXp = 2500;

// The whole field as a number, else the fallback (a field with letters, or empty).
template <class T>
T Parsed(const engine::Ref<engine::InputField>& field, T fallback) {
    // T follows the fallback's type: 1.0f parses a float, 10 an int. An int field reading "12.5"
    // stops at the point, before the end of the text, and so yields the fallback instead of 12.
    if (!field) return fallback;
    const std::string& text = field->text();
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // All three tests matter: no parse or range error, nothing left over after the number, and
    // some text to begin with.
    return ec == std::errc() && ptr == end && !text.empty() ? value : fallback;
}

// The shortest form of the six decimals that std::to_string writes: 1.5 comes as "1.500000" and
// ends as "1.5", while 2 comes as "2.000000", shrinks to "2." and ends as "2".
std::string Number(float value) {
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point is removed only after the zeros. It also stops the loop above, so that 100 does
    // not lose the zeros of its whole part.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Null if either the manager or its profile is missing, so a caller that tests this one pointer
// may use the profile without a second test.
PlayerManager* Player() {
    PlayerManager* player = PlayerManager::Existing();
    if (!player || !player->profile) {
        engine::Log::Warning("[SettingsMenuDev] No player profile: the tool does nothing.");
        return nullptr;
    }
    return player;
}

}  // namespace

// Builds the rows from top to bottom, wires the tools and the apply button through one helper, and
// leaves the panel inactive.
SettingsMenuDev* SettingsMenuDev::Create(engine::Transform* parent) {
    using L = SettingsLayout;
    L::Panel p = L::BuildPanel(parent, "PanelDev");
    auto* dev = p.root->AddComponent<SettingsMenuDev>();
    dev->btnApplyGO = p.apply->gameObject();
    const engine::Ref<SettingsMenuDev> self = dev;
    // Turns a method without arguments into a click handler. The inner lambda copies both the Ref
    // and the method pointer, because it outlives this function; the Ref is tested at each click.
    const auto call = [self](void (SettingsMenuDev::*action)()) {
        return [self, action] {
            if (SettingsMenuDev* s = self.get()) (s->*action)();
        };
    };
    L::Heading(p.rows, "", "Day, weather and timing");
    dev->dayStartHour = L::FieldRow(p.rows, "Day start hour");
    dev->daySpeed = L::FieldRow(p.rows, "Day speed");
    dev->weatherType = L::DropdownRow(p.rows, "", "Weather");
    dev->fixedTimeStamp = L::FieldRow(p.rows, "Fixed time step");
    dev->garbageCollectorTime = L::FieldRow(p.rows, "Memory collection every (s)");

    L::Heading(p.rows, "", "Device");
    engine::GameObject* report = engine::DefaultControls::CreateUIObject("SystemInfo", p.rows, {600, 170});
    auto* element = report->AddComponent<engine::LayoutElement>();
    // Minimum and preferred height are the same, so the layout keeps room for the six lines of the
    // report even when the list is crowded.
    element->SetPreferredHeight(170);
    element->SetMinHeight(170);
    engine::Text* info = UICanvas::Label(report->transform(), "", 19, engine::UIStyle::Default().text);
    info->SetAlignment(engine::TextAnchor::UpperLeft);
    // The text stretches with the report's box and stays a little smaller than it, which leaves a
    // margin.
    static_cast<engine::RectTransform*>(info->transform())->SetRect({0, 0}, {1, 1}, {0, 0}, {-24, -12});
    dev->systemInfo = info;

    // A new tool needs just an entry here: the grid's size and the wiring follow from the array,
    // and its order is the order of the buttons.
    const std::pair<const char*, void (SettingsMenuDev::*)()> tools[] = {
        {"Play level in debug", &SettingsMenuDev::OnButtonPlayDebug},
        {"Add $100,000", &SettingsMenuDev::OnButtonAddMoney},
        {"Remove $50,000", &SettingsMenuDev::OnButtonRemoveMoney},
        {"Reset money", &SettingsMenuDev::OnButtonResetMoney},
        {"Add 5,000 XP", &SettingsMenuDev::OnButtonAddXP},
        {"Remove 2,500 XP", &SettingsMenuDev::OnButtonRemoveXP},
        {"Reset XP", &SettingsMenuDev::OnButtonResetXP},
        {"Licence A", &SettingsMenuDev::OnButtonObtainLicenseA},
        {"Licence B", &SettingsMenuDev::OnButtonObtainLicenseB},
        {"Licence C", &SettingsMenuDev::OnButtonObtainLicenseC},
        {"Licence D", &SettingsMenuDev::OnButtonObtainLicenseD},
        {"Licence E", &SettingsMenuDev::OnButtonObtainLicenseE},
        {"Obtain all trucks", &SettingsMenuDev::OnButtonObtainAllTrucks},
        {"Obtain all trailers", &SettingsMenuDev::OnButtonObtainAllTrailers},
        {"Remove all trucks", &SettingsMenuDev::OnButtonRemoveAllTrucks},
        {"Remove all trailers", &SettingsMenuDev::OnButtonRemoveAllTrailers},
        {"New profile", &SettingsMenuDev::OnButtonCreateNewProfile},
        {"Delete profile", &SettingsMenuDev::OnButtonDeleteProfile},
        {"Reset bonus", &SettingsMenuDev::OnButtonResetBonus},
        {"Unlock lessons", &SettingsMenuDev::OnButtonUnlockTutorials},
        {"Reset languages", &SettingsMenuDev::OnButtonResetLanguages},
        {"Delete settings files", &SettingsMenuDev::OnButtonDeleteSettings},
        {"Init settings", &SettingsMenuDev::OnButtonInitSettings},
    };
    L::Heading(p.rows, "", "Tools");
    // Rounds up to full rows of three: the 23 tools give (23 + 2) / 3 = 8 rows, the last one with
    // a free place.
    const int rowsOfTools = (static_cast<int>(std::size(tools)) + 2) / 3;
    engine::Transform* grid = L::ButtonGrid(p.rows, rowsOfTools);
    for (auto [label, action] : tools) L::GridButton(grid, label)->onClick += call(action);
    p.apply->onClick += call(&SettingsMenuDev::OnButtonApply);
    p.root->SetActive(false);
    return dev;
}

// The weather texts must keep the order of WeatherType, since the menu's index is cast to and from
// it. Licences are paired with the slots by position; a catalogue of three fills A to C, and the
// loop leaves the other two slots alone.
void SettingsMenuDev::SetUp() {
    SettingsLayout::FillMenu(weatherType.get(), {"Aleatory", "Sunny", "Cloudy", "Rainy", "Stormy"}, 0);
    const std::vector<DataRef<LicenseSpecs>>& licences = ResourcesManager::GetLicenses();
    DataRef<LicenseSpecs>* slots[] = {&licenseA, &licenseB, &licenseC, &licenseD, &licenseE};
    for (size_t i = 0; i < std::size(slots) && i < licences.size(); ++i) *slots[i] = licences[i];
}

// Loads the record before filling the fields, so text typed earlier but not applied is replaced.
// The fields are set without notifying, as these are not edits by the user.
void SettingsMenuDev::Showing() {
    DevSettings& record = Holder().dev;
    record.Load();
    if (dayStartHour) dayStartHour->SetTextWithoutNotify(std::to_string(record.dayStartHour));
    if (daySpeed) daySpeed->SetTextWithoutNotify(Number(record.daySpeed));
    if (fixedTimeStamp) fixedTimeStamp->SetTextWithoutNotify(std::to_string(record.fixedTimeStamp));
    if (garbageCollectorTime)
        garbageCollectorTime->SetTextWithoutNotify(std::to_string(record.garbageCollectorTime));
    if (weatherType) {
        weatherType->SetValueWithoutNotify(static_cast<int>(record.weatherType));
        // The silent change of value is followed by an explicit refresh, so that the closed menu
        // shows the chosen text.
        weatherType->RefreshShownValue();
    }
    const engine::Resolution screen = engine::Screen::currentResolution();
    // The report is started afresh, otherwise each showing would add another copy to the member
    // string.
    sb.clear();
    sb +=
        "<b>Processor Frequency:</b> " + std::to_string(engine::SystemInfo::processorFrequency()) + " MHz\n";
    sb += "<b>System Memory:</b> " + std::to_string(engine::SystemInfo::systemMemorySize()) + " MB\n";
    sb += "<b>Graphics Memory:</b> " + std::to_string(engine::SystemInfo::graphicsMemorySize()) + " MB\n";
    sb += "<b>Screen:</b> " + std::to_string(screen.width) + " x " + std::to_string(screen.height) + " @ " +
          std::to_string(screen.refreshRate) + "Hz \n";
    sb += "<b>Frame Rate:</b> " + std::to_string(engine::QualitySettings::targetFrameRate()) + " \n";
    sb += "<b>VSync:</b> " + std::to_string(engine::QualitySettings::vSyncCount());
    if (systemInfo) systemInfo->SetText(sb);
}

// A field that does not parse is stored as the fallback given here, not as its previous value: a
// day speed of "0,5" becomes 1. The record is saved first and then put into effect.
void SettingsMenuDev::OnButtonApply() {
    DevSettings& record = Holder().dev;
    record.dayStartHour = Parsed(dayStartHour, 0);
    record.daySpeed = Parsed(daySpeed, 1.0f);
    record.fixedTimeStamp = Parsed(fixedTimeStamp, 1);
    record.garbageCollectorTime = Parsed(garbageCollectorTime, 10);
    if (weatherType) record.weatherType = static_cast<WeatherType>(weatherType->value());
    record.Save();
    record.Apply();
    // The confirmation is given only when the panel has a message box of its own.
    if (modal) TellSaved();
}

void SettingsMenuDev::OnButtonPlayDebug() {
    // The flag is written and saved before the scene is loaded, because the level looks for it
    // when it starts.
    engine::PlayerPrefs::SetString(kLevelDebugKey, "true");
    engine::PlayerPrefs::Save();
    engine::SceneManager::LoadScene("Level");
}

void SettingsMenuDev::Tell(const std::string& text) {
    // Prefers the panel's own box and falls back on the shared one.
    Modal* box = modal ? modal.get() : Modal::Instance();
    box->CartelAdvice("", text);
}

// Reads the balance from the profile at the time of the call, so the money tools call it after
// their change. With no profile it shows nothing.
void SettingsMenuDev::TellMoney() {
    if (PlayerManager* player = Player()) Tell("You have now $" + UIMoney::Grouped(player->profile->money));
}

std::string SettingsMenuDev::ExperienceMessage(int xp, const LicenseSpecs* license) {
    std::string text = "You have now " + UIMoney::Grouped(xp) + " XP.";
    if (license) text += " ( <sprite name=license> " + license->LicenseName + " )";
    return text;
}

// The short message appears when the caller asks for it and also when the profile has no licence,
// since both pass null on.
void SettingsMenuDev::TellExperience(bool withLicence) {
    PlayerManager* player = Player();
    if (!player) return;
    const PlayerProfile& profile = *player->profile;
    Tell(ExperienceMessage(profile.xp, withLicence ? profile.license.get() : nullptr));
}

void SettingsMenuDev::OnButtonAddMoney() {
    if (PlayerManager* player = Player()) player->AddMoney(kAddedMoney, true);
    TellMoney();
}

void SettingsMenuDev::OnButtonRemoveMoney() {
    if (PlayerManager* player = Player()) player->SpendMoney(kRemovedMoney, true);
    TellMoney();
}

void SettingsMenuDev::OnButtonResetMoney() {
    if (PlayerManager* player = Player()) player->SpendAllMoney();
    TellMoney();
}

void SettingsMenuDev::OnButtonAddXP() {
    if (PlayerManager* player = Player()) player->AddXp(kAddedXp);
    TellExperience(true);
}

void SettingsMenuDev::OnButtonRemoveXP() {
    PlayerManager* player = Player();
    if (!player) return;
    player->RemoveXp(kRemovedXp);
    // The licence is looked up after the XP has been taken away, so the message fits the profile
    // as it stands then.
    TellExperience(player->profile->license.get() != nullptr);
}

void SettingsMenuDev::OnButtonResetXP() {
    if (PlayerManager* player = Player()) player->ResetXp();
    // After a reset the message gives the XP alone, without a licence.
    TellExperience(false);
}

// Grants a licence by way of its points: nothing is assigned here, the XP is only raised to what
// the licence requires. With 5,000 required and 3,200 held, 1,800 are added.
void SettingsMenuDev::ObtainLicense(const DataRef<LicenseSpecs>& license) {
    PlayerManager* player = Player();
    const LicenseSpecs* specs = license.get();
    // An empty slot, as left by a short catalogue, makes the button do nothing.
    if (!player || !specs) return;
    const int missing = specs->requieredPoints - player->profile->xp;
    // Exactly the required points already count as having the licence, so AddXp is never called
    // with zero or less.
    if (missing <= 0) {
        Tell("You already have <sprite name=license> " + specs->LicenseName);
        return;
    }
    player->AddXp(missing);
    TellExperience(true);
}

// Appends one new factory-state record for each model to the trucks already stored. Catalogue
// entries that resolve to nothing are skipped, and the profile is saved once, after the loop.
void SettingsMenuDev::OnButtonObtainAllTrucks() {
    PlayerManager* player = Player();
    const GameOptions* tuning = ResourcesManager::Options();
    if (!player || !tuning) return;
    for (const DataRef<TruckSpecs>& model : tuning->trucks) {
        if (!model.get()) continue;
        std::shared_ptr<TruckSaveData> truck = NewTruckRecord::FromFactory(*model.get());
        truck->isOwned = true;
        player->profile->storedTrucks.push_back(std::move(truck));
    }
    player->SaveProfile();
    Tell("All trucks has been obtained.");
}

// Works as the truck tool does, on the trailer catalogue and the stored trailers.
void SettingsMenuDev::OnButtonObtainAllTrailers() {
    PlayerManager* player = Player();
    const GameOptions* tuning = ResourcesManager::Options();
    if (!player || !tuning) return;
    for (const DataRef<TrailerSpecs>& model : tuning->trailers) {
        if (!model.get()) continue;
        std::shared_ptr<TrailerSaveData> trailer = NewTrailerRecord::FromFactory(*model.get());
        trailer->isOwned = true;
        player->profile->storedTrailers.push_back(std::move(trailer));
    }
    player->SaveProfile();
    Tell("All trailers has been obtained.");
}

void SettingsMenuDev::OnButtonRemoveAllTrucks() {
    PlayerManager* player = Player();
    if (!player) return;
    // The selection is dropped before the list is emptied, so that no truck stays selected that is
    // no longer stored. The save comes last, to include both changes.
    player->DeselectTruck();
    player->profile->storedTrucks.clear();
    player->SaveProfile();
    Tell("All stored trucks has been removed.");
}

void SettingsMenuDev::OnButtonRemoveAllTrailers() {
    PlayerManager* player = Player();
    if (!player) return;
    // Deselecting goes first here for the same reason as with the trucks.
    player->DeselectTrailer();
    player->profile->storedTrailers.clear();
    player->SaveProfile();
    Tell("All stored trailers has been removed.");
}

void SettingsMenuDev::OnButtonCreateNewProfile() {
    if (PlayerManager* player = Player()) player->ResetProfile();
    Tell("New profile has been created.");
}

void SettingsMenuDev::OnButtonDeleteProfile() {
    // This removes the stored key alone; the profile object in memory is not touched here.
    engine::PlayerPrefs::DeleteKey(PlayerManager::kProfileKey);
    Tell("Profile has been deleted.");
}

// Assigns a default Bonus into the existing object, so the profile keeps the same one and whoever
// else points to it sees the reset.
void SettingsMenuDev::OnButtonResetBonus() {
    PlayerManager* player = Player();
    if (!player) return;
    *player->profile->bonus = Bonus{};
    player->SaveProfile();
    Tell("All bonus has been reseted.");
}

void SettingsMenuDev::OnButtonUnlockTutorials() {
    PlayerManager* player = Player();
    if (!player) return;
    PlayerProfile& p = *player->profile;
    // The lesson flags are separate members, so a further lesson has to be added to this list by
    // hand.
    for (bool* lesson : {&p.isLesson1OK, &p.isLesson2OK, &p.isLesson3OK, &p.isLesson4OK, &p.isLesson5OK,
                         &p.isLesson6OK, &p.isLesson7OK})
        *lesson = true;
    player->SaveProfile();
    Tell("All tutorials has been unlocked.");
}

void SettingsMenuDev::OnButtonResetLanguages() {
    Traductor::Instance()->ResetLanguageFilesFromPersistantDataPath();
    Tell("Regenerated Languages.");
}

void SettingsMenuDev::OnButtonDeleteSettings() {
    // Deleting and initialising are two separate tools; this one does not call Init, which is why
    // the message points to the next step.
    Holder().DeleteSettingsFiles();
    Tell("Settings files has been deleted. You need Re-Init Settings below or restart the game.");
}

void SettingsMenuDev::OnButtonInitSettings() {
    Holder().Init();
}

}  // namespace game
