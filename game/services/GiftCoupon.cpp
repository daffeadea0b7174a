/*
 * Redeems the gift coupons meant for one device: the list text is cut into pieces and then into
 * fields, pieces whose first field is not deviceId are dropped, and the rest are checked, granted
 * through PlayerManager and reported through Show. A granted coupon leaves a mark in both the
 * profile and PlayerPrefs, and a mark found in either place refuses it next time. Each matching
 * coupon is judged by itself, so a bad or used one gets its own message and the loop goes on.
 */
#include "game/services/GiftCoupon.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UIText.h"

namespace game {

namespace {

// Empty parts are kept: "a__5" split at '_' gives "a", "" and "5", and an empty text gives one
// empty part. The result therefore holds at least one element, which the unchecked front() in
// RefoundPlayers relies on.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// A whole decimal number, nothing before or after it.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and reports an error for a number too large
    // for int. "12x" parses as 12 but leaves ptr before end, so it is refused too. "-5" does pass
    // here; the caller turns negatives away.
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

GiftCoupon::GiftCoupon() : deviceId(engine::SystemInfo::deviceUniqueIdentifier()) {}

void GiftCoupon::Show(const std::string& text) const {
    // A set showMessage takes the text instead of the message box; with neither there, the message
    // is dropped.
    if (showMessage) {
        showMessage(text);
    } else if (Modal* modal = Modal::Instance()) {
        modal->CartelAdvice("", text);
    }
}

void GiftCoupon::RefoundPlayers(const std::optional<std::string>& list) {
    engine::Log::Info("[GiftCoupon] coupons: " + list.value_or(""));
    // Only pieces whose first field is this device's whole identifier count: another device's id
    // that merely contains this one is not ours.
    std::vector<std::vector<std::string>> mine;
    // Without an identifier nothing may match: a piece such as "_c1_50" has an empty first field
    // and would equal an empty deviceId.
    if (list && !deviceId.empty()) {
        for (const std::string& piece : Split(*list, ';')) {
            if (piece.empty()) continue;
            std::vector<std::string> fields = Split(piece, '_');
            if (fields.front() == deviceId) mine.push_back(std::move(fields));
        }
    }
    if (mine.empty()) {
        Show(UIText("no_coupons_available", "No coupons available."));
        return;
    }
    PlayerManager* player = PlayerManager::Instance();
    for (const std::vector<std::string>& fields : mine) {
        // Identifier, coupon id and money are required, premium money and XP optional, hence three
        // to five fields.
        if (fields.size() < 3 || fields.size() > 5) {
            Show(UIText("invalid_coupon", "Invalid coupon."));
            continue;
        }
        std::vector<int> amounts;
        // Amounts start at the third field: "dev_c7_500_20" gives 500 and 20. Stopping at the
        // first bad one leaves the list short, which the size check after the loop detects.
        for (size_t i = 2; i < fields.size(); ++i) {
            std::optional<int> amount = WholeNumber(fields[i]);
            if (!amount || *amount < 0) break;
            amounts.push_back(*amount);
        }
        // A malformed amount spoils that coupon only.
        if (amounts.size() != fields.size() - 2) {
            Show(UIText("invalid_coupon", "Invalid coupon."));
            continue;
        }
        // The amounts are not part of the mark, so a coupon id published again with another sum
        // still counts as used, as does a repeat within the same list.
        const std::string mark = fields[0] + "_" + fields[1];
        std::vector<std::string>& redeemed = player->profile->redeemedCoupons;
        const bool used = engine::PlayerPrefs::HasKey(mark) ||
                          std::find(redeemed.begin(), redeemed.end(), mark) != redeemed.end();
        if (used) {
            Show(UIText("no_gift_coupon", "You don't have any coupon available."));
            continue;
        }
        redeemed.push_back(mark);
        player->AddMoney(amounts[0], false);
        std::string message = UIText("added_money", "Added Money:") + " " + std::to_string(amounts[0]) + ".";
        if (amounts.size() >= 2) {
            player->AddPremiumMoney(static_cast<float>(amounts[1]), false);
            message += " " + UIText("added_premium_money", "Added Premium money:") + " " +
                       std::to_string(amounts[1]) + ".";
        }
        if (amounts.size() == 3) {
            player->AddXp(amounts[2]);  // saves the profile with the money and the mark
            message += " " + UIText("added_xp", "Added XP:") + " " + std::to_string(amounts[2]);
        } else {
            // AddXp does the saving in the other branch; a coupon without XP has to save here or
            // its mark and money would stay unsaved.
            player->SaveProfile();
        }
        // The old mark too, for builds that read only the settings.
        engine::PlayerPrefs::SetString(mark, "refounded");
        engine::PlayerPrefs::Save();
        Show(message);
    }
}

}  // namespace game
