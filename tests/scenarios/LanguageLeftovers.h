#pragma once

// What a language change leaves behind: the texts of the language before that the new one words
// otherwise, and the labels that still read one.

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Text.h"
#include "game/ui/translator/Traductor.h"

namespace language_leftovers {

using Texts = std::unordered_set<std::string>;

// The texts `before` has that `after` words otherwise: a label that shows one was left behind.
inline Texts OnlyIn(const game::GameLanguage& before, const game::GameLanguage& after) {
    Texts after_;
    for (std::string_view id : game::GameLanguage::Ids()) after_.insert(*after.Find(id));
    Texts only;
    for (std::string_view id : game::GameLanguage::Ids()) {
        const std::string& text = *before.Find(id);
        // One letter or a number reads the same in every language.
        if (text.size() > 2 && !after_.contains(text)) only.insert(text);
    }
    return only;
}

inline void Collect(const Texts& old, const std::vector<engine::Text*>& labels, std::vector<std::string>& left) {
    for (engine::Text* label : labels)
        if (old.contains(label->text())) left.push_back(label->gameObject()->name() + ": \"" + label->text() + "\"");
}

// Every label of the scene, shown or not, that still reads one of `old`.
inline std::vector<std::string> LeftBehind(const Texts& old) {
    std::vector<std::string> left;
    Collect(old, engine::FindObjectsOfType<engine::Text>(true), left);
    return left;
}

// The same under one object.
inline std::vector<std::string> LeftBehind(const Texts& old, engine::GameObject& under) {
    std::vector<std::string> left;
    Collect(old, under.GetComponentsInChildren<engine::Text>(true), left);
    return left;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace language_leftovers
