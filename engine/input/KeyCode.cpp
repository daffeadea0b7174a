/*
 * Maps key-code numbers to names and back, and works out which mouse or controller button a key
 * code stands for. The header's key list expands into one constexpr array, which feeds both a list
 * sorted at compile time and a pair of lookup tables built on first use. The mouse and controller
 * functions skip the tables and rely on the numbering alone.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace engine {

namespace {

struct KeyEntry {
    KeyCode key;
    std::string_view name;
};

constexpr KeyEntry kKeys[] = {
#define HV_KEY_ENTRY(name, value) {KeyCode::name, #name},
    HV_KEY_CODES(HV_KEY_ENTRY)
#undef HV_KEY_ENTRY
};

constexpr std::array<KeyCode, std::size(kKeys)> SortedKeys() {
    std::array<KeyCode, std::size(kKeys)> keys{};
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = kKeys[i].key;
    // AllKeyCodes promises ascending order, and this sort provides it whatever order the key list
    // is written in.
    std::sort(keys.begin(), keys.end());
    return keys;
}

constexpr auto kSortedKeys = SortedKeys();

struct KeyTables {
    std::array<std::string_view, kKeyCodeLimit> names{};
    std::unordered_map<std::string_view, KeyCode> byName;
    KeyTables() {
        for (const KeyEntry& e : kKeys) {
            names[static_cast<size_t>(e.key)] = e.name;
            byName.emplace(e.name, e.key);
        }
    }
};

const KeyTables& Tables() {
    static const KeyTables tables;
    return tables;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int v = static_cast<int>(key);
    if (v < 0 || v >= kKeyCodeLimit) return {};
    return Tables().names[static_cast<size_t>(v)];
}

KeyCode KeyCodeFromName(std::string_view name) {
    const auto& byName = Tables().byName;
    auto it = byName.find(name);
    return it == byName.end() ? KeyCode::None : it->second;
}

bool IsKeyCode(int value) {
    // Numbers inside the range that name no key, such as 65 to 90, have an empty table entry and
    // are rejected.
    return value == 0 ||
           (value > 0 && value < kKeyCodeLimit && !Tables().names[static_cast<size_t>(value)].empty());
}

std::span<const KeyCode> AllKeyCodes() {
    return kSortedKeys;
}

int MouseButtonOfKey(KeyCode key) {
    const int v = static_cast<int>(key);
    return v >= static_cast<int>(KeyCode::Mouse0) && v <= static_cast<int>(KeyCode::Mouse6)
               ? v - static_cast<int>(KeyCode::Mouse0)
               : -1;
}

bool ControllerButtonOfKey(KeyCode key, int& controller, int& button) {
    const int v = static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0);
    if (v < 0 || v >= kKeyCodeButtonsPerController * (kKeyCodeControllers + 1)) return false;
    // Block 0 means any controller, hence the minus 1. Key 373 gives v = 43, so controller 43 / 20
    // - 1 = 1 and button 3.
    controller = v / kKeyCodeButtonsPerController - 1;
    button = v % kKeyCodeButtonsPerController;
    return true;
}

}  // namespace engine
