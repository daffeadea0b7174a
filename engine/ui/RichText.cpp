/*
 * Turns marked-up UTF-8 into a flat list of items, each carrying its complete format, and groups
 * those into runs. The parser walks code points and keeps the open formatting in counters and
 * stacks; Emit copies their present state into each item. Styles are expanded by parsing their
 * opening and closing text with the same parser, so their tags change the same state. A tag that
 * isn't accepted stays visible as ordinary text, and formatting left open lasts to the end.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/ui/TextSpriteAsset.h"
#include "engine/ui/TextStyleSheet.h"

namespace engine {

namespace {

// Styles may use styles; deeper nesting is a loop in the sheet.
constexpr int kMaxStyleDepth = 4;

std::string Lower(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    // Other characters become '?', which keeps one char per code point and can't match a letter in
    // a tag name.
    for (char32_t c : s) out += c < 128 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?';
    return out;
}

std::string Narrow(std::u32string_view s) {
    return RichText::EncodeUtf8(s);
}

std::string Trim(std::string s) {
    // Takes unsigned char because isspace is undefined for negative values, which UTF-8 bytes can
    // be where char is signed.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string Unquote(std::string s) {
    s = Trim(std::move(s));
    // Needs a matching pair, so a lone quote stays. Blanks inside the quotes are kept.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

bool ParseFloat(std::string_view s, float& out) {
    // from_chars doesn't accept a leading plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used, so "12px" fails, and isfinite turns away the "inf" and "nan"
    // that from_chars reads.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Lives for one Parse call. It holds a reference to the result and pointers to the sheets and
// their styles, so these must outlive it.
class Parser {
  public:
    Parser(float base, const TextStyleSheet* styles, const TextSpriteAsset* sprites, RichText::Result& out)
        : base_(base > 0 ? base : 1.0f), styles_(styles), sprites_(sprites), out_(out) {}

    void Segment(std::u32string_view s, bool rich, int depth) {
        for (size_t i = 0; i < s.size(); ++i) {
            const char32_t c = s[i];
            // Dropped so that "\r\n" makes one line break.
            if (c == U'\r') continue;
            if (c == U'\n') {
                Emit(TextItem::Kind::LineBreak, 0, -1);
                continue;
            }
            if (rich && c == U'<') {
                const size_t close = s.find(U'>', i + 1);
                const size_t reopen = s.find(U'<', i + 1);
                // A tag must close before the next '<'. In "2 < 3 <b>x</b>" the first '<' meets
                // another one before any '>', so it is shown as text and <b> still works.
                if (close != std::u32string_view::npos &&
                    (reopen == std::u32string_view::npos || reopen > close) &&
                    Tag(s.substr(i + 1, close - i - 1), depth)) {
                    i = close;
                    continue;
                }
            }
            Emit(TextItem::Kind::Glyph, c, -1);
        }
    }

  private:
    void Emit(TextItem::Kind kind, char32_t c, int sprite) {
        TextItem item;
        item.kind = kind;
        item.ch = c;
        item.sprite = sprite;
        TextFormat& f = item.format;
        // Bold is bit 1 and italic is bit 2, so both together give 3.
        f.style = static_cast<FontStyle>((bold_ > 0 ? 1 : 0) | (italic_ > 0 ? 2 : 0));
        f.underline = underline_ > 0;
        f.hasColor = !colors_.empty();
        if (f.hasColor) f.color = colors_.back();
        f.scale = sizes_.empty() ? 1.0f : sizes_.back();
        out_.items.push_back(item);
    }

    // Counts nesting, so in <b><b>x</b>y</b> the y is still bold. A closing tag with nothing open
    // returns false and is shown as text.
    static bool Counter(int& counter, bool closing) {
        if (!closing) {
            ++counter;
            return true;
        }
        if (counter == 0) return false;
        --counter;
        return true;
    }

    bool Tag(std::u32string_view raw, int depth) {
        // Tags are matched on the lowered form, while values come from text to keep their case.
        // The prefixes cut off below are ASCII, so their lengths hold in both.
        const std::string lower = Trim(Lower(raw));
        const std::string text = Trim(Narrow(raw));
        if (lower == "b" || lower == "/b") return Counter(bold_, lower[0] == '/');
        if (lower == "i" || lower == "/i") return Counter(italic_, lower[0] == '/');
        if (lower == "u" || lower == "/u") return Counter(underline_, lower[0] == '/');
        if (lower == "br" || lower == "br/" || lower == "br /") {
            Emit(TextItem::Kind::LineBreak, 0, -1);
            return true;
        }
        if (lower == "/color") return Pop(colors_);
        if (lower == "/size") return Pop(sizes_);
        if (lower.rfind("color=", 0) == 0) {
            Color c;
            // Nothing is pushed on failure, so a later </color> can't close a colour that never
            // opened.
            if (!ColorUtility::TryParseHtmlString(Unquote(text.substr(6)), c)) return false;
            colors_.push_back(Color32::FromColor(c));
            return true;
        }
        if (lower.rfind("size=", 0) == 0) return Size(Unquote(text.substr(5)));
        if (lower.rfind("sprite", 0) == 0) return Sprite(text);
        if (lower.rfind("style=", 0) == 0) {
            const std::string name = Unquote(text.substr(6));
            const TextStyleSheet::Style* style = styles_ ? styles_->Find(name) : nullptr;
            // The top text has depth 0, so styles can open up to four levels deep; a fifth is
            // reported like a missing one, which ends a style that uses itself.
            if (!style || depth >= kMaxStyleDepth) {
                out_.problems.push_back("unknown style '" + name + "'");
                return false;
            }
            // What the opening text switches on lasts until </style> parses the closing text, so
            // an opening of <b> needs a closing of </b>.
            styleStack_.push_back(style);
            // The decoded temporary lives until the call returns, so the view passed on stays
            // valid.
            Segment(RichText::DecodeUtf8(style->opening), true, depth + 1);
            return true;
        }
        if (lower == "/style") {
            if (styleStack_.empty()) return false;
            const TextStyleSheet::Style* style = styleStack_.back();
            // Popped before the closing text is parsed, so a </style> inside that text closes the
            // next outer style and not this one again.
            styleStack_.pop_back();
            Segment(RichText::DecodeUtf8(style->closing), true, depth + 1);
            return true;
        }
        return false;
    }

    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    // Stores a factor of the base size. With base 20, "150%" and "30" both give 1.5, and "+10"
    // adds 0.5 to the current factor. Percentages don't build on the current size.
    bool Size(const std::string& value) {
        if (value.empty()) return false;
        const float current = sizes_.empty() ? 1.0f : sizes_.back();
        float v = 0;
        if (value.back() == '%') {
            if (!ParseFloat(std::string_view(value).substr(0, value.size() - 1), v) || v < 0) return false;
            sizes_.push_back(v / 100.0f);
        } else if (value.front() == '+' || value.front() == '-') {
            if (!ParseFloat(value, v)) return false;
            // Stops at zero: with base 20 and factor 1, "-30" would give -0.5.
            sizes_.push_back(std::max(0.0f, current + v / base_));
        } else {
            if (!ParseFloat(value, v) || v < 0) return false;
            sizes_.push_back(v / base_);
        }
        return true;
    }

    bool Sprite(const std::string& text) {
        // <sprite name=money>, <sprite name="money">, <sprite="money">
        std::string name;
        const std::string lower = Lower(RichText::DecodeUtf8(text));
        if (const size_t at = lower.find("name="); at != std::string::npos) {
            name = text.substr(at + 5);
        } else if (lower.rfind("sprite=", 0) == 0) {
            name = text.substr(7);
        } else {
            return false;
        }
        name = Unquote(name);
        // With no sprite asset each name counts as unknown, so the tag is reported and stays in
        // the text.
        const int index = sprites_ ? sprites_->Find(name) : -1;
        if (index < 0) {
            out_.problems.push_back("unknown sprite '" + name + "'");
            return false;
        }
        Emit(TextItem::Kind::Sprite, 0, index);
        return true;
    }

    float base_;
    const TextStyleSheet* styles_;
    const TextSpriteAsset* sprites_;
    RichText::Result& out_;
    int bold_ = 0, italic_ = 0, underline_ = 0;
    std::vector<Color32> colors_;
    std::vector<float> sizes_;
    std::vector<const TextStyleSheet::Style*> styleStack_;
};

}  // namespace

RichText::Result RichText::Parse(std::string_view utf8, float baseSize, bool richText,
                                 const TextStyleSheet* styles, const TextSpriteAsset* sprites) {
    Result result;
    Parser parser(baseSize, styles, sprites, result);
    parser.Segment(DecodeUtf8(utf8), richText, 0);
    return result;
}

// Joins neighbouring glyphs of equal format. Sprites and line breaks get a run of their own and
// end the one before: plain "ab", bold "c", a break and "d" make four runs.
std::vector<TextRun> RichText::Runs(const std::vector<TextItem>& items) {
    std::vector<TextRun> runs;
    for (const TextItem& it : items) {
        const bool glyph = it.kind == TextItem::Kind::Glyph;
        if (glyph && !runs.empty()) {
            TextRun& last = runs.back();
            if (last.sprite < 0 && !last.lineBreak && last.format == it.format) {
                last.text += it.ch;
                continue;
            }
        }
        TextRun run;
        if (glyph) run.text = it.ch;
        run.sprite = it.kind == TextItem::Kind::Sprite ? it.sprite : -1;
        run.lineBreak = it.kind == TextItem::Kind::LineBreak;
        run.format = it.format;
        runs.push_back(std::move(run));
    }
    return runs;
}

// Sprites leave no trace in the result, so its positions can differ from item indices.
std::string RichText::PlainText(const std::vector<TextItem>& items) {
    std::u32string s;
    for (const TextItem& it : items) {
        if (it.kind == TextItem::Kind::Glyph) s += it.ch;
        if (it.kind == TextItem::Kind::LineBreak) s += U'\n';
    }
    return EncodeUtf8(s);
}

std::u32string RichText::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a stray continuation byte or an impossible lead.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = len > 0 && i + len <= s.size();
        for (int k = 1; valid && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 0x2) valid = false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (cb & 0x3F);
        }
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // A broken byte shows as the replacement character instead of eating the rest.
            out += U'\uFFFD';
            // Moves on by one byte only, so a good character after a broken one isn't lost. A
            // sequence cut short after E2 82 gives two replacement characters.
            ++i;
            continue;
        }
        out += c;
        i += static_cast<size_t>(len);
    }
    return out;
}

// Expects code points up to 0x10FFFF, which DecodeUtf8 guarantees for its output. For example,
// 0xE9 takes the two-byte form and becomes C3 A9.
std::string RichText::EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace engine
