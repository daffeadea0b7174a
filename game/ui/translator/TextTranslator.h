#pragma once

#include <string>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

namespace game {

struct GameLanguage;

// Keeps the label on its object in the player's language: writes the text of `id` when enabled
// and again whenever the translator starts or the language changes.
class TextTranslator : public engine::Behaviour {
  public:
    std::string id;
    // The label on the same object, looked up when the component is enabled.
    engine::Ref<engine::Text> label;
    // Put before and after the translated text, as they are.
    std::string prefix;
    std::string sufix;
    // Shows the translated text in upper case, in the rules of the current language.
    bool toUpper = false;

    void SetId(std::string newId, bool applyNow);
    void UpdateWithLang(const GameLanguage& language);
    void Apply();

    // Upper case outside rich-text tags, so "<b>" and "<sprite name=star>" keep working.
    static std::string ToUpperKeepingTags(std::string_view text, std::string_view languageCode);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::EventHandle onInitialized_;
    engine::EventHandle onLanguageChanged_;
};

}  // namespace game
