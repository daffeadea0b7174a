#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Font.h"

namespace engine {

class TextStyleSheet;
class TextSpriteAsset;

// The look of a stretch of text.
struct TextFormat {
    FontStyle style = FontStyle::Normal;
    bool underline = false;
    bool hasColor = false;
    Color32 color;
    // Size relative to the text's font size.
    float scale = 1.0f;

    bool operator==(const TextFormat& o) const {
        return style == o.style && underline == o.underline && hasColor == o.hasColor &&
               (!hasColor || color == o.color) && scale == o.scale;
    }
};

// One thing to lay out: a character, an inline picture or a line break, in its format.
struct TextItem {
    enum class Kind : uint8_t { Glyph, Sprite, LineBreak };
    Kind kind = Kind::Glyph;
    char32_t ch = 0;
    int sprite = -1;
    TextFormat format;
};

// A run of items sharing one format: what the rich text parser's tests and tools look at.
struct TextRun {
    std::u32string text;
    int sprite = -1;  // an inline picture instead of text
    bool lineBreak = false;
    TextFormat format;
};

// Reads the markup of labels: <b>, <i>, <u>, <color=#RRGGBB[AA]|name>, <size=N|N%>, <br>,
// <sprite name=...> from a sprite sheet and <style=NAME> from a style sheet; "\n" breaks lines.
// Anything that is not a well-formed known tag (an unknown picture or style included) stays as
// plain text; unknown pictures and styles are also reported.
class RichText {
  public:
    struct Result {
        std::vector<TextItem> items;
        std::vector<std::string> problems;
    };

    static Result Parse(std::string_view utf8, float baseSize, bool richText, const TextStyleSheet* styles,
                        const TextSpriteAsset* sprites);
    // Consecutive items of the same style merged into runs.
    static std::vector<TextRun> Runs(const std::vector<TextItem>& items);
    // The text without markup, as shown.
    static std::string PlainText(const std::vector<TextItem>& items);

    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(std::u32string_view text);
};

}  // namespace engine
