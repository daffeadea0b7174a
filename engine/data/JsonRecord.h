#pragma once

// JSON form of plain records, over nlohmann::ordered_json.
//
// A record (at namespace scope) lists its public fields, in declaration order, with HV_FIELDS:
//
//     struct Bonus {
//         bool fuelDiscount = false;
//         int count = 0;
//         std::vector<std::string> names;
//         HV_FIELDS(fuelDiscount, count, names)
//     };
//
//     std::string text = engine::ToJsonString(bonus);          // {"fuelDiscount":false,"count":0,"names":[]}
//     engine::FromJsonString(text, bonus, "bonus.json");       // false + warning when malformed
//
// Writing puts every field in declaration order. Reading overwrites only the keys present and
// ignores unknown keys; a value of the wrong type keeps the field's current value and logs
// "[Json] <context>: field 'trucks[2].engine.rpm' expects a number". Nothing throws. A number reads
// as the nearest value its field holds (rounded, clamped, or from a text that is one), with a warning.
// Field kinds: bool; every integer width (numbers); float (the shortest text that reads back the same
// float: 0.1f writes 0.1) and double; enums (their
// number); std::string (null reads as ""); nested records (always written, so always present after a
// read); std::vector (null reads as empty; elements start from their defaults); std::optional (null
// when empty); std::map<std::string, T> (an object); Vector2/3/4 and Quaternion ({"x","y","z","w"}),
// Color ({"r","g","b","a"}) and Color32 (the same, as integers). NaN and infinity are never written:
// the field is written as 0 and an error is logged.
//
// Other types get a JSON form in one of three ways:
//   1. Overloads found by argument-dependent lookup, in the type's namespace:
//          void WriteJson(engine::Json& out, const Curve& value);
//          bool ReadJson(const engine::Json& in, Curve& value, engine::ReadContext& context);
//   2. A specialisation of engine::JsonAdapter<T> with the same two functions as statics:
//          template <> struct engine::JsonAdapter<AssetRef> {
//              static void Write(Json& out, const AssetRef& value);
//              static bool Read(const Json& in, AssetRef& value, ReadContext& context);
//          };
//   3. For a struct that cannot carry HV_FIELDS, its field list at global scope:
//          HV_EXTERNAL_FIELDS(engine::Vector3, x, y, z)
// Read receives only values that are present; it returns false when it left the value unchanged,
// after reporting why with context.WrongType("...") or context.Warn("..."). Nested values go
// through WriteJsonValue / ReadJsonValue inside context.Field / Index / Key scopes, so that
// warnings name the full path.

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// HV_FIELDS(a, b, ...) -> VisitFields(visit) calling visit("a", a); visit("b", b); ... (up to 342).
#define HV_DETAIL_PARENS ()
#define HV_DETAIL_EXPAND(...) \
    HV_DETAIL_EXPAND4(HV_DETAIL_EXPAND4(HV_DETAIL_EXPAND4(HV_DETAIL_EXPAND4(__VA_ARGS__))))
#define HV_DETAIL_EXPAND4(...) \
    HV_DETAIL_EXPAND3(HV_DETAIL_EXPAND3(HV_DETAIL_EXPAND3(HV_DETAIL_EXPAND3(__VA_ARGS__))))
#define HV_DETAIL_EXPAND3(...) \
    HV_DETAIL_EXPAND2(HV_DETAIL_EXPAND2(HV_DETAIL_EXPAND2(HV_DETAIL_EXPAND2(__VA_ARGS__))))
#define HV_DETAIL_EXPAND2(...) \
    HV_DETAIL_EXPAND1(HV_DETAIL_EXPAND1(HV_DETAIL_EXPAND1(HV_DETAIL_EXPAND1(__VA_ARGS__))))
#define HV_DETAIL_EXPAND1(...) __VA_ARGS__
#define HV_FOR_EACH(macro, ...) __VA_OPT__(HV_DETAIL_EXPAND(HV_DETAIL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define HV_DETAIL_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(HV_DETAIL_FOR_EACH_AGAIN HV_DETAIL_PARENS(macro, __VA_ARGS__))
#define HV_DETAIL_FOR_EACH_AGAIN() HV_DETAIL_FOR_EACH_STEP

