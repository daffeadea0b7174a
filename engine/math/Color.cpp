/*
 * Converts colours between RGB and HSV and between Color and HTML text. Parsing gathers 8-bit
 * channels, from hex digits or from a table of names, and turns them into a float Color;
 * formatting goes the other way through Color32, so its rounding decides the digits.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    // Starting from white sets alpha to 1; the branches below replace only r, g and b.
    Color out = white();
    if (S == 0.0f) {
        out.r = out.g = out.b = V;
    } else if (V == 0.0f) {
        out.r = out.g = out.b = 0.0f;
    } else {
        float h6 = H * 6.0f;
        // Hue is split into six sectors, with t as the position inside one. floor, unlike a plain
        // cast, keeps t from going negative for hues below 0. H = 0.5 with S = V = 1 gives sector
        // 3 and t = 0, hence (0, 1, 1), cyan.
        int sector = static_cast<int>(std::floor(h6));
        float t = h6 - static_cast<float>(sector);
        float w = V * (1.0f - S);
        float q = V * (1.0f - S * t);
        float tt = V * (1.0f - S * (1.0f - t));
        // Wraps the hue; % keeps the sign in C++, so negatives need the extra step. H = -0.25
        // gives sector -2, which becomes 4.
        sector %= 6;
        if (sector < 0) sector += 6;
        switch (sector) {
            case 0:
                out.r = V;
                out.g = tt;
                out.b = w;
                break;
            case 1:
                out.r = q;
                out.g = V;
                out.b = w;
                break;
            case 2:
                out.r = w;
                out.g = V;
                out.b = tt;
                break;
            case 3:
                out.r = w;
                out.g = q;
                out.b = V;
                break;
            case 4:
                out.r = tt;
                out.g = w;
                out.b = V;
                break;
            default:
                out.r = V;
                out.g = w;
                out.b = q;
                break;
        }
        if (!hdr) {
            out.r = Mathf::Clamp01(out.r);
            out.g = Mathf::Clamp01(out.g);
            out.b = Mathf::Clamp01(out.b);
        }
    }
    return out;
}

void Color::RGBToHSV(const Color& c, float& H, float& S, float& V) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float delta = mx - mn;
    V = mx;
    S = mx > 0.0f ? delta / mx : 0.0f;
    // All channels are equal, so there is no hue to compute and the divisions by delta are
    // avoided.
    if (delta <= 0.0f) {
        H = 0.0f;
        return;
    }
    float h;
    // The largest channel selects the part of the colour wheel, offset by 0, 2 or 4 sixths. mx is
    // a copy of one of the channels, so the exact comparison is reliable.
    if (mx == c.r)
        h = (c.g - c.b) / delta;
    else if (mx == c.g)
        h = 2.0f + (c.b - c.r) / delta;
    else
        h = 4.0f + (c.r - c.g) / delta;
    h /= 6.0f;
    // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
    // wraps to about 0.917.
    if (h < 0.0f) h += 1.0f;
    H = h;
}

namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    uint32_t rgba;
};

// Values are packed as 0xRRGGBBAA. Names must be lower case, because the parser lowers its input
// before comparing. The array size must match the entries: a larger one would leave null names,
// which the comparison can't take.
constexpr std::array<NamedColor, 23> kNamed = {{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
}};

// Each cast keeps the low 8 bits of the shifted value, so 0xFFA500FF splits into 255, 165, 0, 255.
// The return converts these to floats.
Color FromPacked(uint32_t v) {
    return Color32(uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

std::string Hex2(uint8_t v) {
    static const char* digits = "0123456789ABCDEF";
    return {digits[v >> 4], digits[v & 15]};
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view html, Color& color) {
    if (html.empty()) return false;
    if (html[0] == '#') {
        std::string_view hex = html.substr(1);
        // Checking all digits up front means the HexDigit results below can't be -1.
        for (char ch : hex)
            if (HexDigit(ch) < 0) return false;
        // Alpha starts at 255, so the forms without alpha digits are opaque.
        uint8_t ch[4] = {0, 0, 0, 255};
        if (hex.size() == 3 || hex.size() == 4) {
            // Multiplying by 17 doubles the digit: 8 becomes 136 (0x88) and F becomes 255.
            for (size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<uint8_t>(HexDigit(hex[i]) * 17);
        } else if (hex.size() == 6 || hex.size() == 8) {
            for (size_t i = 0; i < hex.size() / 2; ++i)
                ch[i] = static_cast<uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
        } else {
            return false;
        }
        color = Color32(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    std::string lower(html);
    // The unsigned char parameter matters, since tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& n : kNamed) {
        if (lower == n.name) {
            color = FromPacked(n.rgba);
            return true;
        }
    }
    return false;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
    // The conversion clamps and rounds: 0.5 is 127.5, which goes to the even 128 and prints as
    // "80". Alpha is left out.
    Color32 c = color;
    return Hex2(c.r) + Hex2(c.g) + Hex2(c.b);
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
    Color32 c = color;
    return Hex2(c.r) + Hex2(c.g) + Hex2(c.b) + Hex2(c.a);
}

}  // namespace engine
