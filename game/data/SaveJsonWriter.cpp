#include "game/data/SaveJsonWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

namespace game {

namespace {

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not a valid one (the same
// sequences the JSON library accepts).
size_t SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const size_t left = text.size() - i;
    const auto continuation = [&](size_t k, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return byte(i + k) >= low && byte(i + k) <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3) return 0;
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4) return 0;
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

// How each byte is written inside a string.
enum class ByteKind : uint8_t { Plain, Escaped, Utf8 };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
        kinds[c] = c >= 0x80                           ? ByteKind::Utf8
                   : c < 0x20 || c == '"' || c == '\\' ? ByteKind::Escaped
                                                       : ByteKind::Plain;
    }
    return kinds;
}();

// Writes one escaped ASCII byte at `at` and returns the end.
char* Escape(char* at, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto two = [&](char second) {
        at[0] = '\\';
        at[1] = second;
        return at + 2;
    };
    switch (c) {
        case '"':
            return two('"');
        case '\\':
            return two('\\');
        case '\b':
            return two('b');
        case '\f':
            return two('f');
        case '\n':
            return two('n');
        case '\r':
            return two('r');
        case '\t':
            return two('t');
        default:
            std::memcpy(at, "\\u00", 4);
            at[4] = kHex[c >> 4];
            at[5] = kHex[c & 0x0F];
            return at + 6;
    }
}

constexpr size_t kFloatSlots = 1024;
constexpr size_t kDoubleSlots = 512;

struct FloatSlot {
    uint32_t bits;
    uint8_t length;  // 0: empty
    char text[27];
};
struct DoubleSlot {
    uint64_t bits;
    uint8_t length;  // 0: empty
    char text[39];
};

template <size_t Slots>
size_t SlotOf(uint64_t bits) {
    static_assert((Slots & (Slots - 1)) == 0);
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 40) & (Slots - 1);
}

// The JSON library's own shortest form of a finite double, so the text matches its writer.
size_t DoubleText(char (&text)[64], double value) {
    return static_cast<size_t>(nlohmann::detail::to_chars(text, text + sizeof text, value) - text);
}

}  // namespace

// Small direct-mapped caches of finished numbers: a save writes mostly the same ones over and over.
// One per thread that writes, so that two writers never share one.
struct SaveJsonWriter::Caches {
    FloatSlot floats[kFloatSlots] = {};
    DoubleSlot doubles[kDoubleSlots] = {};

    static Caches& ForThisThread() {
        thread_local std::unique_ptr<Caches> caches;
        if (!caches) caches = std::make_unique<Caches>();
        return *caches;
    }
};

void SaveJsonKeys::Add(const char* name) {
    Entry entry{name, 0, {}};
    const std::string_view text(name);
    const bool plain =
        text.size() + 4 <= sizeof entry.text && std::all_of(text.begin(), text.end(), [](char c) {
            return kByteKinds[static_cast<unsigned char>(c)] == ByteKind::Plain;
        });
    if (plain) {
        entry.text[0] = ',';
        entry.text[1] = '"';
        std::memcpy(entry.text + 2, text.data(), text.size());
        entry.text[text.size() + 2] = '"';
        entry.text[text.size() + 3] = ':';
        entry.length = static_cast<uint8_t>(text.size() + 4);
    }
    entries_.push_back(entry);
}

SaveJsonWriter::SaveJsonWriter(size_t expectedSize) : caches_(Caches::ForThisThread()) {
    // Some slack, so that a save the size of the last one never has to move.
    buffer_.resize(expectedSize + expectedSize / 16 + 1024);
}

void SaveJsonWriter::Grow(size_t bytes) {
    buffer_.resize(std::max(buffer_.size() * 2, used_ + bytes));
}

std::string SaveJsonWriter::Take() && {
    buffer_.resize(used_);
    return std::move(buffer_);
}

void SaveJsonWriter::KeyTheLongWay(std::string_view name, bool first) {
    if (!first) Put(',');
    String(name);
    Put(':');
}

bool SaveJsonWriter::String(std::string_view text) {
    // At worst every byte becomes a six-byte escape.
    char* const start = Room(text.size() * 6 + 2);
    char* at = start;
    *at++ = '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (kByteKinds[c]) {
            case ByteKind::Plain:
                *at++ = static_cast<char>(c);
                ++i;
                break;
            case ByteKind::Escaped:
                at = Escape(at, c);
                ++i;
                break;
            case ByteKind::Utf8: {
                const size_t length = SequenceLength(text, i);
                if (length == 0) return false;
                std::memcpy(at, text.data() + i, length);
                at += length;
                i += length;
                break;
            }
        }
    }
    *at++ = '"';
    used_ += static_cast<size_t>(at - start);
    return true;
}

// The slot's cached text of `bits`, made by `spell` into a 64-character buffer when the slot holds
// another number; false (with the text put straight out) when it is longer than a slot keeps.
template <class Slot, class Spell>
bool SaveJsonWriter::PutCached(Slot& slot, decltype(Slot::bits) bits, Spell&& spell) {
    if (slot.length == 0 || slot.bits != bits) {
        char text[64];
        const size_t length = spell(text);
        if (length > sizeof slot.text) {
            Put(std::string_view(text, length));
            return false;
        }
        std::memcpy(slot.text, text, length);
        slot.length = static_cast<uint8_t>(length);
        slot.bits = bits;
    }
    PutSlot(slot.text, slot.length);
    return true;
}

bool SaveJsonWriter::Double(double value) {
    if (!std::isfinite(value)) return false;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutCached(caches_.doubles[SlotOf<kDoubleSlots>(bits)], bits,
              [&](char(&text)[64]) { return DoubleText(text, value); });
    return true;
}

bool SaveJsonWriter::Float(float value) {
    if (!std::isfinite(value)) return false;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutCached(caches_.floats[SlotOf<kFloatSlots>(bits)], bits, [&](char(&text)[64]) {
        // As the engine's writer: the shortest text of the float, held as the double it spells.
        char shortestText[32];
        const auto written = std::to_chars(shortestText, shortestText + sizeof shortestText, value);
        double shortest = value;
        std::from_chars(shortestText, written.ptr, shortest);
        return DoubleText(text, shortest);
    });
    return true;
}

}  // namespace game
