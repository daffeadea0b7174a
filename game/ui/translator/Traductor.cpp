/*
 * Chooses the player's language, loads its pack and tells the rest of the game. DetectLanguage
 * settles on a code, SetLanguage maps it to a language, and UseLanguage loads the pack, stores the
 * code, rewrites the labels and raises onLanguageChanged. Translate then serves texts from
 * currentLang, which is replaced as a whole and not edited. A pack that cannot be found or read
 * gives the built-in English record, so currentLang is set once a language has been used.
 */
#include "game/ui/translator/Traductor.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/Settings.h"
#include "game/ui/translator/LabelTexts.h"

namespace game {

namespace {

using engine::Log;
using engine::PlayerPrefs;

// Null while there is no Settings object, so language changes also work without one; each caller
// tests for it.
GameplaySettings* LiveGameplaySettings() {
    Settings* settings = Settings::Instance();
    return settings ? &settings->gameplay : nullptr;
}

// How many ids, and the first few of them: enough to find the gap without filling the log.
std::string JoinIds(const std::vector<std::string>& ids) {
    // Seven ids a to g give "7 (a, b, c, d, e, ...)"; two give "2 (a, b)".
    constexpr size_t kShown = 5;
    std::string joined = std::to_string(ids.size()) + " (";
    for (size_t i = 0; i < ids.size() && i < kShown; ++i) joined += (i ? ", " : "") + ids[i];
    return joined + (ids.size() > kShown ? ", ...)" : ")");
}

}  // namespace

void Traductor::Init() {
    Log::Info("[Traductor] Initializing.");
    langFolder = engine::Application::persistentDataPath() + "/langs";
    fallbackLang = std::make_shared<const GameLanguage>();
    // Must come before the Invoke below, which dereferences currentLang. It raises
    // onLanguageChanged while isInitialized is still false, so a listener to both events is called
    // twice during start-up.
    DetectLanguage();
    isInitialized = true;
    if (!onInitialized.empty()) onInitialized.Invoke(*currentLang);
}

// The first source that applies wins: the forced language, then the stored code, then the device's
// language, then "eng". UseLanguage stores the code it is given, so the device is normally asked
// only on the first run; later starts find the key.
void Traductor::DetectLanguage() {
    Log::Info("[Traductor] Detecting language.");
    std::string code;
    if (forcedLanguage != Idioms::None) {
        code = LanguageTable::CodeOf(forcedLanguage);
    } else if (PlayerPrefs::HasKey(kLanguageKey)) {
        code = PlayerPrefs::GetString(kLanguageKey);
    } else {
        const LanguageEntry* entry = LanguageTable::BySystemLanguage(engine::Application::systemLanguage());
        if (entry) {
            code = entry->code;
            // Set before the Save() below, so that the detected language is already in the
            // settings when they are saved.
            if (GameplaySettings* gameplay = LiveGameplaySettings()) gameplay->language = entry->language;
        } else {
            code = "eng";
        }
        Log::Info("[Traductor] System detected language: " + code);
    }
    if (GameplaySettings* gameplay = LiveGameplaySettings()) gameplay->Save();
    SetLanguage(code);
}

// Returns a reference to a member, so it lives as long as this object. English, and a value
// outside the enum, fall through to the last line.
const std::string& Traductor::PackNameOf(Languages language) const {
    switch (language) {
        case Languages::Spanish:
            return spanishFile;
        case Languages::Portuguese:
            return portugueseFile;
        case Languages::Russian:
            return russianFile;
        case Languages::French:
            return frenchFile;
        case Languages::Turkish:
            return turkishFile;
        case Languages::German:
            return germanFile;
        case Languages::Italian:
            return italianFile;
        case Languages::Polaco:
            return polacoFile;
        case Languages::English:
            break;
    }
    return englishFile;
}

void Traductor::SetLanguage(const std::string& code) {
    Log::Info("[Traductor] SetLanguage(" + code + ")");
    const LanguageEntry* entry = LanguageTable::ByCode(code);
    // For "fra" this is French; for "ar", which has no row, it is English, while "ar" still goes
    // on to UseLanguage.
    const Languages language = entry ? entry->language : Languages::English;
    if (GameplaySettings* gameplay = LiveGameplaySettings()) gameplay->language = language;
    // The code itself is kept, also one the game has no pack for, so a later version that has it
    // picks it up again.
    UseLanguage(language, code);
}

// Unlike the overload that takes a code, this one does not write gameplay->language.
void Traductor::SetLanguage(Languages language) {
    Log::Info("[Traductor] SetLanguage(" + std::string(LanguageTable::NameOf(language)) + ")");
    const LanguageEntry* entry = LanguageTable::ByLanguage(language);
    // A value outside the table selects English and also stores "eng", since there is no code to
    // keep.
    UseLanguage(entry ? entry->language : Languages::English, std::string(entry ? entry->code : "eng"));
}

// The order matters. Relabel and the listeners translate through currentLang, and Translate starts
// detection again when that is null, so the pack comes first. The code is set before the event
// because TextTranslator picks its upper-case rules from currentCode().
void Traductor::UseLanguage(Languages language, const std::string& code) {
    currentLang = GetGameLanguageFromFile(PackNameOf(language));
    currentCode_ = code;
    PlayerPrefs::SetString(kLanguageKey, code);
    PlayerPrefs::Save();
    LabelTexts::Relabel(*this);
    if (!onLanguageChanged.empty()) onLanguageChanged.Invoke(*currentLang);
}

// Clearing the handle makes a second call do nothing, so OnDestroy may follow a failed load that
// has already released it.
void Traductor::ReleasePack() {
    if (langResource.IsValid()) engine::AssetLoader::Release(langResource);
    langResource = {};
}

// Does not return null: each failure ends in an English record. The parsed pack owns copies of its
// texts, so releasing the previous asset here leaves the old currentLang usable until UseLanguage
// replaces it.
std::shared_ptr<const GameLanguage> Traductor::GetGameLanguageFromFile(const std::string& packName) {
    fullPath = langFolder + "/" + packName + ".txt";
    ReleasePack();
    const std::string key = std::string(kPackPrefix) + packName;
    if (engine::AssetLoader::KeyExists(key)) {
        langResource = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(key);
        // Blocks until the load ends, because the caller needs the finished pack as the return
        // value.
        langResource.WaitForCompletion();
    }
    const engine::TextAsset* asset =
        langResource.status() == engine::AsyncOperationStatus::Succeeded ? langResource.result() : nullptr;
    if (!asset) {
        Log::Warning("[Traductor] Language pack " + packName + " cannot be found.");
        Log::Warning("[Traductor] Using internal language (eng) from class GameLanguage.");
        ReleasePack();
        return std::make_shared<const GameLanguage>();
    }
    GameLanguage::ReadReport report;
    auto pack = std::make_shared<const GameLanguage>(GameLanguage::FromJson(asset->text(), &report));
    if (!report.validJson) {
        Log::Error("[Traductor] Language pack " + packName +
                   " is not a JSON object of texts. Using internal language (eng) from class GameLanguage.");
        // FromJson has already returned plain English here, and it stopped before looking at any
        // id, so there is nothing more to report.
        return pack;
    }
    Log::Info("[Traductor] Loaded language pack " + packName + ".");
    // A pack short of texts still plays: those texts stay in English.
    if (!report.missingIds.empty())
        Log::Warning("[Traductor] " + packName + " has no text for: " + JoinIds(report.missingIds));
    if (!report.emptyTexts.empty())
        Log::Warning("[Traductor] " + packName + " leaves empty: " + JoinIds(report.emptyTexts));
    if (!report.unknownKeys.empty())
        Log::Warning("[Traductor] " + packName +
                     " has texts under no known id: " + JoinIds(report.unknownKeys));
    if (!report.wrongTypes.empty())
        Log::Warning("[Traductor] " + packName +
                     " has values that are not texts: " + JoinIds(report.wrongTypes));
    return pack;
}

// An unknown id gives an empty string, which TextTranslator logs and Relabel skips. The result is
// a copy, so it outlives a change of pack.
std::string Traductor::Translate(std::string_view stringId) {
    // Lets a text be read before Init; this loads a pack and raises onLanguageChanged in the
    // middle of the call.
    if (!currentLang) DetectLanguage();
    const std::string* text = currentLang->Find(stringId);
    if (!text) return {};
    if (text->empty()) {
        // Init normally makes this record; it is made here when Translate runs first.
        if (!fallbackLang) fallbackLang = std::make_shared<const GameLanguage>();
        text = fallbackLang->Find(stringId);
    }
    // Two ids may share one text, such as the same word on two buttons. Remembering the latest
    // read lets a label set right afterwards resolve to the id that was asked for.
    LabelTexts::Remember(stringId, *text);
    return *text;
}

// Without the stored key, DetectLanguage goes on to the device's language, unless forcedLanguage
// is set, which still comes first. UseLanguage then writes the key again with the new code.
void Traductor::ForceAutoDetectLanguageAndSave() {
    if (PlayerPrefs::HasKey(kLanguageKey)) {
        PlayerPrefs::DeleteKey(kLanguageKey);
        PlayerPrefs::Save();
    }
    DetectLanguage();
}

void Traductor::ResetLanguageFilesFromPersistantDataPath() {
    // Still empty if Init has not run; without this the paths would start at "/".
    if (langFolder.empty()) langFolder = engine::Application::persistentDataPath() + "/langs";
    // Pointers avoid copying the names. A file that is absent or cannot be deleted is logged, and
    // the loop goes on to the next.
    for (const std::string* name : {&englishFile, &spanishFile, &portugueseFile, &russianFile, &frenchFile,
                                    &turkishFile, &arabicFile, &germanFile, &italianFile, &polacoFile}) {
        fullPath = langFolder + "/" + *name + ".txt";
        if (!engine::Files::FileExists(fullPath)) {
            Log::Info("[Traductor] " + fullPath + " dont exist. Nothing to delete.");
        } else if (engine::Files::DeleteFile(fullPath)) {
            Log::Info("[Traductor] Deleted language " + fullPath + " from PersistantDataPath.");
        } else {
            Log::Warning("[Traductor] Could not delete language " + fullPath + ".");
        }
    }
    // Loads a pack again and raises onLanguageChanged, and also makes sure currentLang is set for
    // the Invoke that follows.
    DetectLanguage();
    onInitialized.Invoke(*currentLang);
}

// Gives back only the loaded asset; a pack still shared elsewhere keeps its own strings.
void Traductor::OnDestroy() {
    ReleasePack();
}

}  // namespace game
