/*
 * Converts single JSON values to and from C++ numbers, booleans and texts, and keeps the path that
 * names each value in log messages. The read functions share one contract: they return false,
 * after a warning, when the value is of the wrong kind, and leave the target as it was; a number
 * that merely does not fit is adjusted, reported and accepted. Readers track their position in the
 * ReadContext they are given, while writers share a path per thread. Parse and Dump turn whole
 * documents from and to text and catch the library's errors for malformed input and bad UTF-8.
 */
#include "engine/data/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Prefix(std::string_view context) {
    return context.empty() ? std::string("[Json] ") : fmt::format("[Json] {}: ", context);
}

// An empty path means the root value, so a warning there reads "document expects an object" rather
// than naming a field.
std::string Where(const std::string& path) {
    return path.empty() ? std::string("document") : fmt::format("field '{}'", path);
}

// Values of at least this size round to infinity as floats.
constexpr double kFloatOverflow = 0x1.ffffffp127;

}  // namespace

JsonPath::Scope JsonPath::Field(std::string_view name) {
    // The length is taken before the separator is added, so the scope's destructor removes both:
    // "trucks[2]" has mark 9, grows to "trucks[2].engine" and is cut back to 9 characters. Scopes
    // must therefore end in the reverse order of their creation.
    const size_t mark = text_.size();
    if (!text_.empty()) text_ += '.';
    text_ += name;
    return Scope(*this, mark);
}

JsonPath::Scope JsonPath::Index(size_t index) {
    const size_t mark = text_.size();
    text_ += '[';
    text_ += std::to_string(index);
    text_ += ']';
    return Scope(*this, mark);
}

JsonPath::Scope JsonPath::Key(std::string_view key) {
    const size_t mark = text_.size();
    text_ += "[\"";
    text_ += key;
    text_ += "\"]";
    return Scope(*this, mark);
}

void ReadContext::Warn(std::string_view problem) {
    // Adjusted values count here as well as refused ones, so a read can return true and still
    // raise the count.
    ++warnings_;
    Log::Warning(Prefix(context_) + Where(path()) + " " + std::string(problem));
}

void ReadContext::WrongType(std::string_view expected) {
    Warn(fmt::format("expects {}", expected));
}

namespace detail {

JsonPath& WritePath() {
    // One path per thread keeps documents written at the same time from mixing their field names.
    thread_local JsonPath path;
    return path;
}

namespace {

bool RefuseNonFinite(Json& out, double value) {
    if (std::isfinite(value)) return false;
    Log::Errorf("[Json] {} is {}; written as 0", Where(WritePath().text()),
                std::isnan(value) ? "NaN" : "infinite");
    out = 0.0;
    return true;
}

}  // namespace

void WriteFloat(Json& out, float value) {
    if (RefuseNonFinite(out, value)) return;
    // The shortest text that reads back as this float, held as the double it spells, so that the
    // writer prints that same text (0.1f -> 0.1, not 0.100000001490116).
    char text[32];
    // to_chars writes no terminating zero, so written.ptr marks the end of the text for
    // from_chars.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    out = shortest;
}

void WriteDouble(Json& out, double value) {
    if (RefuseNonFinite(out, value)) return;
    out = value;
}

namespace {

// A number stored as a text ("123456") is read as that number, with a warning; null otherwise.
const Json* NumberOf(const Json& in, Json& parsed, ReadContext& context) {
    if (in.is_number()) return &in;
    if (!in.is_string()) return nullptr;
    const auto& text = in.get_ref<const std::string&>();
    // With exceptions off, malformed text gives a discarded value, which is not a number and so
    // ends in null. The result is stored in the caller's variable because the returned pointer
    // refers to it.
    parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_number()) return nullptr;
    context.Warn(fmt::format("is the text \"{}\"; read as a number", text));
    return &parsed;
}

}  // namespace

bool ReadDouble(const Json& in, double& value, ReadContext& context) {
    Json parsed;
    const Json* number = NumberOf(in, parsed, context);
    if (!number || !std::isfinite(number->get<double>())) {
        context.WrongType("a number");
        return false;
    }
    value = number->get<double>();
    return true;
}

bool ReadFloat(const Json& in, float& value, ReadContext& context) {
    double wide = 0;
    if (!ReadDouble(in, wide, context)) return false;
    // Tested before the cast, which could not represent such a value: 1e39 becomes the largest
    // float, about 3.4028235e38, and -1e39 its negative.
    if (std::fabs(wide) >= kFloatOverflow) {
        // The nearest value a float holds.
        value = std::copysign(std::numeric_limits<float>::max(), wide);
        context.Warn(fmt::format("is {}, beyond a float; read as {}", wide, value));
        return true;
    }
    value = static_cast<float>(wide);
    return true;
}

