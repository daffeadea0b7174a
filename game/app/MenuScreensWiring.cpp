#include "game/app/MenuScreensWiring.h"

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"
#include "game/dealer/Diagnosis.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/UIGarage.h"
#include "game/dealer/UIVehicleStore.h"
#include "game/jobs/TutorialManager.h"
#include "game/services/CloudSavePanel.h"
#include "game/services/GiftCouponPanel.h"
#include "game/services/InAppUpdateManager.h"
#include "game/services/PremiumCoinsPanel.h"
#include "game/services/PrivacyPanel.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/JobMapItemUI.h"
#include "game/ui/jobs/JobsAvailablesScroll.h"
#include "game/ui/jobs/ModalJob.h"
#include "game/ui/jobs/UIBonus.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/jobs/UILicenses.h"
#include "game/ui/menu/MenuAudioManager.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/settings/UISettings.h"
#include "game/world/AndroidImportManager.h"
#include "game/world/LoadMapsMetadata.h"

namespace game {

namespace {

engine::EventHandle settingsOpened, settingsClosed;
// Above the settings window (800), which they are opened from.
constexpr int kCloudSaveSortingOrder = 850;
// Over the main panel and the bonus panel, under the message box.
constexpr int kPremiumCoinsSortingOrder = 210;

// The scene's panel of type T, made on first use on a canvas of its own.
template <class T>
T* PanelOnItsCanvas(const char* canvas, int sortingOrder) {
    if (T* found = T::Existing()) return found;
    return T::Create(UICanvas::Create(canvas, sortingOrder)->transform());
}

MenuAudioManager* Music() {
    return engine::FindObjectOfType<MenuAudioManager>();
}

// The scene's screen of type T, built hidden on first use.
template <class T>
T* ScreenOf(const char* name) {
    if (T* found = engine::FindObjectOfType<T>(true)) return found;
    return engine::GameObject::Create(name)->AddComponent<T>();
}

// The maps screen's lists come from the map list service: the official maps and the player's
// custom ones, each entry drawn by the screen and a custom map deleted through the service.
void FillMapLists() {
    if (engine::FindObjectOfType<LoadMapsMetadata>(true)) return;
    LoadMapsMetadata::createButton = [](LoadMapsMetadata& list, const MapListEntry& entry) {
        if (UIJobs* jobs = UIJobs::Find())
            if (JobMapItemUI* item =
                    jobs->CreateMapEntry(&list, entry.index, entry.metadata, entry.isOfficial,
                                         entry.isCompatible, entry.folderPath);
                item && !entry.problem.empty())
                item->MarkBroken(entry.problem);
    };
    JobMapItemUI::deleteCustomMap = [](const std::string& folderPath, const std::string& mapName,
                                       bool isUncompatibleMap) {
        if (LoadMapsMetadata* list = engine::FindObjectOfType<LoadMapsMetadata>(true))
            list->DeleteCustomMap(folderPath, mapName, isUncompatibleMap);
    };
    auto* list = engine::GameObject::Create("LoadMapsMetadata")->AddComponent<LoadMapsMetadata>();
    // Filled here, once, before the screen would list the official maps on its own.
    list->SetEnabled(false);
    list->LoadAll();
    // The screen's boxes, and the import of a custom map with the main menu's importing notice.
    LoadMapsMetadata::askYesNo = [](const std::string& text, std::function<void()> yes) {
        Modal::Instance()->CartelYesNo("", text, std::move(yes), {});
    };
    auto* importer = list->gameObject()->AddComponent<AndroidImportManager>();
    importer->loadMapsMetadata = list;
    AndroidImportManager::importingPanel = [](bool shown) {
        if (UIMainMenu* panel = UIMainMenu::Existing()) panel->OpenPanelImportingMap(shown);
    };
    AndroidImportManager::askTwoOptions = [](const std::string& text, const std::string& first,
                                             const std::string& second, std::function<void()> onSecond) {
        Modal::Instance()->CartelTwoOptions("", text, first, second, {}, std::move(onSecond));
    };
}

// The licences screen covers the menu: the turntable's truck, the balances and the rig card go.
void HideMenuBehindLicences(const engine::Ref<MenuManager>& menu) {
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) viewer->HideViewer();
    if (UIMainMenu* panel = UIMainMenu::Existing(); panel && panel->panelMoney)
        panel->panelMoney->SetActive(false);
    if (MenuManager* m = menu.get()) m->ShowWidgetTruckTrailer(false);
}

}  // namespace

