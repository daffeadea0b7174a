#include "game/ui/Traductor.h"

#include "engine/data/PlayerPrefs.h"

namespace game {

namespace {

const std::map<std::string, std::string>& BuiltInEnglish() {
    static const std::map<std::string, std::string> texts = {
        {"profile_problem_reset", "There was a problem with your Profile. It will be reset."},
    };
    return texts;
}

}  // namespace

void Traductor::Init() {
    DetectLanguage();
    isInitialized = true;
}

std::string Traductor::Translate(const std::string& stringId) {
    if (currentLang.empty()) DetectLanguage();
    const auto& texts = BuiltInEnglish();
    auto it = texts.find(stringId);
    return it == texts.end() ? std::string() : it->second;
}

void Traductor::ForceAutoDetectLanguageAndSave() {
    if (engine::PlayerPrefs::HasKey(kLanguageKey)) {
        engine::PlayerPrefs::DeleteKey(kLanguageKey);
        engine::PlayerPrefs::Save();
    }
    DetectLanguage();
}

void Traductor::DetectLanguage() {
    // Only the built-in English pack exists so far, whatever the device language.
    currentLang = "English";
}

}  // namespace game
