#pragma once

// The JSON text of a save record written straight from its fields, without building a document
// first: the profile is saved after nearly every change, and for a large fleet the document alone
// took several milliseconds of the main thread. The text is exactly what engine::ToJsonString
// makes of the same record; kinds this writer does not know (curves, asset references...) are
// written through their own JSON adapters, and a value the engine would report (a non-finite
// number, a text that is not UTF-8) hands the whole record to engine::ToJsonString, which reports
// it.

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/JsonRecord.h"

namespace game {

namespace save_json {

// Appends the text as a JSON string; false when it is not valid UTF-8.
bool AppendString(std::string& out, std::string_view text);
// False for NaN and infinities.
bool AppendDouble(std::string& out, double value);
bool AppendFloat(std::string& out, float value);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

template <class T>
bool Append(std::string& out, const T& value);

template <class T>
bool AppendRecord(std::string& out, const T& record) {
    out.push_back('{');
    bool ok = true;
    bool first = true;
    engine::detail::VisitRecordFields(record, [&](const char* name, const auto& field) {
        if (!ok) return;
        if (!first) out.push_back(',');
        first = false;
        ok = AppendString(out, name);
        out.push_back(':');
        ok = ok && Append(out, field);
    });
    out.push_back('}');
    return ok;
}

template <class List>
bool AppendList(std::string& out, const List& list) {
    out.push_back('[');
    bool first = true;
    for (const auto& element : list) {
        if (!first) out.push_back(',');
        first = false;
        if (!Append(out, element)) return false;
    }
    out.push_back(']');
    return true;
}

template <class T>
bool Append(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return Append(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        out.append(text, end);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, double>) {
        return AppendDouble(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return AppendString(out, value);
    } else if constexpr (IsVector<T>::value) {
        return AppendList(out, value);
    } else if constexpr (IsSharedPtr<T>::value) {
        // As the save records' adapter: a missing record is written as one of defaults.
        using Record = typename T::element_type;
        return value ? Append(out, *value) : Append(out, Record());
    } else if constexpr (IsOptional<T>::value) {
        if (!value) {
            out += "null";
            return true;
        }
        return Append(out, *value);
    } else if constexpr (IsStringMap<T>::value) {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) out.push_back(',');
            first = false;
            if (!AppendString(out, key)) return false;
            out.push_back(':');
            if (!Append(out, item)) return false;
        }
        out.push_back('}');
        return true;
    } else if constexpr (IsRef<T>::value) {
        out += "null";
        return true;
    } else if constexpr (engine::JsonRecordType<T> && !engine::HasJsonHooks<T>) {
        return AppendRecord(out, value);
    } else {
        // Any other kind through its own adapter.
        engine::Json json;
        engine::WriteJsonValue(json, value);
        out += json.dump();
        return true;
    }
}

}  // namespace save_json

// The compact JSON text of a record, the same as engine::ToJsonString(record).
template <class T>
std::string ToSaveJson(const T& record, size_t expectedSize = 0) {
    std::string out;
    out.reserve(expectedSize);
    if (save_json::Append(out, record)) return out;
    return engine::ToJsonString(record);
}

}  // namespace game
