#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/data/KeyValueStore.h"

namespace engine {

// The game's stored settings: one process-wide KeyValueStore. Until Open is called it lives in
// memory only, so code and tests can use it without a file. Call Close() before the process exits:
// changes not saved by then are lost.
class PlayerPrefs {
  public:
    static bool Open(const std::string& path, const char* vfs = nullptr) { return Store().Open(path, vfs); }
    static void Close() { Store().Close(); }
    static KeyValueStore& Store();

    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }

    static void SetString(const std::string& key, std::string value) {
        Store().SetString(key, std::move(value));
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetStrings(std::vector<std::pair<std::string, std::string>> values) {
        Store().SetStrings(std::move(values));
    }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Commits every change since the last Save in one transaction.
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
