#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/StoreNotices.h"

namespace game {

// How the settings records are kept: compact JSON under the record's class name in the stored
// settings, each write flushed at once.
class SettingsStorage {
  public:
    // The folder of the old settings files: the one `Settings` was initialised with, else the
    // default one under the persistent data folder.
    static std::string LegacyFolder();

    // Moves the text of an old settings file under `key`, then deletes the file. The file stays
    // where it is when its text could not be read or the stored settings could not be written.
    static void MoveLegacyFile(std::string_view tag, const std::string& fileName, const std::string& key);

    // Reads the JSON stored under `key` into a new record that replaces `record`. Unreadable JSON
    // leaves `record` as it is, with a warning; the stored text is kept until the record is saved.
    template <class T>
    static bool Read(std::string_view tag, const std::string& key, T& record) {
        T fresh;
        if (!engine::FromJsonString(engine::PlayerPrefs::GetString(key), fresh, key)) {
            engine::Log::Warningf(
                "{} The stored \"{}\" could not be read; the defaults are used until it is saved again.", tag,
                key);
            return false;
        }
        record = std::move(fresh);
        engine::Log::Infof("{} Loaded from the stored settings.", tag);
        return true;
    }

    // Keeps a loaded value within [min, max] (a NaN becomes min), with one warning for the field
    // when it was outside. The stored text keeps what it had until the record is saved.
    template <class T>
    static void KeepInRange(std::string_view tag, std::string_view field, T& value, T min, T max) {
        static_assert(std::is_arithmetic_v<T>);
        if (value >= min && value <= max) return;
        const T kept = value > max ? max : min;
        engine::Log::Warningf("{} The stored {} {} is outside {}..{}; {} is used.", tag, field, value, min,
                              max, kept);
        value = kept;
    }

    // The same for an enum stored as its number: within its first and last value.
    template <class E>
    requires std::is_enum_v<E>
    static void KeepInRange(std::string_view tag, std::string_view field, E& value, E first, E last) {
        using U = std::underlying_type_t<E>;
        U raw = static_cast<U>(value);
        KeepInRange<U>(tag, field, raw, static_cast<U>(first), static_cast<U>(last));
        value = static_cast<E>(raw);
    }

    enum class Source { Stored, Defaults, Unreadable };

    // The load of a record with an old file: moves the file in, then replaces `held` (the record
    // `Settings` holds) with the stored one, or runs CreateDefault on `self` when nothing is stored.
    // Unreadable JSON gives `held` the defaults of a new record.
    template <class T>
    static Source LoadRecord(std::string_view tag, const std::string& legacyFile, const std::string& key,
                             T& held, T& self) {
        MoveLegacyFile(tag, legacyFile, key);
        if (!engine::PlayerPrefs::HasKey(key)) {
            self.CreateDefault();
            return Source::Defaults;
        }
        if (Read(tag, key, held)) return Source::Stored;
        held = T{};
        return Source::Unreadable;
    }

    // Stores the record's JSON under `key` and flushes; `what` names the write in the log.
    template <class T>
    static void Write(std::string_view tag, const std::string& key, const T& record, std::string_view what) {
        engine::PlayerPrefs::SetString(key, engine::ToJsonString(record));
        if (engine::PlayerPrefs::Save()) engine::Log::Infof("{} {} saved to the stored settings.", tag, what);
        // A failed save is told as the profile's is; the change stays pending for the next one.
        StoreNotices::Show();
    }
};

}  // namespace game
