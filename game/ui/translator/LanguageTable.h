#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"
#include "game/core/GameplaySettings.h"

namespace game {

// The forced-language setting of the translator; `None` lets the game choose.
enum class Idioms {
    None,
    English,
    Spanish,
    Portugues,
    Russian,
    French,
    Turkish,
    Arabic,
    German,
    Italian,
    Polaco
};

// The entries of the language menu, in menu order (each shown in its own language).
enum class LanguagesForDropdown {
    Deutsch,
    English,
    Espanol,
    Francais,
    Italiano,
    Polski,
    Portugues,
    Russian,
    Turkce
};

// The nine languages the game ships: stored code, settings value, pack, the device language that
// selects it and its place in the language menu.
struct LanguageEntry {
    std::string_view code;  // stored under "language"
    Languages language;
    std::string_view packName;  // the default pack name; the asset is "Lang/" + name
    engine::SystemLanguage systemLanguage;
    LanguagesForDropdown menuEntry;
    std::string_view menuName;  // the language's own name, as the menu shows it
};

class LanguageTable {
  public:
    // In `Languages` order.
    static std::span<const LanguageEntry> All();
    // Exact, case-sensitive; null for any other code.
    static const LanguageEntry* ByCode(std::string_view code);
    // Null for a value outside the nine.
    static const LanguageEntry* ByLanguage(Languages language);
    static const LanguageEntry* ByMenuEntry(LanguagesForDropdown entry);
    // The device languages are tried in a fixed order; null when none of the nine is it.
    static const LanguageEntry* BySystemLanguage(engine::SystemLanguage language);
    // The code a forced language stands for ("ar" for Arabic, which has no pack); empty for None.
    static std::string_view CodeOf(Idioms idiom);
    // The menu entry of a language; the first entry for a value outside the nine.
    static LanguagesForDropdown MenuEntryOf(Languages language);
    static std::string_view NameOf(Languages language);
};

}  // namespace game
