#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "game/ui/translator/GameLanguage.h"
#include "game/ui/translator/LanguageTable.h"

namespace game {

// Holds the language pack of the player's language for the whole run (it is created outside the
// scenes), chooses the language at start-up and switches it on request. Texts are read from
// `currentLang` when they are built, or by id through Translate; labels that must follow a change
// carry a TextTranslator.
class Traductor : public Singleton<Traductor> {
  public:
    static constexpr int LANGUAGE_SCHEMA_VERSION = 1;
    static constexpr const char* kLanguageKey = "language";
    static constexpr std::string_view kPackPrefix = "Lang/";

    // Pack names; the asset of a pack is "Lang/" + name.
    std::string englishFile = "English";
    std::string spanishFile = "Spanish";
    std::string portugueseFile = "Portuguese";
    std::string russianFile = "Russian";
    std::string frenchFile = "French";
    std::string turkishFile = "Turkish";
    std::string arabicFile = "Arabic";
    std::string germanFile = "German";
    std::string italianFile = "Italian";
    std::string polacoFile = "Polish";
    // Anything but None forces that language at every detection.
    Idioms forcedLanguage = Idioms::None;

    // Raised with the current pack at the end of Init and after the language files are reset.
    static inline engine::Event<const GameLanguage&> onInitialized;
    // Raised with the new pack after every language change.
    static inline engine::Event<const GameLanguage&> onLanguageChanged;

    // The pack of the chosen language; the built-in English one until the first detection.
    std::shared_ptr<const GameLanguage> currentLang = GameLanguage::BuiltInEnglish();
    std::shared_ptr<const GameLanguage> fallbackLang;
    // The persistent data folder's "langs"; no pack is read from it.
    std::string langFolder;
    bool isInitialized = false;
    // The file path last formed for a pack name (log lines, deleting old language files).
    std::string fullPath;
    engine::AsyncOperationHandle<engine::TextAsset> langResource;

    void Init();
    // A stored code; any code that is not one of the nine gives English and is still stored.
    void SetLanguage(const std::string& code);
    void SetLanguage(Languages language);
    // Forgets the stored language choice and detects the device language again.
    void ForceAutoDetectLanguageAndSave();
    void ResetLanguageFilesFromPersistantDataPath();
    // The pack of that name, or the built-in English texts when it cannot be loaded.
    std::shared_ptr<const GameLanguage> GetGameLanguageFromFile(const std::string& packName);
    // The current pack's text of an id (English where the pack leaves it empty); empty for a name
    // that is no text id.
    std::string Translate(std::string_view stringId);
    // The code the last SetLanguage stored ("eng", ...; empty before the first).
    const std::string& currentCode() const { return currentCode_; }
    // The pack name of a forced language or a language of the table.
    const std::string& PackNameOf(Languages language) const;

  protected:
    void OnDestroy() override;

  private:
    void DetectLanguage();
    // Loads the language's pack, stores the code and announces the change.
    void UseLanguage(Languages language, const std::string& code);
    void ReleasePack();

    std::string currentCode_;
};

}  // namespace game
