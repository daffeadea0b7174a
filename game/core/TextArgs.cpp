/*
 * Copies the text from left to right and swaps each numbered place for its value.
 */
#include "game/core/TextArgs.h"

#include <vector>

namespace game {

std::string TextArgs::Fill(std::string_view text, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> args(values);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            // Accepts one or two characters between the braces: "{0}" gives a distance of 2,
            // "{12}" of 3, while "{}" and "{123}" are copied as text.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                const std::string_view digits = text.substr(i + 1, close - i - 1);
                size_t index = 0;
                bool numeric = true;
                for (char c : digits) {
                    if (c < '0' || c > '9') numeric = false;
                    index = index * 10 + static_cast<size_t>(c - '0');
                }
                if (numeric && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies one character, so "{{0}" still gives a brace followed by the first value.
        out += text[i++];
    }
    return out;
}

}  // namespace game
