#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/JsonRecord.h"
#include "game/data/Bonus.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/DataRef.h"
#include "game/data/Inventory.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/SaveRecordJson.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"

namespace game {

// The root of everything the game remembers about the player. Its field names, in this order, are
// the keys of the saved JSON.
struct PlayerProfile {
    using OnProfileUpdated = engine::Event<>;

    std::string displayName;
    std::string companyName;
    int money = 0;                 // may fall below zero: tolls and tows charge without asking
    int premiumMoney = 0;          // obsolete whole coins, folded into moneyPremium
    int premiumMoneyFraccion = 0;  // obsolete tenths of a coin, likewise
    bool isPremiumMoneyMigrated = false;
    float moneyPremium = 0;  // kept rounded to 2 decimals
    int xp = 0;
    // Derived from xp after every load and change; what a save holds here is never used.
    DataRef<LicenseSpecs> license;
    float time = 0;  // hour of the day
    bool isGearboxesMigratedV1 = false;
    bool isCorrectedMapNamesMigrated = false;
    int languageSchemaVersion = 0;
    std::vector<std::shared_ptr<TruckSaveData>> storedTrucks;
    std::vector<std::shared_ptr<TrailerSaveData>> storedTrailers;
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
    std::shared_ptr<CurrentJobSaveData> currentJob = std::make_shared<CurrentJobSaveData>();
    std::shared_ptr<Bonus> bonus = std::make_shared<Bonus>();
    std::string lastMapPlayed;
    std::string lastTruckPlayedUniqueId;
    std::string lastTrailerPlayedUniqueId;
    bool isLesson1OK = false;
    bool isLesson2OK = false;
    bool isLesson3OK = false;
    bool isLesson4OK = false;
    bool isLesson5OK = false;
    bool isLesson6OK = false;
    bool isLesson7OK = false;
    bool openMenuLicense = false;
    bool openLevelTutorial = false;
    int lessonNumber = 0;

    HV_FIELDS(displayName, companyName, money, premiumMoney, premiumMoneyFraccion, isPremiumMoneyMigrated,
              moneyPremium, xp, license, time, isGearboxesMigratedV1, isCorrectedMapNamesMigrated,
              languageSchemaVersion, storedTrucks, storedTrailers, inventory, currentJob, bonus,
              lastMapPlayed, lastTruckPlayedUniqueId, lastTrailerPlayedUniqueId, isLesson1OK, isLesson2OK,
              isLesson3OK, isLesson4OK, isLesson5OK, isLesson6OK, isLesson7OK, openMenuLicense,
              openLevelTutorial, lessonNumber)

    // Raised after a cloud profile has replaced the live one.
    static inline OnProfileUpdated onProfileUpdated;

    // The plain JSON of the live profile (this one when no player manager runs), as UTF-8 bytes.
    std::vector<uint8_t> ToBytes() const;
    static std::shared_ptr<PlayerProfile> FromBytes(const std::vector<uint8_t>& bytes);
    // A profile read from plain JSON; null (with a warning) when the text is not a JSON object, so
    // that unreadable cloud data can never replace the player's profile.
    static std::shared_ptr<PlayerProfile> FromString(std::string_view text);
    // Makes the given (cloud) profile the live one, migrates it and saves it.
    void MergeWith(std::shared_ptr<PlayerProfile> incoming);
};

}  // namespace game
