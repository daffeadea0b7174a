/*
 * Places parsed text items in a box. Each layout measures the items, breaks them into lines,
 * stacks the lines downwards from y = 0 and then aligns them, emitting glyphs, sprite boxes and
 * underlines. Best fit repeats that whole process at different sizes and keeps the largest that
 * fits. Advances, sizes and spans all use item indices, and the results carry them too, so the
 * item list must stay unchanged while a result is in use.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/TextSpriteAsset.h"

namespace engine {

namespace {

// Advance per unit of font size when there is no font, so text can still be measured.
constexpr float kNoFontAdvance = 0.55f;
constexpr float kTabSpaces = 4.0f;
// Slack for comparisons with the box, so that rounding in summed advances does not wrap or reject
// text that exactly fits.
constexpr float kEpsilon = 0.01f;

// Spaces where a line may break. A no-break space is not among them, so it holds its neighbours
// together.
bool IsSpace(const TextItem& it) {
    return it.kind == TextItem::Kind::Glyph && (it.ch == U' ' || it.ch == U'\t' || it.ch == U'\u3000');
}

FontStyle Combine(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<int>(a) | static_cast<int>(b));
}

// Inline pictures stand about as tall as capitals, sitting a little below the baseline.
float SpriteHeight(const Font* font, float size) {
    // Without a font, size 20 gives 20 * 0.8 * 1.05 = 16.8.
    return size * (font ? font->ascent() : 0.8f) * 1.05f;
}
float SpriteDrop(float size) {
    return 0.12f * size;
}

// Both vectors run parallel to the items. Line breaks have an entry with zero advance, so an
// item's index works everywhere.
struct Measured {
    std::vector<float> advance;
    std::vector<float> size;
};

Measured Measure(const std::vector<TextItem>& items, const TextLayoutSettings& s, float fontSize) {
    Measured m;
    m.advance.resize(items.size());
    m.size.resize(items.size());
    const Font* font = s.font;
    const TextItem* prev = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const TextItem& it = items[i];
        const float size = fontSize * it.format.scale;
        m.size[i] = size;
        float adv = 0;
        if (it.kind == TextItem::Kind::Glyph) {
            const FontStyle style = Combine(it.format.style, s.fontStyle);
            if (it.ch == U'\t') {
                adv = (font ? font->Advance(U' ', style) : kNoFontAdvance) * size * kTabSpaces;
            } else {
                adv = (font ? font->Advance(it.ch, style) : kNoFontAdvance) * size;
                // Kerning needs two neighbouring glyphs of the same style; a sprite or line break
                // in between resets prev.
                if (font && prev && prev->kind == TextItem::Kind::Glyph &&
                    prev->format.style == it.format.style) {
                    adv += font->Kerning(prev->ch, it.ch, style) * size;
                }
            }
            prev = &it;
        } else if (it.kind == TextItem::Kind::Sprite && s.sprites && it.sprite < s.sprites->count()) {
            const auto& e = s.sprites->entry(it.sprite);
            const float h = SpriteHeight(font, size) * e.scale;
            // Width follows the picture's proportions plus a margin of 0.08 of the size. With no
            // font, size 20 and scale 1, a 40 by 20 picture takes 33.6 + 1.6 = 35.2. A picture
            // without height counts as square.
            adv = (e.rect.height > 0 ? h * e.rect.width / e.rect.height : h) + 0.08f * size;
            prev = nullptr;
        } else {
            prev = nullptr;
        }
        m.advance[i] = adv;
    }
    return m;
}

struct LineSpan {
    size_t begin, end;  // items [begin, end)
};

// Greedy breaking: a line is closed when the next item would overflow it. With advances of 10 and
// a width of 35, "ab cd" overflows at c, so the lines are [0, 2) and [3, 5) and the space belongs
// to neither. An empty text still yields one empty line.
std::vector<LineSpan> BreakLines(const std::vector<TextItem>& items, const Measured& m, float maxWidth,
                                 bool wrap, bool& brokeWord) {
    std::vector<LineSpan> lines;
    size_t start = 0;
    float x = 0;
    long lastSpace = -1;
    size_t i = 0;
    while (i < items.size()) {
        const TextItem& it = items[i];
        if (it.kind == TextItem::Kind::LineBreak) {
            lines.push_back({start, i});
            start = i + 1;
            x = 0;
            lastSpace = -1;
            ++i;
            continue;
        }
        const float w = m.advance[i];
        // The i > start test gives each wrapped line at least one item, without which a glyph
        // wider than the box would loop forever. Spaces never cause a break; they may hang over
        // the edge.
        if (wrap && i > start && !IsSpace(it) && x + w > maxWidth + kEpsilon) {
            if (lastSpace >= static_cast<long>(start)) {
                // Break at the last space; the spaces at the break are not shown.
                size_t end = static_cast<size_t>(lastSpace);
                while (end > start && IsSpace(items[end - 1])) --end;
                lines.push_back({start, end});
                start = static_cast<size_t>(lastSpace) + 1;
                while (start < i && IsSpace(items[start])) ++start;
                x = 0;
                // The items after the space move to the new line, so their width is summed again
                // before item i is tried once more.
                for (size_t k = start; k < i; ++k) x += m.advance[k];
                lastSpace = -1;
                continue;
            }
            // One word wider than the box: break between its characters.
            brokeWord = true;
            lines.push_back({start, i});
            start = i;
            x = 0;
            continue;
        }
        if (IsSpace(it)) lastSpace = static_cast<long>(i);
        x += w;
        ++i;
    }
    // Added even when empty, so a text ending in a line break has a blank last line.
    lines.push_back({start, items.size()});
    return lines;
}

TextLayoutResult LayoutAt(const std::vector<TextItem>& items, const TextLayoutSettings& s, float fontSize) {
    TextLayoutResult r;
    r.fontSize = fontSize;
    const Font* font = s.font;
    const float ascentPerUnit = font ? font->ascent() : 0.8f;
    const float descentPerUnit = font ? font->descent() : 0.2f;
    const float lineHeightPerUnit = font ? font->lineHeight() : 1.2f;
    const Measured m = Measure(items, s, fontSize);
    // A box without width turns wrapping off instead of putting every character on its own line.
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.extents.x > 0;
    const std::vector<LineSpan> spans = BreakLines(items, m, s.extents.x, wrap, r.brokeWord);

    struct LineMetrics {
        float ascent, descent, height, width;
    };
    std::vector<LineMetrics> metrics;
    metrics.reserve(spans.size());
    for (const LineSpan& span : spans) {
        float maxSize = 0;
        for (size_t i = span.begin; i < span.end; ++i) maxSize = std::max(maxSize, m.size[i]);
        // A blank line has no items to take a size from, so it gets the height of the base font
        // size.
        if (maxSize <= 0) maxSize = fontSize;
        size_t visibleEnd = span.end;
        while (visibleEnd > span.begin && IsSpace(items[visibleEnd - 1])) --visibleEnd;
        // Trailing spaces are left out, otherwise they would shift right-aligned and centred
        // lines.
        float width = 0;
        for (size_t i = span.begin; i < visibleEnd; ++i) width += m.advance[i];
        metrics.push_back(
            {ascentPerUnit * maxSize, descentPerUnit * maxSize, lineHeightPerUnit * maxSize, width});
    }

    // Lines from the top; the box keeps the lines that fit whole (at least the first).
    std::vector<float> baselines;
    // Without a font, two lines of size 20 at spacing 1 have baselines -16 and -40 and a height of
    // 48. In a truncating box 40 high the second line is dropped and the height is 24.
    float top = 0;
    size_t kept = 0;
    float height = 0;
    for (size_t k = 0; k < metrics.size(); ++k) {
        const float baseline = top - metrics[k].ascent;
        const float bottom = top - metrics[k].height;
        if (s.verticalOverflow == VerticalWrapMode::Truncate && k > 0 && -bottom > s.extents.y + kEpsilon) {
            r.truncated = true;
            break;
        }
        baselines.push_back(baseline);
        height = -bottom;
        // Spacing scales the step to the next line only, so the total height has no extra gap
        // under the last line.
        top -= metrics[k].height * s.lineSpacing;
        ++kept;
    }

    float widest = 0;
    for (size_t k = 0; k < kept; ++k) widest = std::max(widest, metrics[k].width);
    r.size = Vector2(widest, height);
    // With a factor of 0.5, text 48 high in a box of 100 moves down by 26. Text taller than the
    // box gives a negative shift and moves up.
    const float shiftY = (s.extents.y - height) * VerticalAlignment(s.alignment);
    const float halign = HorizontalAlignment(s.alignment);

    for (size_t k = 0; k < kept; ++k) {
        const LineSpan& span = spans[k];
        TextLayoutResult::Line line;
        line.width = metrics[k].width;
        line.height = metrics[k].height;
        line.baseline = baselines[k] - shiftY;
        // Indexes r.glyphs, which leaves out spaces and sprites, so it is not an item index.
        line.firstGlyph = static_cast<int>(r.glyphs.size());
        // A line wider than its box spreads out evenly from the alignment point.
        float x = (s.extents.x - line.width) * halign;
        float underlineStart = 0;
        bool inUnderline = false;
        Color32 underlineColor;
        bool underlineHasColor = false;
        // Closes the open underline, if there is one. The rectangle, colour and colour flag are
        // pushed together because the mesh builder reads the three lists with one index.
        auto endUnderline = [&](float endX, float size) {
            if (!inUnderline) return;
            const float thickness = std::max(0.06f * size, 0.5f);
            r.underlines.push_back(Rect(underlineStart, line.baseline - 0.13f * size - thickness,
                                        endX - underlineStart, thickness));
            r.underlineColors.push_back(underlineColor);
            r.underlineHasColor.push_back(underlineHasColor);
            inUnderline = false;
        };
        for (size_t i = span.begin; i < span.end; ++i) {
            const TextItem& it = items[i];
            const float size = m.size[i];
            if (it.format.underline && !inUnderline) {
                inUnderline = true;
                // The colour is taken from the first underlined item and holds for the whole
                // stretch.
                underlineStart = x;
                underlineColor = it.format.color;
                underlineHasColor = it.format.hasColor;
            } else if (!it.format.underline) {
                endUnderline(x, size);
            }
            if (it.kind == TextItem::Kind::Glyph && !IsSpace(it)) {
                r.glyphs.push_back({static_cast<int>(i), Vector2(x, line.baseline), size});
            } else if (it.kind == TextItem::Kind::Sprite && s.sprites && it.sprite < s.sprites->count()) {
                const float h = SpriteHeight(font, size) * s.sprites->entry(it.sprite).scale;
                // Takes off the margin that Measure added; half of it, 0.04 of the size, goes to
                // the left of the picture.
                const float w = m.advance[i] - 0.08f * size;
                r.sprites.push_back(
                    {static_cast<int>(i), Rect(x + 0.04f * size, line.baseline - SpriteDrop(size), w, h)});
            }
            x += m.advance[i];
        }
        // An underline cannot cross lines, so one still open ends here and starts again on the
        // next line.
        endUnderline(x, fontSize);
        line.glyphCount = static_cast<int>(r.glyphs.size()) - line.firstGlyph;
        r.lines.push_back(line);
    }
    return r;
}

// A size that breaks a word inside does not fit: best fit shrinks the text to whole words first.
bool Fits(const TextLayoutResult& r, const TextLayoutSettings& s) {
    return !r.truncated && !r.brokeWord && r.size.y <= s.extents.y + kEpsilon &&
           r.size.x <= s.extents.x + kEpsilon;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextItem>& items, const TextLayoutSettings& settings) {
    if (!settings.bestFit) return LayoutAt(items, settings, settings.fontSize);
    // The largest whole size that fits, found by halving the range; the smallest when none does.
    TextLayoutSettings s = settings;
    // Trial layouts keep all their lines, so Fits compares the full height with the box.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // Swapped limits are accepted, and the size never goes below 1.
    int lo = static_cast<int>(std::floor(std::max(1.0f, std::min(settings.minSize, settings.maxSize))));
    int hi = static_cast<int>(std::floor(std::max(settings.minSize, settings.maxSize)));
    int best = lo;
    while (lo <= hi) {
        // For sizes 10 to 40 with 18 the largest that fits, the trials are 25, 17, 21, 19 and 18.
        // The search relies on smaller sizes fitting whenever a larger one does.
        const int mid = (lo + hi) / 2;
        if (Fits(LayoutAt(items, s, static_cast<float>(mid)), s)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Laid out again with the caller's own overflow mode, so text too big even at the smallest
    // size can still be truncated.
    return LayoutAt(items, settings, static_cast<float>(best));
}

}  // namespace engine
