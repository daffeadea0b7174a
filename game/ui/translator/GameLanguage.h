#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A language pack: one text per field, the field named by its text id. A new record carries the
// built-in English texts; a pack file is a JSON object of ids and texts. Packs are built once and
// shared read-only, so code that reads `Traductor::currentLang` at the moment it builds a text
// always sees one whole language.
struct GameLanguage {
#define HV_TEXT(id, english) std::string id = english;
#include "game/ui/translator/GameLanguageTexts.inc"
#undef HV_TEXT

    // Every text id in declaration order.
    static std::span<const std::string_view> Ids();
    // The text of `id`, or null when `id` is no text id (exact, case-sensitive).
    const std::string* Find(std::string_view id) const;

    // What reading a pack file found.
    struct ReadReport {
        bool validJson = true;
        std::vector<std::string> unknownKeys;  // members that are no text id (left out)
        std::vector<std::string> wrongTypes;   // ids whose value is not a text (English kept)
        std::vector<std::string> emptyTexts;   // ids the pack leaves empty or null (English kept)
        std::vector<std::string> missingIds;   // ids the pack does not have (English kept)
    };
    // The English record with every text of the pack's JSON object put in its field. A text that is
    // empty, null or not a text keeps the English one, so no label is ever left blank; a pack that
    // is not a JSON object gives the English record.
    static GameLanguage FromJson(std::string_view json, ReadReport* report = nullptr);
    // The pack file of this record: every id in declaration order.
    std::string ToJson() const;

    static std::shared_ptr<const GameLanguage> BuiltInEnglish();
};

}  // namespace game
