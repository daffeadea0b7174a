/*
 * Answers which language is meant, whether the question comes as a stored code, a settings value,
 * a menu entry or the device's language. One constant table holds a row per language, and the By…
 * lookups search it and return a pointer to the row or null. CodeOf and NameOf use switches of
 * their own, so a new language has to be added there as well as to the table and the detection
 * order.
 */
#include "game/ui/translator/LanguageTable.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using engine::SystemLanguage;
using Menu = LanguagesForDropdown;

// All() hands the rows out in this order, which follows Languages. The lookups compare values and
// do not depend on it.
constexpr std::array<LanguageEntry, 9> kLanguages = {{
    {"eng", Languages::English, "English", SystemLanguage::English, Menu::English, "English"},
    {"spa", Languages::Spanish, "Spanish", SystemLanguage::Spanish, Menu::Espanol, "Español"},
    {"por", Languages::Portuguese, "Portuguese", SystemLanguage::Portuguese, Menu::Portugues, "Português"},
    {"rus", Languages::Russian, "Russian", SystemLanguage::Russian, Menu::Russian, "Русский"},
    {"fra", Languages::French, "French", SystemLanguage::French, Menu::Francais, "Français"},
    {"tur", Languages::Turkish, "Turkish", SystemLanguage::Turkish, Menu::Turkce, "Türkçe"},
    {"ale", Languages::German, "German", SystemLanguage::German, Menu::Deutsch, "Deutsch"},
    {"ita", Languages::Italian, "Italian", SystemLanguage::Italian, Menu::Italiano, "Italiano"},
    {"pol", Languages::Polaco, "Polish", SystemLanguage::Polish, Menu::Polski, "Polski"},
}};

// The order the device language is compared in; the first match wins.
constexpr std::array<Languages, 9> kDetectionOrder = {
    Languages::English, Languages::Spanish, Languages::Portuguese, Languages::Russian, Languages::French,
    Languages::German,  Languages::Italian, Languages::Turkish,    Languages::Polaco,
};

// Scans from the first row and returns the first match. The pointer leads into a constant table,
// so it stays valid for the whole run and must not be freed.
template <class Pred>
const LanguageEntry* FindEntry(Pred pred) {
    auto it = std::find_if(kLanguages.begin(), kLanguages.end(), pred);
    return it == kLanguages.end() ? nullptr : &*it;
}

}  // namespace

std::span<const LanguageEntry> LanguageTable::All() {
    return kLanguages;
}

// A code from CodeOf need not have a row: "ar" gives null here, and callers have to choose a
// language themselves.
const LanguageEntry* LanguageTable::ByCode(std::string_view code) {
    return FindEntry([code](const LanguageEntry& e) { return e.code == code; });
}

const LanguageEntry* LanguageTable::ByLanguage(Languages language) {
    return FindEntry([language](const LanguageEntry& e) { return e.language == language; });
}

const LanguageEntry* LanguageTable::ByMenuEntry(LanguagesForDropdown entry) {
    return FindEntry([entry](const LanguageEntry& e) { return e.menuEntry == entry; });
}

const LanguageEntry* LanguageTable::BySystemLanguage(engine::SystemLanguage language) {
    for (Languages candidate : kDetectionOrder) {
        const LanguageEntry* entry = ByLanguage(candidate);
        // Read without a null test, so each language in kDetectionOrder must have a row in
        // kLanguages.
        if (entry->systemLanguage == language) return entry;
    }
    // Traductor takes null as a sign to use "eng".
    return nullptr;
}

std::string_view LanguageTable::CodeOf(Idioms idiom) {
    switch (idiom) {
        case Idioms::None:
            return {};
        case Idioms::English:
            return "eng";
        case Idioms::Spanish:
            return "spa";
        case Idioms::Portugues:
            return "por";
        case Idioms::Russian:
            return "rus";
        case Idioms::French:
            return "fra";
        case Idioms::Turkish:
            return "tur";
        case Idioms::Arabic:
            // Has no row in the table, so Traductor::SetLanguage loads the English pack for it
            // while still storing "ar".
            return "ar";
        case Idioms::German:
            return "ale";
        case Idioms::Italian:
            return "ita";
        case Idioms::Polaco:
            return "pol";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return {};
}

LanguagesForDropdown LanguageTable::MenuEntryOf(Languages language) {
    const LanguageEntry* entry = ByLanguage(language);
    // Deutsch is the menu's first entry, with the value 0.
    return entry ? entry->menuEntry : LanguagesForDropdown::Deutsch;
}

std::string_view LanguageTable::NameOf(Languages language) {
    switch (language) {
        case Languages::English:
            return "English";
        case Languages::Spanish:
            return "Spanish";
        case Languages::Portuguese:
            return "Portuguese";
        case Languages::Russian:
            return "Russian";
        case Languages::French:
            return "French";
        case Languages::Turkish:
            return "Turkish";
        case Languages::German:
            return "German";
        case Languages::Italian:
            return "Italian";
        case Languages::Polaco:
            // Not the table's pack name, which is "Polish", so this result cannot be used to find
            // a row's pack.
            return "Polaco";
    }
    return "Unknown";
}

}  // namespace game
