#include "game/ui/translator/LabelTexts.h"

#include <memory>
#include <unordered_map>

#include "engine/ui/Text.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

using IdsByText = std::unordered_map<std::string, std::string>;

// The ids of a pack's texts; the first id of a text wins, as the pack lists them.
IdsByText IdsOf(const GameLanguage& pack) {
    IdsByText ids;
    ids.reserve(GameLanguage::Ids().size());
    for (std::string_view id : GameLanguage::Ids()) {
        const std::string* text = pack.Find(id);
        if (text && !text->empty()) ids.emplace(*text, std::string(id));
    }
    return ids;
}

struct Tables {
    IdsByText remembered;
    // The pack the current table was made of, kept alive so its address stays its own.
    std::shared_ptr<const GameLanguage> pack;
    IdsByText current;
    IdsByText english = IdsOf(*GameLanguage::BuiltInEnglish());
};

Tables& tables() {
    // Never destroyed: labels may be set while the statics go.
    static auto* t = new Tables;
    return *t;
}

const std::string* Lookup(const IdsByText& ids, std::string_view text) {
    auto it = ids.find(std::string(text));
    return it == ids.end() ? nullptr : &it->second;
}

// Installed when the translator's library is loaded, so labels made before anything else keep ids.
[[maybe_unused]] const bool kInstalled = (LabelTexts::Install(), true);

}  // namespace

void LabelTexts::Install() {
    engine::Text::SetTextIdResolver([](std::string_view text) { return Resolve(text); });
}

std::string LabelTexts::Resolve(std::string_view text) {
    Tables& t = tables();
    if (const std::string* id = Lookup(t.remembered, text)) return *id;
    if (const std::string* id = Lookup(t.current, text)) return *id;
    if (const std::string* id = Lookup(t.english, text)) return *id;
    return {};
}

void LabelTexts::Remember(std::string_view id, std::string_view text) {
    if (id.empty() || text.empty()) return;
    tables().remembered.insert_or_assign(std::string(text), std::string(id));
}

void LabelTexts::Relabel(Traductor& translator) {
    Tables& t = tables();
    if (translator.currentLang && translator.currentLang != t.pack) {
        t.pack = translator.currentLang;
        t.current = IdsOf(*t.pack);
    }
    for (engine::Text* label : engine::Text::LabelsWithTextId()) {
        const std::string id = label->textId();
        const std::string text = translator.Translate(id);
        if (!text.empty()) label->SetTextWithId(text, id);
    }
}

}  // namespace game
