#pragma once

// Whether the labels a player sees keep their text in their boxes.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Every label shown now whose text runs past its box: wider or taller than it, lines dropped at
// its bottom, or a word broken between its letters. Each is named with its text.
inline std::vector<std::string> TextsPastTheirBoxes() {
    constexpr float kSlack = 1.5f;  // canvas units of rounding
    std::vector<std::string> past;
    for (engine::Text* label : engine::FindObjectsOfType<engine::Text>()) {
        if (!label->enabled() || label->text().empty() || label->color().a <= 0.0f) continue;
        const engine::Vector2 box = static_cast<engine::RectTransform*>(label->transform())->size();
        const engine::TextLayoutResult& layout = label->layout();
        std::string why;
        if (layout.brokeWord) why = "a word broken";
        if (layout.truncated) why = "lines cut";
        if (layout.size.x > box.x + kSlack) why = "wider than its box";
        if (layout.size.y > box.y + kSlack) why = "taller than its box";
        if (!why.empty())
            past.push_back(label->gameObject()->name() + " (" + why + "): \"" + label->text() + "\"");
    }
    return past;
}
