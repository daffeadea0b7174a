#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/DataRef.h"
#include "game/data/LicenseSpecs.h"
#include "game/ui/settings/SettingsPanel.h"

namespace game {

// The developer screen (development builds only): the day cycle, a fixed weather, the time step
// and the memory collector; a report of the device; and one-press tools on the player's profile,
// the settings files, the language files and a debug start of the level. Its texts are the
// developers' own English, except the saved message.
class SettingsMenuDev : public SettingsPanel {
  public:
    // Stored while a debug start is asked for; the level reads it once and deletes it.
    static constexpr const char* kLevelDebugKey = "LevelDebug";

    engine::Ref<engine::InputField> dayStartHour;
    engine::Ref<engine::InputField> daySpeed;
    engine::Ref<engine::Dropdown> weatherType;
    engine::Ref<engine::InputField> fixedTimeStamp;
    engine::Ref<engine::InputField> garbageCollectorTime;
    engine::Ref<engine::Text> systemInfo;
    // The licences the licence buttons grant: the catalogue's first five, in order.
    DataRef<LicenseSpecs> licenseA, licenseB, licenseC, licenseD, licenseE;
    std::string sb;  // the device report, rebuilt at each showing

    static SettingsMenuDev* Create(engine::Transform* parent);

    void OnButtonApply();
    void OnButtonPlayDebug();
    void OnButtonAddMoney();
    void OnButtonRemoveMoney();
    void OnButtonResetMoney();
    void OnButtonAddXP();
    void OnButtonRemoveXP();
    void OnButtonResetXP();
    void OnButtonObtainLicenseA() { ObtainLicense(licenseA); }
    void OnButtonObtainLicenseB() { ObtainLicense(licenseB); }
    void OnButtonObtainLicenseC() { ObtainLicense(licenseC); }
    void OnButtonObtainLicenseD() { ObtainLicense(licenseD); }
    void OnButtonObtainLicenseE() { ObtainLicense(licenseE); }
    void OnButtonObtainAllTrucks();
    void OnButtonObtainAllTrailers();
    void OnButtonRemoveAllTrucks();
    void OnButtonRemoveAllTrailers();
    void OnButtonCreateNewProfile();
    void OnButtonDeleteProfile();
    void OnButtonResetBonus();
    void OnButtonUnlockTutorials();
    void OnButtonResetLanguages();
    void OnButtonDeleteSettings();
    void OnButtonInitSettings();

    // "You have now 1,200 XP. ( <sprite name=license> A )", or without a licence the short form.
    static std::string ExperienceMessage(int xp, const LicenseSpecs* license);

  protected:
    void SetUp() override;
    void Showing() override;

  private:
    void ObtainLicense(const DataRef<LicenseSpecs>& license);
    void Tell(const std::string& text);
    void TellMoney();
    void TellExperience(bool withLicence);
};

}  // namespace game
