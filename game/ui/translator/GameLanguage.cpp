/*
 * Turns language packs from JSON into records and back, driven by one table that pairs each text
 * id with its string field. FromJson starts from a record of English texts and overwrites the
 * fields the pack fills, noting in a report what it left alone, while Find and ToJson read the
 * same table. Ids, order and fields come from one list, so they cannot drift apart.
 */
#include "game/ui/translator/GameLanguage.h"

#include <nlohmann/json.hpp>

#include <array>
#include <unordered_map>

namespace game {

namespace {

using TextField = std::string GameLanguage::*;

struct FieldEntry {
    std::string_view id;
    TextField field;
};

// The list that declares the fields in the header is expanded again here, so a new HV_TEXT line
// there yields both the field and its row.
constexpr FieldEntry kFields[] = {
#define HV_TEXT(id, english) {#id, &GameLanguage::id},
#include "game/ui/translator/GameLanguageTexts.inc"
#undef HV_TEXT
};

constexpr auto MakeIds() {
    std::array<std::string_view, std::size(kFields)> ids{};
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = kFields[i].id;
    return ids;
}
constexpr auto kIds = MakeIds();

const std::unordered_map<std::string_view, TextField>& FieldsById() {
    // The keys are views of string literals, which live as long as the program, so the map owns no
    // text.
    static const std::unordered_map<std::string_view, TextField> fields = [] {
        std::unordered_map<std::string_view, TextField> map;
        map.reserve(std::size(kFields));
        for (const FieldEntry& entry : kFields) map.emplace(entry.id, entry.field);
        return map;
    }();
    return fields;
}

}  // namespace

std::span<const std::string_view> GameLanguage::Ids() {
    return kIds;
}

// The pointer leads into this record and is good only as long as the record lives.
const std::string* GameLanguage::Find(std::string_view id) const {
    const auto& fields = FieldsById();
    auto it = fields.find(id);
    return it == fields.end() ? nullptr : &(this->*(it->second));
}

GameLanguage GameLanguage::FromJson(std::string_view json, ReadReport* report) {
    ReadReport local;
    ReadReport& found = report ? *report : local;
    // Cleared first, so a report used for several packs holds the findings of the last one.
    found = {};
    GameLanguage pack;
    // With exceptions off, a syntax error gives a discarded value, which the next test catches.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        found.validJson = false;
        return pack;
    }
    const auto& fields = FieldsById();
    for (const auto& [key, value] : root.items()) {
        auto it = fields.find(key);
        if (it == fields.end()) {
            found.unknownKeys.push_back(key);
        } else if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
            // Tested before the type: "" and null count as empty, 5 as a wrong type.
            found.emptyTexts.push_back(key);
        } else if (!value.is_string()) {
            found.wrongTypes.push_back(key);
        } else {
            pack.*(it->second) = value.get<std::string>();
        }
    }
    // An id present with an empty value is not missing; it was reported above.
    for (std::string_view id : kIds) {
        if (!root.contains(id)) found.missingIds.emplace_back(id);
    }
    return pack;
}

std::string GameLanguage::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // An ordered object keeps insertion order, so the ids come out as declared.
    for (const FieldEntry& entry : kFields) out[std::string(entry.id)] = this->*(entry.field);
    return out.dump(2) + "\n";
}

std::shared_ptr<const GameLanguage> GameLanguage::BuiltInEnglish() {
    static const std::shared_ptr<const GameLanguage> english = std::make_shared<const GameLanguage>();
    return english;
}

}  // namespace game
