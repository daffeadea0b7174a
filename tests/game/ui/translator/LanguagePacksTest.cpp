/*
 * Checks the translation packs as data, without starting the translator. ShippedPacks picks the
 * table entries that have a file, Read parses one of them, and the tests compare the result with a
 * default-built GameLanguage, with the UI font or with word tables kept in the tests. Marks and
 * Join reduce a text to its placeholders and tags, so that two languages can be compared by those
 * alone. The later tests hold the lesson texts against the button labels, key placeholders and
 * direction words they must contain.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/Font.h"
#include "game/ui/translator/GameLanguage.h"
#include "game/ui/translator/LanguageTable.h"
#include "game/ui/translator/Traductor.h"

namespace game::test {
namespace {

// The pack files as shipped, read raw (the translator fills gaps with English; these tests must
// see the gaps).
class LanguagePacksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
    }
    void TearDown() override { engine::AssetLoader::Reset(); }

    static std::string KeyOf(const LanguageEntry& entry) {
        return std::string(Traductor::kPackPrefix) + std::string(entry.packName);
    }
    // Never throws on bad input: the last argument of parse turns exceptions off, so malformed
    // JSON, or the empty text used for a missing asset, gives a discarded value. Both is_object()
    // and contains() are false on it, which lets a test fail with its own message.
    static nlohmann::json Read(const LanguageEntry& entry) {
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(KeyOf(entry));
        const engine::TextAsset* asset = handle.WaitForCompletion();
        nlohmann::json json = nlohmann::json::parse(asset ? asset->text() : std::string(), nullptr, false);
        // The JSON has its own copy of the texts by now, so the asset can go.
        engine::AssetLoader::Release(handle);
        return json;
    }
    // Leaves out languages without a file and does not report them, so a test that needs all nine
    // has to check the count itself. The result points into the table, which must therefore
    // outlive the call to All().
    static std::vector<const LanguageEntry*> ShippedPacks() {
        std::vector<const LanguageEntry*> shipped;
        for (const LanguageEntry& entry : LanguageTable::All()) {
            if (engine::AssetLoader::KeyExists(KeyOf(entry))) shipped.push_back(&entry);
        }
        return shipped;
    }
};

// What a translation must carry over unchanged: the numbered and key placeholders and every markup tag
// (sprite names included), as sorted lists so that order may change with the grammar.
std::vector<std::string> Marks(const std::string& text) {
    // For "Hold {key:Brake} for <b>{0}</b>" the sorted result is </b>, <b>, {0}, {key:Brake}.
    // Repeated marks stay in the list, so a translation that uses {0} once where the English has
    // it twice is noticed.
    static const std::regex mark(R"(\{\d+\}|\{key:\w+\}|<[^<>]*>)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

// One string per list keeps a failed comparison readable on a single line.
std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
    return joined;
}

TEST_F(LanguagePacksTest, AllNineLanguagesShipAPack) {
    for (const LanguageEntry& entry : LanguageTable::All())
        EXPECT_TRUE(engine::AssetLoader::KeyExists(KeyOf(entry))) << "no pack " << KeyOf(entry);
}

TEST_F(LanguagePacksTest, EveryShippedPackHasEveryTextWithTheEnglishPlaceholders) {
    const GameLanguage english;
    const auto shipped = ShippedPacks();
    // With no packs the loop below would check nothing and the test would pass.
    ASSERT_FALSE(shipped.empty());
    for (const LanguageEntry* entry : shipped) {
        SCOPED_TRACE(std::string(entry->packName));
        const nlohmann::json pack = Read(*entry);
        ASSERT_TRUE(pack.is_object()) << "not a JSON object";
        for (std::string_view id : GameLanguage::Ids()) {
            const std::string key(id);
            auto it = pack.find(key);
            // The type has to be checked before get_ref, which throws on a value that is not a
            // string. The loop goes on after a failure, so one run lists all the gaps of a pack.
            if (it == pack.end() || !it->is_string()) {
                ADD_FAILURE() << key << ": missing or not a text";
                continue;
            }
            const std::string& text = it->get_ref<const std::string&>();
            EXPECT_FALSE(text.empty()) << key << ": empty";
            // Dereferenced without a check: Find must know every id that Ids() lists.
            const std::string& original = *english.Find(id);
            EXPECT_EQ(Join(Marks(text)), Join(Marks(original))) << key << ": \"" << text << "\"";
        }
        // A misspelt id would be dropped silently by the game.
        for (const auto& [key, value] : pack.items())
            EXPECT_NE(english.Find(key), nullptr) << key << ": no such text id";
    }
}

TEST_F(LanguagePacksTest, TheEnglishPackIsTheBuiltInEnglish) {
    // The file is what translators work from; the game itself falls back on the built-in texts.
    const nlohmann::json pack = Read(*LanguageTable::ByCode("eng"));
    ASSERT_TRUE(pack.is_object());
    const GameLanguage english;
    // Together with the loop below this rules out extra entries: when each id is found and the
    // counts are equal, there is no room for an unknown key.
    EXPECT_EQ(pack.size(), GameLanguage::Ids().size());
    for (std::string_view id : GameLanguage::Ids()) {
        const auto it = pack.find(std::string(id));
        EXPECT_TRUE(it != pack.end() && it->is_string() && *it == *english.Find(id)) << id;
    }
}

// Every letter of every shipped pack, and the letters the languages need, are in the UI's font, so
// nothing shows as an empty box.
TEST_F(LanguagePacksTest, TheUiFontHasEveryLetterOfThePacks) {
    const auto font = engine::Font::Default();
    // If even a plain A is missing, the font itself did not load, and the test stops here instead
    // of reporting each text in turn.
    ASSERT_TRUE(font->HasGlyph(U'A'));
    auto check = [&](const std::string& where, const std::string& utf8) {
        // Tags are cut out first, since the letters of a tag or sprite name are not drawn.
        // Placeholders in braces stay and are checked like other text.
        static const std::regex tag(R"(<[^<>]*>)");
        const std::string visible = std::regex_replace(utf8, tag, "");
        std::u32string letters;
        for (size_t i = 0; i < visible.size();) {
            const unsigned char c = static_cast<unsigned char>(visible[i]);
            // The first byte of a UTF-8 sequence gives its length, and the mask on the next line
            // keeps that byte's payload bits. Ж is D0 96: length 2, D0 & 1F = 10, then (10 << 6) |
            // 16 = 416 in hex, its code point.
            const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
            // The second condition keeps a sequence cut off at the end of the text from being read
            // past the end.
            for (int k = 1; k < length && i + k < visible.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(visible[i + k]) & 0x3F);
            i += static_cast<size_t>(length);
            // Line breaks and other control characters need no glyph. A missing letter is added
            // each time it occurs, so the count in the message is of occurrences, not of different
            // letters.
            if (cp >= 0x20 && !font->HasGlyph(cp)) letters += cp;
        }
        EXPECT_TRUE(letters.empty()) << where << " has " << letters.size()
                                     << " letters the font lacks, first U+" << std::hex
                                     << static_cast<uint32_t>(letters.empty() ? 0 : letters[0]);
    };
    check("Russian letters", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя№");
    check("Polish letters", "ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    check("Turkish letters", "ÇĞİÖŞÜçğıöşü");
    check("Western letters", "ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿÁÍÑÓÚáíñóúãõßÄÖ¿¡«»€–—’“”…");
    for (const LanguageEntry* entry : ShippedPacks()) {
        const nlohmann::json pack = Read(*entry);
        // Nothing to look through here; the placeholder test above already fails for such a pack.
        if (!pack.is_object()) continue;
        for (const auto& [key, value] : pack.items())
            if (value.is_string()) check(std::string(entry->packName) + "." + key, value.get<std::string>());
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// A lesson's help names a button by the label the button shows, in every pack: by touch and on
// the desktop alike.
TEST_F(LanguagePacksTest, LessonHelpNamesEachButtonByItsOwnLabel) {
    // Each row pairs a help text with the button it talks about, and the touch and click forms of
    // a step share one label. For example, both tut_5_press_winch and tut_5_click_winch must
    // contain the pack's own crank_legs text. Renaming a button in a pack therefore means changing
    // its help texts too.
    const std::pair<const char*, const char*> helpAndLabel[] = {
        {"tut_3_press_driving_mode", "enter_truck"},  {"tut_3_click_driving_mode", "enter_truck"},
        {"tut_4_press_gas_station_button", "gps_to_fuel"}, {"tut_4_click_fuel_button", "gps_to_fuel"},
        {"tut_4_touch_gasoil_button", "fuel"},        {"tut_4_click_gasoil_button", "fuel"},
        {"tut_4_touch_lubricant", "oil"},             {"tut_4_click_lubricant", "oil"},
        {"tut_4_touch_refrigerant", "refrigerant"},   {"tut_4_click_refrigerant", "refrigerant"},
        {"tut_4_touch_to_finish_charge", "close"},    {"tut_4_click_to_finish_charge", "close"},
        {"tut_5_press_winch", "crank_legs"},          {"tut_5_click_winch", "crank_legs"},
        {"tut_5_press_hook", "unhook_trailer"},       {"tut_5_click_hook", "unhook_trailer"},
        {"tut_6_press_job", "gps_to_job"},            {"tut_6_click_job", "gps_to_job"},
    };
    const std::vector<const LanguageEntry*> packs = ShippedPacks();
    // ShippedPacks drops a missing pack silently, so without this count its language would go
    // unchecked.
    ASSERT_EQ(packs.size(), 9u);
    for (const LanguageEntry* entry : packs) {
        const nlohmann::json pack = Read(*entry);
        for (const auto& [help, label] : helpAndLabel) {
            // Has to stop the test: operator[] on a const JSON object must not be given a key that
            // is absent.
            ASSERT_TRUE(pack.contains(help) && pack.contains(label)) << entry->packName << " " << help;
            const std::string text = pack[help].get<std::string>();
            // The match is exact, capitals and endings included, so a label that is inflected to
            // fit the sentence fails.
            EXPECT_NE(text.find(pack[label].get<std::string>()), std::string::npos)
                << entry->packName << " " << help << ": " << text;
        }
    }
}

// On the desktop a lesson's help for a control with a key names that key, as a place the player's
// own binding fills, in every pack; the touch form of the same step names none.
TEST_F(LanguagePacksTest, LessonHelpOnTheDesktopNamesTheKeysOfItsControls) {
    // The placeholders are compared with their braces, so a key's name written out as plain words
    // does not count. An empty list means the text must hold no key placeholder.
    const std::pair<const char*, std::vector<const char*>> helpAndKeys[] = {
        {"tut_1_click_engine_button", {"{key:StartEngine}"}},
        {"tut_2_click_external_camera", {"{key:CamSwitch}"}},
        {"tut_3_click_walk_mode", {"{key:WalkMode}"}},
        {"tut_4_turn_steering_keys", {"{key:SteerLeft}", "{key:SteerRight}"}},
        {"tut_5_drive_to_hook_keys", {"{key:GearDown}", "{key:Throttle}"}},
        {"tut_7_red_mode_enter_key", {"{key:Throttle}"}},
        {"tut_7_double_press_accelerator_key", {"{key:Throttle}"}},
        {"tut_7_brake_red_recommendation_key", {"{key:Brake}"}},
        {"tut_7_double_press_brake_key", {"{key:Brake}"}},
        {"tut_7_keep_brake_key_until_stop", {"{key:Brake}"}},
        {"tut_7_accelerate_40_and_hold_key", {"{key:CruiseControl}"}},
        {"tut_7_double_press_accelerator", {}},
        {"tut_7_telemetry_info", {}},
    };
    const std::vector<const LanguageEntry*> packs = ShippedPacks();
    ASSERT_EQ(packs.size(), 9u);
    for (const LanguageEntry* entry : packs) {
        const nlohmann::json pack = Read(*entry);
        for (const auto& [help, keys] : helpAndKeys) {
            ASSERT_TRUE(pack.contains(help)) << entry->packName << " " << help;
            const std::string text = pack[help].get<std::string>();
            for (const char* key : keys)
                EXPECT_NE(text.find(key), std::string::npos) << entry->packName << " " << help << ": " << text;
            // The loop above checks nothing for an empty list, so this looks for the start of a
            // placeholder, whatever key name follows.
            if (keys.empty()) EXPECT_EQ(text.find("{key:"), std::string::npos) << entry->packName << " " << help;
        }
    }
}

// The engine switch and the walk button show icons, not names: each pack names them by the arrow
// that points at them, on the desktop and by touch. The telemetry panel, which no arrow points at,
// goes by its place at the lower left in the step that first names it.
TEST_F(LanguagePacksTest, LessonHelpNamesAnIconButtonByTheArrowAndTheTelemetryPanelByItsPlace) {
    // Some entries are only the part of a word that stays the same: "strzałk" fits both strzałka
    // and strzałkę, and "kun gösterdiği" fits okun with a small or a capital O. The transparent
    // std::less<> lets find take packName without building a std::string first.
    const std::map<std::string, std::pair<std::string, std::string>, std::less<>> arrowAndLowerLeft = {
        {"English", {"arrow", "lower left"}},    {"French", {"flèche", "en bas à gauche"}},
        {"German", {"Pfeil", "unten links"}},    {"Italian", {"freccia", "in basso a sinistra"}},
        {"Polish", {"strzałk", "lewym dolnym"}}, {"Portuguese", {"seta", "inferior esquerdo"}},
        {"Russian", {"стрелк", "слева внизу"}},  {"Spanish", {"flecha", "abajo a la izquierda"}},
        {"Turkish", {"kun gösterdiği", "sol alttaki"}},
    };
    const char* byTheArrow[] = {"tut_1_press_engine_button",         "tut_1_press_engine_button_again",
                                "tut_1_press_engine_button_top_bar", "tut_1_click_engine_button",
                                "tut_1_click_engine_button_again",   "tut_3_click_walk_mode",
                                "tut_3_press_walk_mode"};
    const char* byItsPlace[] = {"tut_7_telemetry_info", "tut_7_accelerate_40_and_hold_telemetry",
                                "tut_7_telemetry_info_click"};
    const std::vector<const LanguageEntry*> packs = ShippedPacks();
    ASSERT_EQ(packs.size(), 9u);
    for (const LanguageEntry* entry : packs) {
        const auto words = arrowAndLowerLeft.find(entry->packName);
        // A language added to the table needs its words added to the map above, or the test ends
        // here.
        ASSERT_NE(words, arrowAndLowerLeft.end()) << entry->packName;
        const nlohmann::json pack = Read(*entry);
        // ASSERT_TRUE returns only from this lambda, so a missing text is reported and the loops
        // below go on to the next one.
        const auto says = [&](const char* help, const std::string& word) {
            ASSERT_TRUE(pack.contains(help)) << entry->packName << " " << help;
            const std::string text = pack[help].get<std::string>();
            EXPECT_NE(text.find(word), std::string::npos) << entry->packName << " " << help << ": " << text;
        };
        for (const char* help : byTheArrow) says(help, words->second.first);
        for (const char* help : byItsPlace) says(help, words->second.second);
    }
}

}  // namespace
}  // namespace game::test
