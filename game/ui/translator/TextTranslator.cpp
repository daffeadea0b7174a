/*
 * Writes a translated text into the label beside it and keeps it current. Enabling subscribes to
 * the translator's two events and, if the translator is already running, applies the text at once;
 * each event leads back to Apply, which asks Traductor for the text of the id. Upper casing goes
 * through ICU, piece by piece around the rich-text tags.
 */
#include "game/ui/translator/TextTranslator.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/core/Log.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

// ICU's locale for a stored code ("tur" needs the dotted capital I).
const char* IcuLocale(std::string_view code) {
    if (code == "tur") return "tr";
    if (code == "ale") return "de";
    if (code == "rus") return "ru";
    if (code == "pol") return "pl";
    if (code == "fra") return "fr";
    if (code == "spa") return "es";
    if (code == "por") return "pt";
    if (code == "ita") return "it";
    // Covers "eng" and codes not listed above, such as "ar".
    return "en";
}

// The result can be longer than the input, as "Straße" becomes "STRASSE", so it is built as a new
// string.
std::string Upper(std::string_view text, const icu::Locale& locale) {
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string out;
    unicode.toUpper(locale).toUTF8String(out);
    return out;
}

}  // namespace

std::string TextTranslator::ToUpperKeepingTags(std::string_view text, std::string_view languageCode) {
    const icu::Locale locale(IcuLocale(languageCode));
    std::string out;
    size_t pos = 0;
    // Each round raises the text before a tag and copies the tag unchanged: "Go <b>now</b>" gives
    // "GO ", "<b>", "NOW", "</b>".
    while (pos < text.size()) {
        const size_t open = text.find('<', pos);
        const size_t close = open == std::string_view::npos ? open : text.find('>', open);
        // No tag is left, or a '<' has no '>' after it. The rest is then plain text: "a < b"
        // becomes "A < B".
        if (close == std::string_view::npos) {
            out += Upper(text.substr(pos), locale);
            break;
        }
        out += Upper(text.substr(pos, open - pos), locale);
        out += text.substr(open, close + 1 - open);
        pos = close + 1;
    }
    return out;
}

void TextTranslator::OnEnable() {
    // The handlers capture this, so the handles are kept for OnDisable to remove them before the
    // object goes away.
    onInitialized_ = Traductor::onInitialized +=
        [this](const GameLanguage& language) { UpdateWithLang(language); };
    onLanguageChanged_ = Traductor::onLanguageChanged +=
        [this](const GameLanguage& language) { UpdateWithLang(language); };
    label = gameObject()->GetComponent<engine::Text>();
    Traductor* translator = Traductor::Existing();
    // A component enabled after start-up has missed onInitialized, so it reads its text directly.
    if (translator && translator->isInitialized && !id.empty()) Apply();
}

void TextTranslator::OnDisable() {
    Traductor::onInitialized -= onInitialized_;
    Traductor::onLanguageChanged -= onLanguageChanged_;
}

void TextTranslator::SetId(std::string newId, bool applyNow) {
    id = std::move(newId);
    Traductor* translator = Traductor::Existing();
    if (applyNow && translator && translator->isInitialized) Apply();
}

// The pack passed in is not needed: Traductor sets currentLang before it raises either event, and
// Apply reads through that.
void TextTranslator::UpdateWithLang(const GameLanguage&) {
    if (!id.empty()) Apply();
}

void TextTranslator::Apply() {
    if (id.empty()) return;
    Traductor* translator = Traductor::Instance();
    std::string text = translator->Translate(id);
    if (text.empty()) {
        engine::Log::Warning("[TextTranslator] No text for id '" + id + "' on " + gameObject()->name() + ".");
        return;
    }
    // Only the translated text is raised; prefix and sufix keep their case.
    if (toUpper) text = ToUpperKeepingTags(text, translator->currentCode());
    if (engine::Text* target = label.get()) target->SetText(prefix + text + sufix);
}

}  // namespace game
