#pragma once

#include <functional>

namespace game {

// The menu's screens and services that are built elsewhere: the maps and jobs screen, the fleet,
// the licences, the dealer, the settings hub and the in-app update. The app
// points each at the real one once it exists; an empty hook is a stand-in that says so in one log
// line where it would act.
struct MenuHooks {
    std::function<void()> openMapJobs, closeMapJobs;
    std::function<void()> openFleet, closeFleet;
    std::function<void()> openLicenses, closeLicenses;
    std::function<void()> openStore, closeStore;
    // The menu's own bonus panel (MenuManager::OpenBonusPanel), for the screens that open it over
    // the menu; `withDriveButton`: its drive button starts the drive.
    std::function<void(bool withDriveButton)> openBonus;
    std::function<void()> closeBonus;
    // The settings hub, opened by the main panel's settings button.
    std::function<void()> openSettings;
    // The cloud-save screen, the privacy choices and the gift coupons, opened from the settings.
    std::function<void()> openCloudSave;
    std::function<void()> openPrivacy;
    std::function<void()> openCoupons;
    // The premium-coin offer, opened by the money panel's add button.
    std::function<void()> openPremiumCoins;
    // Hides the offer while the menu's coin animation plays (false) and brings it back (true);
    // hiding answers whether the offer was open, so only an open one comes back.
    std::function<bool(bool shown)> showPremiumCoins;
    // True while the game updates itself; the drive waits for it.
    std::function<bool()> isUpdating;
    // Closes what lies over the menu's screens (a dialog, the settings hub, the bonus panel, the
    // news); true when something was closed.
    std::function<bool()> closeOverlay;

    static MenuHooks& Get() {
        static MenuHooks hooks;
        return hooks;
    }
};

}  // namespace game