bool ReadBool(const Json& in, bool& value, ReadContext& context) {
    if (!in.is_boolean()) {
        context.WrongType("true or false");
        return false;
    }
    value = in.get<bool>();
    return true;
}

bool ReadString(const Json& in, std::string& value, ReadContext& context) {
    if (in.is_null()) {
        value.clear();
        return true;
    }
    if (!in.is_string()) {
        context.WrongType("a text");
        return false;
    }
    value = in.get_ref<const std::string&>();
    return true;
}

namespace {

// The nearest whole number in [min, max] to a finite number, with a warning when it is not the
// number itself. Doubles are exact for every integer that can differ from it here.
template <class Int>
bool ReadWhole(const Json& in, Int& value, Int min, Int max, ReadContext& context) {
    Json parsed;
    const Json* number = NumberOf(in, parsed, context);
    // The unsigned case comes first because is_number_integer is also true for unsigned numbers,
    // and values above the int64 range would be misread there. With a max of 255, 300 is stored as
    // 255.
    if (number && number->is_number_unsigned()) {
        const auto whole = number->get<std::uint64_t>();
        value = whole > static_cast<std::uint64_t>(max) ? max : static_cast<Int>(whole);
        if (whole > static_cast<std::uint64_t>(max))
            context.Warn(fmt::format("is {}, above {}; read as {}", whole, max, value));
        return true;
    }
    if (number && number->is_number_integer()) {
        const auto whole = number->get<std::int64_t>();
        // For an unsigned target every negative number is below the range. A signed one compares
        // with its own min, so with -128 to 127, -5 is kept and -200 becomes -128.
        bool below = whole < 0;
        if constexpr (std::is_signed_v<Int>) below = whole < static_cast<std::int64_t>(min);
        if (below) {
            value = min;
            context.Warn(fmt::format("is {}, below {}; read as {}", whole, min, value));
        } else if (whole >= 0 && static_cast<std::uint64_t>(whole) > static_cast<std::uint64_t>(max)) {
            value = max;
            context.Warn(fmt::format("is {}, above {}; read as {}", whole, max, value));
        } else {
            value = static_cast<Int>(whole);
        }
        return true;
    }
    if (number && number->is_number_float() && std::isfinite(number->get<double>())) {
        const double real = number->get<double>();
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, each with the warning below.
        const double rounded = std::round(real);
        // Limits are compared as doubles, and the int64 max becomes 2^63 there, one more than the
        // type holds. Using >= for the upper test clamps that value instead of casting it out of
        // range.
        if (rounded <= static_cast<double>(min)) {
            value = min;
        } else if (rounded >= static_cast<double>(max)) {
            value = max;
        } else {
            value = static_cast<Int>(rounded);
        }
        // Whole numbers written as reals (2.0) by other tools are read as they are.
        if (static_cast<double>(value) != real) context.Warn(fmt::format("is {}; read as {}", real, value));
        return true;
    }
    context.WrongType(fmt::format("an integer from {} to {}", min, max));
    return false;
}

}  // namespace

bool ReadInt64(const Json& in, std::int64_t& value, std::int64_t min, std::int64_t max,
               ReadContext& context) {
    return ReadWhole(in, value, min, max, context);
}

bool ReadUInt64(const Json& in, std::uint64_t& value, std::uint64_t max, ReadContext& context) {
    return ReadWhole(in, value, std::uint64_t{0}, max, context);
}

std::string Dump(const Json& json, int indent) {
    // dump throws on invalid UTF-8, so the document is written again from the start with a handler
    // that replaces the bad bytes.
    try {
        return json.dump(indent);
    } catch (const Json::type_error& e) {
        Log::Warningf("[Json] Invalid UTF-8 in a text, written with replacement characters ({})", e.what());
        return json.dump(indent, ' ', false, Json::error_handler_t::replace);
    }
}

bool Parse(std::string_view text, Json& out, std::string_view context) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        Log::Warning(Prefix(context) + "malformed JSON: " + e.what());
        // parse throws before the assignment happens, so without this reset the caller would still
        // see the earlier contents of out.
        out = Json();
        return false;
    }
}

}  // namespace detail

}  // namespace engine