#define HV_DETAIL_VISIT_FIELD(field) hvVisit(#field, field);
#define HV_FIELDS(...)                                  \
    template <class HvVisitor>                          \
    void VisitFields(HvVisitor&& hvVisit) {             \
        HV_FOR_EACH(HV_DETAIL_VISIT_FIELD, __VA_ARGS__) \
        (void)hvVisit;                                  \
    }                                                   \
    template <class HvVisitor>                          \
    void VisitFields(HvVisitor&& hvVisit) const {       \
        HV_FOR_EACH(HV_DETAIL_VISIT_FIELD, __VA_ARGS__) \
        (void)hvVisit;                                  \
    }

// JsonFields<Type> listing the given public members, for a type that cannot carry HV_FIELDS.
// Use it at global scope: HV_EXTERNAL_FIELDS(engine::Vector3, x, y, z)
#define HV_DETAIL_VISIT_MEMBER(field) hvVisit(#field, hvRecord.field);
#define HV_EXTERNAL_FIELDS(Type, ...)                                \
    template <>                                                      \
    struct engine::JsonFields<Type> {                                \
        static constexpr bool kDefined = true;                       \
        template <class HvRecord, class HvVisitor>                   \
        static void Visit(HvRecord& hvRecord, HvVisitor&& hvVisit) { \
            HV_FOR_EACH(HV_DETAIL_VISIT_MEMBER, __VA_ARGS__)         \
        }                                                            \
    };

namespace engine {

using Json = nlohmann::ordered_json;

// The dotted path of the value being read or written: "trucks[2].engine.rpm", "prices[\"diesel\"]".
class JsonPath {
  public:
    // Restores the path when it goes out of scope.
    class [[nodiscard]] Scope {
      public:
        Scope(JsonPath& path, size_t mark) : path_(path), mark_(mark) { ++path_.depth_; }
        ~Scope() {
            path_.text_.resize(mark_);
            --path_.depth_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        JsonPath& path_;
        size_t mark_;
    };

    Scope Field(std::string_view name);
    Scope Index(size_t index);
    Scope Key(std::string_view key);
    const std::string& text() const { return text_; }
    int depth() const { return depth_; }

  private:
    std::string text_;
    int depth_ = 0;
};

// Carries what a read is about (a file name, a stored key) and where in the document it is, so that
// warnings point at the value.
class ReadContext {
  public:
    explicit ReadContext(std::string_view context = {}) : context_(context) {}

    JsonPath::Scope Field(std::string_view name) { return path_.Field(name); }
    JsonPath::Scope Index(size_t index) { return path_.Index(index); }
    JsonPath::Scope Key(std::string_view key) { return path_.Key(key); }

    // Logs "[Json] <context>: field '<path>' expects <expected>".
    void WrongType(std::string_view expected);
    // Logs "[Json] <context>: field '<path>' <problem>".
    void Warn(std::string_view problem);

    const std::string& context() const { return context_; }
    const std::string& path() const { return path_.text(); }
    int depth() const { return path_.depth(); }
    int warningCount() const { return warnings_; }

