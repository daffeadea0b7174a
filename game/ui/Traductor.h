#pragma once

#include <map>
#include <string>

#include "game/core/Singleton.h"

namespace game {

// Minimal form until the translator and its language packs are built: the built-in English texts
// the game core shows, and the stored language choice.
class Traductor : public Singleton<Traductor> {
  public:
    static constexpr const char* kLanguageKey = "language";

    bool isInitialized = false;
    // The detected language ("English", ...); empty until one is set.
    std::string currentLang;

    void Init();
    // The text of the id; empty when no pack has it.
    std::string Translate(const std::string& stringId);
    // Forgets the stored language choice and detects the device language again.
    void ForceAutoDetectLanguageAndSave();

  private:
    void DetectLanguage();
};

}  // namespace game
