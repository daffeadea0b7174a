#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Font;
class TextSpriteAsset;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutSettings {
    const Font* font = nullptr;
    const TextSpriteAsset* sprites = nullptr;
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    // Shrinks (or grows) the size between these so that the text fits its box.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    Vector2 extents;  // the box: width and height
};

// Text placed in a box. Positions are relative to the box's upper-left corner (y grows upwards,
// so everything inside has y <= 0); glyph positions are pens on the baseline.
struct TextLayoutResult {
    struct Glyph {
        int item = 0;  // index into the parsed items
        Vector2 pen;
        float size = 0;
    };
    struct Line {
        float width = 0;
        float baseline = 0;
        float height = 0;
        int firstGlyph = 0;
        int glyphCount = 0;
    };
    struct Box {
        int item = 0;
        Rect rect;
    };
    std::vector<Glyph> glyphs;
    std::vector<Box> sprites;
    std::vector<Rect> underlines;
    std::vector<Color32> underlineColors;
    std::vector<bool> underlineHasColor;
    std::vector<Line> lines;
    Vector2 size;            // width of the widest line, height of all lines
    float fontSize = 0;      // after best fit
    bool truncated = false;  // lines were dropped at the bottom
    bool brokeWord = false;  // a word wider than the box was broken between its letters
};

// Lays parsed text out: advances and kerning from the font, word wrapping (words longer than the
// box break between characters), line spacing, alignment, truncation and best fit.
class TextLayout {
  public:
    static TextLayoutResult Layout(const std::vector<TextItem>& items, const TextLayoutSettings& settings);
};

}  // namespace engine