  private:
    std::string context_;
    JsonPath path_;
    int warnings_ = 0;
};

// Field lists for types that cannot carry HV_FIELDS (HV_EXTERNAL_FIELDS).
template <class T>
struct JsonFields {
    static constexpr bool kDefined = false;
};

template <class T>
concept HasFieldsMacro = requires(T& record) {
    record.VisitFields([](const char*, auto&) {});
};

template <class T>
concept JsonRecordType = HasFieldsMacro<T> || JsonFields<T>::kDefined;

template <class T>
concept HasJsonHooks = requires(Json& out, const Json& in, const T& constValue, T& value,
                                ReadContext& context) {
    WriteJson(out, constValue);
    { ReadJson(in, value, context) } -> std::convertible_to<bool>;
};

template <class T>
struct JsonAdapter;

template <class T>
void WriteJsonValue(Json& out, const T& value) {
    JsonAdapter<T>::Write(out, value);
}

// Deeper values are refused, so that a record type that contains itself cannot be driven into a
// stack overflow by a document nested thousands of levels deep.
inline constexpr int kMaxJsonReadDepth = 256;

template <class T>
bool ReadJsonValue(const Json& in, T& value, ReadContext& context) {
    if (context.depth() > kMaxJsonReadDepth && in.is_structured()) {
        context.Warn("is nested too deeply");
        return false;
    }
    return JsonAdapter<T>::Read(in, value, context);
}

namespace detail {

// The path of the value being written, for the error about a non-finite number.
JsonPath& WritePath();

void WriteFloat(Json& out, float value);
void WriteDouble(Json& out, double value);
bool ReadFloat(const Json& in, float& value, ReadContext& context);
bool ReadDouble(const Json& in, double& value, ReadContext& context);
bool ReadBool(const Json& in, bool& value, ReadContext& context);
bool ReadString(const Json& in, std::string& value, ReadContext& context);
// Reads an integer that fits [min, max] into `value`.
bool ReadInt64(const Json& in, std::int64_t& value, std::int64_t min, std::int64_t max, ReadContext& context);
bool ReadUInt64(const Json& in, std::uint64_t& value, std::uint64_t max, ReadContext& context);

std::string Dump(const Json& json, int indent);
bool Parse(std::string_view text, Json& out, std::string_view context);

template <class T>
inline constexpr bool kNoJsonForm = false;

template <class R, class V>
void VisitRecordFields(R& record, V&& visit) {
    using T = std::remove_const_t<R>;
    if constexpr (JsonFields<T>::kDefined) {
        JsonFields<T>::Visit(record, visit);
    } else {
        record.VisitFields(visit);
    }
}

template <class T>
void WriteRecord(Json& out, const T& record) {
    out = Json::object();
    VisitRecordFields(record, [&out](const char* name, const auto& field) {
        auto scope = WritePath().Field(name);
        WriteJsonValue(out[name], field);
    });
}

template <class T>
bool ReadRecord(const Json& in, T& record, ReadContext& context) {
    if (!in.is_object()) {
        context.WrongType("an object");
        return false;
    }
    VisitRecordFields(record, [&](const char* name, auto& field) {
        const auto it = in.find(name);
        if (it == in.end()) return;
        auto scope = context.Field(name);
        ReadJsonValue(*it, field, context);
    });
    return true;
}

template <class T>
bool ReadInteger(const Json& in, T& value, ReadContext& context) {
    if constexpr (std::is_signed_v<T>) {
        std::int64_t wide = 0;
        if (!ReadInt64(in, wide, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), context))
            return false;
        value = static_cast<T>(wide);
    } else {
        std::uint64_t wide = 0;
        if (!ReadUInt64(in, wide, std::numeric_limits<T>::max(), context)) return false;
        value = static_cast<T>(wide);
    }
    return true;
}

}  // namespace detail

// Records, enums, integers and types with ADL hooks; the other kinds are specialisations below.
template <class T>
struct JsonAdapter {
    static void Write(Json& out, const T& value) {
        if constexpr (HasJsonHooks<T>) {
            WriteJson(out, value);
        } else if constexpr (std::is_enum_v<T>) {
            WriteJsonValue(out, static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            out = value;
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            out = static_cast<std::int64_t>(value);
        } else if constexpr (std::is_integral_v<T>) {
            out = static_cast<std::uint64_t>(value);
        } else if constexpr (JsonRecordType<T>) {
            detail::WriteRecord(out, value);
        } else {
            static_assert(detail::kNoJsonForm<T>,
                          "No JSON form: add HV_FIELDS, a JsonAdapter or WriteJson/ReadJson");
        }
    }

    static bool Read(const Json& in, T& value, ReadContext& context) {
        if constexpr (HasJsonHooks<T>) {
            return ReadJson(in, value, context);
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (!ReadJsonValue(in, raw, context)) return false;
            value = static_cast<T>(raw);
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            return detail::ReadBool(in, value, context);
        } else if constexpr (std::is_integral_v<T>) {
            return detail::ReadInteger(in, value, context);
        } else if constexpr (JsonRecordType<T>) {
            return detail::ReadRecord(in, value, context);
        } else {
            static_assert(detail::kNoJsonForm<T>,
                          "No JSON form: add HV_FIELDS, a JsonAdapter or WriteJson/ReadJson");
            return false;
        }
    }
};

template <>
struct JsonAdapter<float> {
    static void Write(Json& out, float value) { detail::WriteFloat(out, value); }
    static bool Read(const Json& in, float& value, ReadContext& context) {
        return detail::ReadFloat(in, value, context);
    }
};

template <>
struct JsonAdapter<double> {
    static void Write(Json& out, double value) { detail::WriteDouble(out, value); }
    static bool Read(const Json& in, double& value, ReadContext& context) {
        return detail::ReadDouble(in, value, context);
    }
};

template <>
struct JsonAdapter<std::string> {
    static void Write(Json& out, const std::string& value) { out = value; }
    static bool Read(const Json& in, std::string& value, ReadContext& context) {
        return detail::ReadString(in, value, context);
    }
};

template <class T, class Allocator>
struct JsonAdapter<std::vector<T, Allocator>> {
    static void Write(Json& out, const std::vector<T, Allocator>& list) {
        out = Json::array();
        out.get_ref<Json::array_t&>().reserve(list.size());
        size_t index = 0;
        for (const T& element : list) {
            auto scope = detail::WritePath().Index(index++);
            WriteJsonValue(out.emplace_back(), element);
        }
    }

