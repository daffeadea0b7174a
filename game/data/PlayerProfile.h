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

    std::string displayName;  // the player's name
    std::string companyName;  // the player's company name
    // Whole money units; may fall below zero: tolls and tows charge without asking.
    int money = 0;
    int premiumMoney = 0;                 // obsolete whole premium coins, folded into moneyPremium
    int premiumMoneyFraccion = 0;         // obsolete tenths of a premium coin, likewise
    bool isPremiumMoneyMigrated = false;  // true: the two above have been folded in
    float moneyPremium = 0;               // premium coins, kept rounded to 2 decimals
    int xp = 0;                           // experience points
    // Asset name of the current licence; derived from xp after every load and change, so what a save
    // holds here is never used.
    DataRef<LicenseSpecs> license;
    float time = 0;                            // hour of the day, 0..24
    bool isGearboxesMigratedV1 = false;        // true: the gearbox migration has run
    bool isCorrectedMapNamesMigrated = false;  // true: the map-name migration has run
    int languageSchemaVersion = 0;             // version number; 0 or less detects the language again
    std::vector<std::shared_ptr<TruckSaveData>> storedTrucks;              // owned trucks not selected
    std::vector<std::shared_ptr<TrailerSaveData>> storedTrailers;          // owned trailers not selected
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();  // spare parts not fitted
    // The current job and the selected truck, trailer and map.
    std::shared_ptr<CurrentJobSaveData> currentJob = std::make_shared<CurrentJobSaveData>();
    std::shared_ptr<Bonus> bonus = std::make_shared<Bonus>();  // one-shot bonus flags
    std::string lastMapPlayed;                                 // mapName of the last drive's map
    std::string lastTruckPlayedUniqueId;                       // uniqueId of the last drive's truck
    std::string lastTrailerPlayedUniqueId;                     // uniqueId of the last drive's trailer
    bool isLesson1OK = false;                                  // true: driving lesson 1 passed
    bool isLesson2OK = false;                                  // true: driving lesson 2 passed
    bool isLesson3OK = false;                                  // true: driving lesson 3 passed
    bool isLesson4OK = false;                                  // true: driving lesson 4 passed
    bool isLesson5OK = false;                                  // true: driving lesson 5 passed
    bool isLesson6OK = false;                                  // true: driving lesson 6 passed
    bool isLesson7OK = false;                                  // true: driving lesson 7 passed
    bool openMenuLicense = false;    // true: the next main menu opens the licences screen
    bool openLevelTutorial = false;  // true: the next driving level runs the chosen lesson
    int lessonNumber = 0;            // number (1..7) of the lesson chosen last
    // Refund coupons granted ("device id_coupon id"), saved with the grant so neither goes alone.
    std::vector<std::string> redeemedCoupons;

    HV_FIELDS(displayName, companyName, money, premiumMoney, premiumMoneyFraccion, isPremiumMoneyMigrated,
              moneyPremium, xp, license, time, isGearboxesMigratedV1, isCorrectedMapNamesMigrated,
              languageSchemaVersion, storedTrucks, storedTrailers, inventory, currentJob, bonus,
              lastMapPlayed, lastTruckPlayedUniqueId, lastTrailerPlayedUniqueId, isLesson1OK, isLesson2OK,
              isLesson3OK, isLesson4OK, isLesson5OK, isLesson6OK, isLesson7OK, openMenuLicense,
              openLevelTutorial, lessonNumber, redeemedCoupons)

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
