#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/translator/TextTranslator.h"
#include "tests/game/ui/translator/TranslatorFixture.h"

namespace game::test {
namespace {

using engine::PlayerPrefs;

// The first start on each device language: what is stored, what the settings hold, which entry
// the language menu shows.
TEST_F(TranslatorTest, FirstStartTakesTheDeviceLanguage) {
    struct Case {
        const char* locale;
        const char* code;
        Languages language;
        LanguagesForDropdown menu;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "eng", Languages::English, LanguagesForDropdown::English},
        {"es_ES.UTF-8", "spa", Languages::Spanish, LanguagesForDropdown::Espanol},
        {"pt_BR.UTF-8", "por", Languages::Portuguese, LanguagesForDropdown::Portugues},
        {"ru_RU.UTF-8", "rus", Languages::Russian, LanguagesForDropdown::Russian},
        {"fr_FR.UTF-8", "fra", Languages::French, LanguagesForDropdown::Francais},
        {"tr_TR.UTF-8", "tur", Languages::Turkish, LanguagesForDropdown::Turkce},
        {"de_DE.UTF-8", "ale", Languages::German, LanguagesForDropdown::Deutsch},
        {"it_IT.UTF-8", "ita", Languages::Italian, LanguagesForDropdown::Italiano},
        {"pl_PL.UTF-8", "pol", Languages::Polaco, LanguagesForDropdown::Polski},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        PlayerPrefs::DeleteAll();
        settings->gameplay.language = Languages::English;
        DeviceLanguage device(c.locale);
        Traductor::Instance()->Init();
        EXPECT_EQ(stored(), c.code);
        EXPECT_EQ(gameplayLanguage(), c.language);
        EXPECT_EQ(LanguageTable::MenuEntryOf(gameplayLanguage()), c.menu);
        // The detected language was saved with the settings record.
        EXPECT_NE(PlayerPrefs::GetString(GameplaySettings::kKey).find("\"language\""), std::string::npos);
    }
    EXPECT_EQ(static_cast<int>(LanguagesForDropdown::Polski), 5);
}

TEST_F(TranslatorTest, ADeviceLanguageWithoutAPackGivesEnglishAndLeavesTheSettingAlone) {
    settings->gameplay.language = Languages::Italian;
    DeviceLanguage device("ja_JP.UTF-8");
    translator->Init();
    EXPECT_EQ(stored(), "eng");
    // SetLanguage("eng") puts English in memory; what detection itself leaves is the record's own
    // value, which a settings screen reload brings back.
    EXPECT_EQ(translator->currentLang->yes, "Yes");
    EXPECT_TRUE(translator->isInitialized);
}

TEST_F(TranslatorTest, AStoredChoiceWinsOverTheDeviceAndAForcedLanguageOverBoth) {
    DeviceLanguage device("fr_FR.UTF-8");
    PlayerPrefs::SetString("language", "ita");
    translator->Init();
    EXPECT_EQ(stored(), "ita");
    EXPECT_EQ(gameplayLanguage(), Languages::Italian);

    translator->forcedLanguage = Idioms::German;
    translator->Init();
    EXPECT_EQ(stored(), "ale");
    EXPECT_EQ(gameplayLanguage(), Languages::German);
}

TEST_F(TranslatorTest, AnUnknownCodeGivesEnglishAndKeepsTheCode) {
    RegisterPack("Spanish", R"({"yes": "Sí"})");
    PlayerPrefs::SetString("language", "spa");
    translator->Init();
    ASSERT_EQ(translator->currentLang->yes, "Sí");

    engine::LogCapture log;
    translator->SetLanguage(std::string("ar"));
    EXPECT_EQ(translator->currentLang->yes, "Yes");
    EXPECT_EQ(gameplayLanguage(), Languages::English);
    EXPECT_EQ(stored(), "ar");
    // The next start keeps it: English again, and the key still says "ar".
    translator->Init();
    EXPECT_EQ(stored(), "ar");
    EXPECT_EQ(translator->Translate("no"), "No");
    // The forced Arabic has no pack either.
    translator->forcedLanguage = Idioms::Arabic;
    translator->Init();
    EXPECT_EQ(stored(), "ar");
    EXPECT_EQ(translator->currentCode(), "ar");
}

TEST_F(TranslatorTest, SettingAnEnumValueStoresItsCodeButNotTheSetting) {
    RegisterPack("Polish", R"({"yes": "Tak", "no": "Nie"})");
    translator->Init();
    settings->gameplay.language = Languages::English;
    translator->SetLanguage(Languages::Polaco);
    EXPECT_EQ(stored(), "pol");
    EXPECT_EQ(translator->currentLang->yes, "Tak");
    EXPECT_EQ(gameplayLanguage(), Languages::English);
    // A value outside the nine gives English.
    translator->SetLanguage(static_cast<Languages>(42));
    EXPECT_EQ(stored(), "eng");
    EXPECT_EQ(translator->currentLang->no, "No");
}

TEST_F(TranslatorTest, TranslateFallsBackToEnglishAndKnowsOnlyTextIds) {
    // A pack that leaves texts empty or null, holds a number and a misspelt id.
    RegisterPack("Russian", R"({"yes": "", "no": null, "cancel": 7, "close": "Закрыть", "Close": "x"})");
    engine::LogCapture log;
    translator->SetLanguage(std::string("rus"));
    const GameLanguage& pack = *translator->currentLang;
    // The gaps are named in the log, so a translator can find them.
    EXPECT_TRUE(log.Contains("Russian leaves empty: 2 (yes, no)"));
    EXPECT_TRUE(log.Contains("Russian has texts under no known id: 1 (Close)"));
    EXPECT_TRUE(log.Contains("Russian has values that are not texts: 1 (cancel)"));
    EXPECT_EQ(translator->Translate("yes"), "Yes");
    EXPECT_EQ(translator->Translate("no"), "No");
    EXPECT_EQ(translator->Translate("cancel"), "Cancel");
    EXPECT_EQ(translator->Translate("close"), "Закрыть");
    // Code that reads the pack's fields directly never gets a blank label either.
    EXPECT_EQ(pack.yes, "Yes");
    EXPECT_EQ(pack.no, "No");
    // Names that are no text id, written the other case among them.
    EXPECT_EQ(translator->Translate("Language"), "");
    EXPECT_EQ(translator->Translate("Close"), "");
    EXPECT_EQ(translator->Translate(""), "");
    EXPECT_EQ(translator->Translate("language"), "Language");
}

TEST_F(TranslatorTest, ABrokenOrMissingPackGivesTheBuiltInEnglish) {
    RegisterPack("French", "{ not json");
    engine::LogCapture log;
    translator->SetLanguage(std::string("fra"));
    EXPECT_EQ(translator->currentLang->settings_saved, "Settings has been saved.");
    EXPECT_TRUE(log.Contains("[Traductor] Language pack French is not a JSON object"));
    EXPECT_EQ(stored(), "fra");

    translator->germanFile = "NoSuchPack";
    int changes = 0;
    auto handle = Traductor::onLanguageChanged += [&](const GameLanguage&) { ++changes; };
    translator->SetLanguage(std::string("ale"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(translator->currentLang->no, "No");
    EXPECT_TRUE(log.Contains("[Traductor] Using internal language (eng) from class GameLanguage."));
    EXPECT_EQ(stored(), "ale");
    Traductor::onLanguageChanged -= handle;
}

TEST_F(TranslatorTest, AForcedDetectionForgetsTheStoredChoice) {
    DeviceLanguage device("tr_TR.UTF-8");
    PlayerPrefs::SetString("language", "spa");
    translator->Init();
    ASSERT_EQ(stored(), "spa");
    translator->ForceAutoDetectLanguageAndSave();
    EXPECT_EQ(stored(), "tur");
    EXPECT_EQ(gameplayLanguage(), Languages::Turkish);
}

TEST_F(TranslatorTest, ResettingLanguageFilesDeletesThemAndAnnouncesThePackAgain) {
    translator->Init();
    std::filesystem::create_directories(dataDir / "langs");
    std::ofstream(dataDir / "langs" / "Spanish.txt") << "{}";
    int announced = 0;
    auto handle = Traductor::onInitialized += [&](const GameLanguage&) { ++announced; };
    engine::LogCapture log;
    translator->ResetLanguageFilesFromPersistantDataPath();
    EXPECT_FALSE(std::filesystem::exists(dataDir / "langs" / "Spanish.txt"));
    EXPECT_TRUE(log.Contains("from PersistantDataPath."));
    EXPECT_TRUE(log.Contains("Polish.txt dont exist. Nothing to delete."));
    EXPECT_EQ(announced, 1);
    Traductor::onInitialized -= handle;
}

// Labels made the usual way, a text set from a text id, follow every pack the translator loads:
// those set before it started too. A label whose text is its own keeps it.
TEST_F(TranslatorTest, PlainLabelsSetFromATextIdFollowEveryPack) {
    RegisterPack("German", R"({"settings": "Einstellungen", "close": "Schließen", "yes": "Ja"})");
    RegisterPack("Polish", R"({"settings": "Ustawienia", "close": "Zamknij", "yes": "Tak"})");
    const auto label = [](const std::string& text) {
        engine::Text* made =
            engine::GameObject::CreateWith<engine::RectTransform>("Label")->AddComponent<engine::Text>();
        made->SetText(text);
        return made;
    };
    // Built before the translator reads the player's pack, as the main panel is.
    engine::Text* early = label(UIText("settings", "Settings"));
    engine::Text* fromField = label(translator->currentLang->close);
    engine::Text* own = label("USA-WEST");
    engine::Text* changed = label(UIText("yes", "Yes"));
    changed->SetText("42 km");
    EXPECT_EQ(early->textId(), "settings");
    EXPECT_TRUE(own->textId().empty());
    // A name the player typed stays as typed, though it reads like a text of the pack.
    engine::InputField* name = engine::DefaultControls::CreateInputField(
        engine::GameObject::CreateWith<engine::RectTransform>("Form")->transform(), UIText("close", "Close"),
        engine::UIStyle::Default());
    name->SetText("Yes");

    PlayerPrefs::SetString(Traductor::kLanguageKey, "ale");
    translator->Init();
    EXPECT_EQ(early->text(), "Einstellungen");
    EXPECT_EQ(fromField->text(), "Schließen");
    EXPECT_EQ(own->text(), "USA-WEST");
    EXPECT_EQ(changed->text(), "42 km");
    EXPECT_EQ(name->textComponent()->text(), "Yes");
    EXPECT_EQ(static_cast<engine::Text*>(name->placeholder())->text(), "Schließen");
    // A label hidden while the language changes follows too.
    early->gameObject()->SetActive(false);
    translator->SetLanguage(Languages::Polaco);
    EXPECT_EQ(early->text(), "Ustawienia");
    EXPECT_EQ(fromField->text(), "Zamknij");
    // Set again in the new language, a label still knows its id.
    changed->SetText(UIText("yes", "Yes"));
    translator->SetLanguage(Languages::English);
    EXPECT_EQ(changed->text(), "Yes");
    EXPECT_EQ(early->text(), "Settings");
}

// A label with a translator, as the screens carry them.
class TextTranslatorTest : public TranslatorTest {
  protected:
    TextTranslator* MakeLabel(const std::string& id, const std::string& initial = "label") {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Label_" + id);
        engine::Text* text = go->AddComponent<engine::Text>();
        text->SetText(initial);
        go->SetActive(false);
        TextTranslator* translated = go->AddComponent<TextTranslator>();
        translated->id = id;
        return translated;
    }
    static std::string TextOf(TextTranslator* t) {
        return t->gameObject()->GetComponent<engine::Text>()->text();
    }
};

TEST_F(TextTranslatorTest, LabelsFollowTheLanguageWhileEnabled) {
    RegisterPack("Spanish", R"({"settings": "Ajustes", "close": "Cerrar"})");
    RegisterPack("Turkish", R"({"settings": "Ayarlar", "close": "Kapat"})");
    TextTranslator* early = MakeLabel("settings");
    early->gameObject()->SetActive(true);
    // Enabled before the translator starts: it waits for the first pack.
    EXPECT_EQ(TextOf(early), "label");
    translator->Init();
    EXPECT_EQ(TextOf(early), "Settings");

    TextTranslator* hidden = MakeLabel("close");
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(hidden), "Close");
    hidden->gameObject()->SetActive(false);

    int changes = 0;
    auto handle = Traductor::onLanguageChanged += [&](const GameLanguage& pack) {
        ++changes;
        EXPECT_EQ(pack.settings, "Ajustes");
    };
    translator->SetLanguage(std::string("spa"));
    EXPECT_EQ(changes, 1);
    Traductor::onLanguageChanged -= handle;
    EXPECT_EQ(TextOf(early), "Ajustes");
    // A hidden label follows as well: every label that shows a language text does.
    EXPECT_EQ(TextOf(hidden), "Cerrar");
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(hidden), "Cerrar");

    translator->SetLanguage(Languages::Turkish);
    EXPECT_EQ(TextOf(early), "Ayarlar");
    EXPECT_EQ(TextOf(hidden), "Kapat");
}

TEST_F(TextTranslatorTest, UpperCaseKeepsPrefixSuffixAndTags) {
    RegisterPack(
        "Turkish",
        R"({"gift_coupon": "Hediye kuponu", "watch_ad_bonus_XP": "Bir <b>iş</b> için <sprite name=star> ister misin?"})");
    translator->Init();
    TextTranslator* label = MakeLabel("gift_coupon");
    label->prefix = "- ";
    label->sufix = " (x)";
    label->toUpper = true;
    label->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(label), "- GIFT COUPON (x)");
    translator->SetLanguage(std::string("tur"));
    // Turkish rules: the dotted i has a dotted capital.
    EXPECT_EQ(TextOf(label), "- HEDİYE KUPONU (x)");
    label->SetId("watch_ad_bonus_XP", true);
    EXPECT_EQ(TextOf(label), "- BİR <b>İŞ</b> İÇİN <sprite name=star> İSTER MİSİN? (x)");
}

TEST_F(TextTranslatorTest, AnIdThatIsNoTextKeepsTheLabel) {
    translator->Init();
    TextTranslator* label = MakeLabel("Settings", "as it was");
    engine::LogCapture log;
    label->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(label), "as it was");
    EXPECT_TRUE(log.Contains("[TextTranslator] No text for id 'Settings'"));
    // An empty id does nothing at all.
    label->SetId("", true);
    EXPECT_EQ(TextOf(label), "as it was");
}

}  // namespace
}  // namespace game::test
