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
#include <cstring>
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

// The quoted names of one record type's fields, `,"name":`, in the order they are visited: made
// once per type, so that writing a name is one short copy.
class SaveJsonKeys {
  public:
    struct Entry {
        const char* name;  // the field's own name literal
        uint8_t length;    // of text, the comma included; 0 when the name is written the long way
        char text[39];

        // The same literal, or (where equal literals are not merged) the same text.
        bool IsFor(const char* other) const {
            if (length == 0) return false;
            const size_t size = length - 4u;
            return other == name || (std::strncmp(other, text + 2, size) == 0 && other[size] == '\0');
        }
    };

    template <class T>
    static const SaveJsonKeys& Of(const T& record) {
        static const SaveJsonKeys keys = [&] {
            SaveJsonKeys made;
            engine::detail::VisitRecordFields(record, [&](const char* name, const auto&) { made.Add(name); });
            return made;
        }();
        return keys;
    }

    // Null past the last field.
    const Entry* At(size_t index) const { return index < entries_.size() ? &entries_[index] : nullptr; }

  private:
    void Add(const char* name);

    std::vector<Entry> entries_;
};

// The text being written: a buffer that grows by doubling and is written through a cursor, so
// that the many short pieces of a record cost no calls.
class SaveJsonWriter {
  public:
    explicit SaveJsonWriter(size_t expectedSize);

    void Put(char c) {
        *Room(1) = c;
        ++used_;
    }
    void Put(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        used_ += text.size();
    }
    // `"name":`, with a comma first unless it is the record's first field; from `entry` when it
    // is this name's.
    void Key(const SaveJsonKeys::Entry* entry, const char* name, bool first) {
        if (entry && entry->IsFor(name)) {
            PutSlot(entry->text, entry->length, first);
        } else {
            KeyTheLongWay(name, first);
        }
    }
    // The text as a JSON string; false when it is not valid UTF-8.
    bool String(std::string_view text);
    // False for NaN and infinities.
    bool Double(double value);
    bool Float(float value);
    template <class Integer>
    void Int(Integer value) {
        char* at = Room(24);
        used_ = static_cast<size_t>(std::to_chars(at, at + 24, value).ptr - buffer_.data());
    }

    std::string Take() &&;

  private:
    // Room for `bytes` more at the cursor.
    char* Room(size_t bytes) {
        if (buffer_.size() - used_ < bytes) Grow(bytes);
        return buffer_.data() + used_;
    }
    void Grow(size_t bytes);
    void KeyTheLongWay(std::string_view name, bool first);
    // A cached text of `length` bytes, less its first byte when `skipFirst`, copied as a block of
    // fixed size: that is a few moves, where a copy of any size is a call.
    // Puts a number through its per-thread text cache (defined where the caches are).
    template <class Slot, class Spell>
    bool PutCached(Slot& slot, decltype(Slot::bits) bits, Spell&& spell);
    template <size_t Size>
    void PutSlot(const char (&text)[Size], size_t length, bool skipFirst = false) {
        char* at = Room(Size);
        if (skipFirst) {
            std::memcpy(at, text + 1, Size - 1);
            used_ += length - 1;
        } else {
            std::memcpy(at, text, Size);
            used_ += length;
        }
    }

    struct Caches;
    Caches& caches_;
    std::string buffer_;  // its size is the room; the text is the first used_ bytes
    size_t used_ = 0;
};

namespace save_json {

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
bool Append(SaveJsonWriter& out, const T& value);

template <class T>
bool AppendRecord(SaveJsonWriter& out, const T& record) {
    const SaveJsonKeys& keys = SaveJsonKeys::Of(record);
    out.Put('{');
    bool ok = true;
    size_t index = 0;
    engine::detail::VisitRecordFields(record, [&](const char* name, const auto& field) {
        if (!ok) return;
        out.Key(keys.At(index), name, index == 0);
        ++index;
        ok = Append(out, field);
    });
    out.Put('}');
    return ok;
}

template <class List>
bool AppendList(SaveJsonWriter& out, const List& list) {
    out.Put('[');
    bool first = true;
    for (const auto& element : list) {
        if (!first) out.Put(',');
        first = false;
        if (!Append(out, element)) return false;
    }
    out.Put(']');
    return true;
}

template <class T>
bool Append(SaveJsonWriter& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Put(value ? std::string_view("true") : std::string_view("false"));
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return Append(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        out.Int(value);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return out.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return out.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return out.String(value);
    } else if constexpr (IsVector<T>::value) {
        return AppendList(out, value);
    } else if constexpr (IsSharedPtr<T>::value) {
        // As the save records' adapter: a missing record is written as one of defaults.
        using Record = typename T::element_type;
        return value ? Append(out, *value) : Append(out, Record());
    } else if constexpr (IsOptional<T>::value) {
        if (!value) {
            out.Put("null");
            return true;
        }
        return Append(out, *value);
    } else if constexpr (IsStringMap<T>::value) {
        out.Put('{');
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) out.Put(',');
            first = false;
            if (!out.String(key)) return false;
            out.Put(':');
            if (!Append(out, item)) return false;
        }
        out.Put('}');
        return true;
    } else if constexpr (IsRef<T>::value) {
        out.Put("null");
        return true;
    } else if constexpr (engine::JsonRecordType<T> && !engine::HasJsonHooks<T>) {
        return AppendRecord(out, value);
    } else {
        // Any other kind through its own adapter.
        engine::Json json;
        engine::WriteJsonValue(json, value);
        out.Put(json.dump());
        return true;
    }
}

}  // namespace save_json

// The compact JSON text of a record, the same as engine::ToJsonString(record).
template <class T>
std::string ToSaveJson(const T& record, size_t expectedSize = 0) {
    SaveJsonWriter out(expectedSize);
    if (save_json::Append(out, record)) return std::move(out).Take();
    return engine::ToJsonString(record);
}

}  // namespace game