    static bool Read(const Json& in, std::vector<T, Allocator>& list, ReadContext& context) {
        if (in.is_null()) {
            list.clear();
            return true;
        }
        if (!in.is_array()) {
            context.WrongType("an array");
            return false;
        }
        std::vector<T, Allocator> result;
        result.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            auto scope = context.Index(i);
            T element{};
            ReadJsonValue(in[i], element, context);
            result.push_back(std::move(element));
        }
        list = std::move(result);
        return true;
    }
};

template <class T>
struct JsonAdapter<std::optional<T>> {
    static void Write(Json& out, const std::optional<T>& value) {
        if (value) {
            WriteJsonValue(out, *value);
        } else {
            out = nullptr;
        }
    }

    static bool Read(const Json& in, std::optional<T>& value, ReadContext& context) {
        if (in.is_null()) {
            value.reset();
            return true;
        }
        T read = value ? *value : T{};
        if (!ReadJsonValue(in, read, context)) return false;
        value = std::move(read);
        return true;
    }
};

template <class T, class Compare, class Allocator>
struct JsonAdapter<std::map<std::string, T, Compare, Allocator>> {
    using Map = std::map<std::string, T, Compare, Allocator>;

    static void Write(Json& out, const Map& map) {
        out = Json::object();
        for (const auto& [key, value] : map) {
            auto scope = detail::WritePath().Key(key);
            WriteJsonValue(out[key], value);
        }
    }

    static bool Read(const Json& in, Map& map, ReadContext& context) {
        if (in.is_null()) {
            map.clear();
            return true;
        }
        if (!in.is_object()) {
            context.WrongType("an object");
            return false;
        }
        Map result;
        for (const auto& [key, item] : in.items()) {
            auto scope = context.Key(key);
            T value{};
            ReadJsonValue(item, value, context);
            result.emplace(key, std::move(value));
        }
        map = std::move(result);
        return true;
    }
};

template <class T>
Json ToJson(const T& value) {
    Json out;
    WriteJsonValue(out, value);
    return out;
}

// Compact by default; indent >= 0 pretty-prints. Invalid UTF-8 in texts is replaced, with a warning.
template <class T>
std::string ToJsonString(const T& value, int indent = -1) {
    return detail::Dump(ToJson(value), indent);
}

// Reads `json` into `value` by the rules above. False, with a warning, when the document is not of
// the value's kind (for a record: not an object); field-level problems only warn.
// With the caller's context: afterwards read.warningCount() tells whether any field was refused.
template <class T>
bool FromJson(const Json& json, T& value, ReadContext& read) {
    try {
        return ReadJsonValue(json, value, read);
    } catch (const std::exception& e) {
        read.Warn(std::string("could not be read: ") + e.what());
        return false;
    }
}

template <class T>
bool FromJson(const Json& json, T& value, std::string_view context = {}) {
    ReadContext read(context);
    return FromJson(json, value, read);
}

// Parses and reads; malformed text leaves `value` untouched and returns false with a warning.
template <class T>
bool FromJsonString(std::string_view text, T& value, std::string_view context = {}) {
    Json json;
    if (!detail::Parse(text, json, context)) return false;
    return FromJson(json, value, context);
}

}  // namespace engine

HV_EXTERNAL_FIELDS(engine::Vector2, x, y)
HV_EXTERNAL_FIELDS(engine::Vector3, x, y, z)
HV_EXTERNAL_FIELDS(engine::Vector4, x, y, z, w)
HV_EXTERNAL_FIELDS(engine::Quaternion, x, y, z, w)
HV_EXTERNAL_FIELDS(engine::Color, r, g, b, a)
HV_EXTERNAL_FIELDS(engine::Color32, r, g, b, a)
