#include "engine/data/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Prefix(std::string_view context) {
    return context.empty() ? std::string("[Json] ") : fmt::format("[Json] {}: ", context);
}

std::string Where(const std::string& path) {
    return path.empty() ? std::string("document") : fmt::format("field '{}'", path);
}

// Values of at least this size round to infinity as floats.
constexpr double kFloatOverflow = 0x1.ffffffp127;

}  // namespace

JsonPath::Scope JsonPath::Field(std::string_view name) {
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
    ++warnings_;
    Log::Warning(Prefix(context_) + Where(path()) + " " + std::string(problem));
}

void ReadContext::WrongType(std::string_view expected) {
    Warn(fmt::format("expects {}", expected));
}

namespace detail {

JsonPath& WritePath() {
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
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    out = shortest;
}

void WriteDouble(Json& out, double value) {
    if (RefuseNonFinite(out, value)) return;
    out = value;
}

bool ReadDouble(const Json& in, double& value, ReadContext& context) {
    if (!in.is_number() || !std::isfinite(in.get<double>())) {
        context.WrongType("a number");
        return false;
    }
    value = in.get<double>();
    return true;
}

bool ReadFloat(const Json& in, float& value, ReadContext& context) {
    double wide = 0;
    if (!ReadDouble(in, wide, context)) return false;
    if (std::fabs(wide) >= kFloatOverflow) {
        context.WrongType("a number within float range");
        return false;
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

bool ReadInt64(const Json& in, std::int64_t& value, std::int64_t min, std::int64_t max,
               ReadContext& context) {
    if (in.is_number_unsigned()) {
        const std::uint64_t number = in.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(max)) {
            value = static_cast<std::int64_t>(number);
            return true;
        }
    } else if (in.is_number_integer()) {
        const std::int64_t number = in.get<std::int64_t>();
        if (number >= min && number <= max) {
            value = number;
            return true;
        }
    } else if (in.is_number_float()) {
        // Whole numbers written as reals (2.0) by other tools.
        const double number = in.get<double>();
        if (number == std::trunc(number) && number >= -0x1p63 && number < 0x1p63) {
            const auto whole = static_cast<std::int64_t>(number);
            if (whole >= min && whole <= max) {
                value = whole;
                return true;
            }
        }
    }
    context.WrongType(fmt::format("an integer from {} to {}", min, max));
    return false;
}

bool ReadUInt64(const Json& in, std::uint64_t& value, std::uint64_t max, ReadContext& context) {
    if (in.is_number_unsigned()) {
        const std::uint64_t number = in.get<std::uint64_t>();
        if (number <= max) {
            value = number;
            return true;
        }
    } else if (in.is_number_float()) {
        const double number = in.get<double>();
        if (number == std::trunc(number) && number >= 0 && number < 0x1p64) {
            const auto whole = static_cast<std::uint64_t>(number);
            if (whole <= max) {
                value = whole;
                return true;
            }
        }
    }
    context.WrongType(fmt::format("an integer from 0 to {}", max));
    return false;
}

std::string Dump(const Json& json, int indent) {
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
        out = Json();
        return false;
    }
}

}  // namespace detail

}  // namespace engine