void MenuScreensWiring::Wire(MenuManager& menu) {
    MenuHooks& hooks = MenuHooks::Get();
    engine::Ref<MenuManager> menuRef(&menu);
    hooks.openSettings = [menuRef] {
        MenuManager::CloseWhatsNew();
        // The hub's hook set before its first opening, so the rig card goes at once.
        UISettings* settings = UISettings::Existing();
        if (!settings) settings = UISettings::Create();
        if (!settings->showWidgetTruckTrailer)
            settings->showWidgetTruckTrailer = [menuRef](bool show) {
                if (MenuManager* m = menuRef.get()) m->ShowWidgetTruckTrailer(show);
            };
        settings->Open();
    };
    // Over the settings window, made on first use.
    hooks.openCloudSave = [] { PanelOnItsCanvas<CloudSavePanel>("CloudSaveCanvas", kCloudSaveSortingOrder)->Open(); };
    hooks.openCoupons = [] { PanelOnItsCanvas<GiftCouponPanel>("GiftCouponCanvas", kCloudSaveSortingOrder)->Open(); };
    // Over the main menu, under the message box, made on first use.
    hooks.openPremiumCoins = [] {
        PanelOnItsCanvas<PremiumCoinsPanel>("PremiumCoinsCanvas", kPremiumCoinsSortingOrder)->Open();
    };
    hooks.showPremiumCoins = [](bool shown) {
        PremiumCoinsPanel* coins = PremiumCoinsPanel::Existing();
        engine::GameObject* root = coins ? coins->panel.get() : nullptr;
        if (!root) return false;
        const bool wasOpen = root->activeSelf();
        root->SetActive(shown);
        return wasOpen;
    };
    // The privacy choices again, over everything, to change them.
    hooks.openPrivacy = [] {
        if (PrivacyPanel* privacy = PrivacyPanel::Existing()) privacy->Open();
    };
    const auto widget = [menuRef](bool show) {
        if (MenuManager* m = menuRef.get()) m->ShowWidgetTruckTrailer(show);
    };
    hooks.openMapJobs = [widget] {
        UIJobs* jobs = ScreenOf<UIJobs>("UIJobs");
        FillMapLists();
        if (!jobs->menu.showWidgetTruckTrailer) {
            jobs->menu.showWidgetTruckTrailer = widget;
            // The screen hides the balances while it is up and hands back to the main panel.
            jobs->menu.hideMoneyPanel = [] {
                if (UIMainMenu* panel = UIMainMenu::Existing(); panel && panel->panelMoney)
                    panel->panelMoney->SetActive(false);
            };
            jobs->menu.openMainMenu = [] {
                if (UIMainMenu* panel = UIMainMenu::Existing()) panel->Open();
            };
            JobMapItemUI::showMapPreview = [](const std::string& mapName) {
                if (UIMainMenu* panel = UIMainMenu::Existing()) panel->ShowMap(mapName);
            };
        }
        if (UIMainMenu* panel = UIMainMenu::Existing()) panel->uIJobs = jobs;
        jobs->Open();
    };
    hooks.closeMapJobs = [] {
        if (UIJobs* jobs = UIJobs::Find()) jobs->Close();
    };
    hooks.openLicenses = [menuRef] {
        UILicenses* licenses = ScreenOf<UILicenses>("UILicenses");
        if (!licenses->hideMenuViewerAndPanels)
            licenses->hideMenuViewerAndPanels = [menuRef] { HideMenuBehindLicences(menuRef); };
        licenses->Open();
    };
    // A lesson is driven in the driving school's level; its reward box shows back at the menu.
    UILicenses::takeLesson = [](int lesson, TruckSpecs* truck, TrailerSpecs* trailer) {
        TutorialManager::Instance()->OnClickTakeLesson(lesson, truck, trailer);
    };
    TutorialManager::askYesNo = [](const std::string& text, std::function<void()> yes) {
        Modal::Instance()->CartelYesNo("", text, std::move(yes), {});
    };
    TutorialManager::loadLevel = [menuRef] {
        if (MenuManager* m = menuRef.get()) m->LoadLevel();
    };
    // The dealer and the fleet stand over the stage; the balances stay, the rig card only for the
    // fleet.
    const auto money = [](bool shown) {
        if (UIMainMenu* panel = UIMainMenu::Existing(); panel && panel->panelMoney)
            panel->panelMoney->SetActive(shown);
    };
    hooks.openStore = [widget, money] {
        UIVehicleStore* store = ScreenOf<UIVehicleStore>("UIVehicleStore");
        if (!store->showWidgetTruckTrailer) {
            store->showWidgetTruckTrailer = widget;
            store->showMoneyPanel = money;
            store->diagnosis = Diagnosis::Ensure();
        }
        store->Open();
    };
    hooks.closeStore = [] {
        if (UIVehicleStore* store = UIVehicleStore::Find(); store && store->IsOpen()) store->Close();
    };
    hooks.openFleet = [widget, money] {
        UIGarage* garage = ScreenOf<UIGarage>("UIGarage");
        if (!garage->showWidgetTruckTrailer) {
            garage->showWidgetTruckTrailer = widget;
            garage->showMoneyPanel = money;
            garage->diagnosis = Diagnosis::Ensure();
        }
        garage->Open();
    };
    hooks.closeFleet = [] {
        if (UIGarage* garage = UIGarage::Find(); garage && garage->IsOpen()) garage->Close();
    };
    hooks.closeLicenses = [] {
        if (UILicenses* licenses = engine::FindObjectOfType<UILicenses>(true)) licenses->Close();
    };
    hooks.openBonus = [menuRef](bool withDriveButton) {
        if (MenuManager* m = menuRef.get()) m->OpenBonusPanel(withDriveButton);
    };
    // A flexible update's download under way holds the drive back.
    hooks.isUpdating = [] { return InAppUpdateManager::isUpdating; };
    hooks.closeBonus = [] {
        if (UIBonus* bonus = UIBonus::Existing()) bonus->Close();
    };
    // Back closes the topmost of what covers the screens; looked up only when it is pressed.
    hooks.closeOverlay = [] {
        if (Diagnosis* diagnosis = Diagnosis::Find(); diagnosis && diagnosis->IsOpen()) {
            diagnosis->Close();
            if (UIGarage* garage = UIGarage::Find(); garage && garage->IsOpen() && garage->panelGarageMain)
                garage->panelGarageMain->SetActive(true);
            return true;
        }
        // The privacy choices lie over everything: once accepted, Back leaves them as they were;
        // before, they must be answered and Back does nothing under them.
        if (PrivacyPanel* privacy = PrivacyPanel::Existing(); privacy && privacy->IsOpen()) {
            privacy->Close();
            return true;
        }
        // The cloud-save and coupon screens go before the settings they lie over.
        if (CloudSavePanel* cloud = CloudSavePanel::Existing(); cloud && cloud->IsOpen()) {
            cloud->Close();
            return true;
        }
        if (GiftCouponPanel* coupons = GiftCouponPanel::Existing(); coupons && coupons->IsOpen()) {
            coupons->Close();
            return true;
        }
        if (PremiumCoinsPanel* coins = PremiumCoinsPanel::Existing(); coins && coins->panel && coins->panel->activeSelf()) {
            coins->Close();
            return true;
        }
        if (UISettings* settings = UISettings::Existing();
            settings && settings->IsOpen()) {
            settings->Close();
            return true;
        }
        if (UIJobs* jobs = UIJobs::Find(); jobs && jobs->jobsAvailablesScroll) {
            if (ModalJob* dialog = jobs->jobsAvailablesScroll->modalJob.get(); dialog && dialog->IsOpen()) {
                dialog->Close();
                return true;
            }
        }
        if (UIBonus* bonus = UIBonus::Existing();
            bonus && bonus->gameObject()->activeInHierarchy()) {
            bonus->Close();
            return true;
        }
        if (WhatsNewLauncher* news = WhatsNewLauncher::Current.get();
            news && news->panelWhatsNew && news->panelWhatsNew->activeSelf()) {
            news->ClosePanel();
            return true;
        }
        return false;
    };
    // The settings play the second menu track; back on the menu the first one returns.
    if (!settingsOpened) {
        settingsOpened = UISettings::onOpen += [] {
            if (MenuAudioManager* music = Music()) music->OnSettingsOpened();
        };
        settingsClosed = UISettings::onClose += [] {
            if (MenuAudioManager* music = Music()) music->OnMenuScreenOpened();
        };
    }
}

}  // namespace game
