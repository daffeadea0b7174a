// The profile's stored path: any text stored as the profile (with a matching hash, so the reader
// gets past the check) is loaded, saved and read back. The read-back must load without a refused
// field and save to the very same text: nothing the game writes is something it cannot read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/PlayerManager.h"
#include "game/core/SecureHelper.h"
#include "game/data/GameOptions.h"

namespace {

game::PlayerManager* Manager() {
    static engine::Ref<game::PlayerManager> manager;
    if (!manager) manager = engine::GameObject::Create("PlayerManager")->AddComponent<game::PlayerManager>();
    return manager.get();
}

void Store(const std::string& json) {
    using engine::PlayerPrefs;
    PlayerPrefs::SetString(
        game::PlayerManager::kProfileKey,
        game::SecureHelper::EncryptDecrypt(json, game::GameOptions::kDefaultProfileScrambleKey));
    PlayerPrefs::SetString(game::PlayerManager::kHashKey, game::SecureHelper::Hash(json));
}

std::string StoredJson() {
    return game::SecureHelper::EncryptDecrypt(
        engine::PlayerPrefs::GetString(game::PlayerManager::kProfileKey),
        game::GameOptions::kDefaultProfileScrambleKey);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::EnableStderr(false);
        return true;
    }();
    (void)quiet;
    using engine::PlayerPrefs;
    const std::string input(reinterpret_cast<const char*>(data), size);

    // In memory only: the store was never opened.
    PlayerPrefs::DeleteAll();
    Store(input);
    game::PlayerManager* player = Manager();
    player->LoadProfile();
    if (!player->profile) __builtin_trap();
    player->SaveProfile();
    const std::string saved = StoredJson();
    if (saved.size() > game::PlayerManager::kMaxStoredProfileBytes) __builtin_trap();

    // Read back what was saved: it passes the check whole, with no field refused.
    const std::string aside = std::string(game::PlayerManager::kRejectedProfileKey) + ".";
    for (const std::string& key : PlayerPrefs::Store().KeysWithPrefix(aside)) PlayerPrefs::DeleteKey(key);
    player->LoadProfile();
    if (!PlayerPrefs::Store().KeysWithPrefix(aside).empty()) __builtin_trap();
    player->SaveProfile();
    if (StoredJson() != saved) __builtin_trap();
    return 0;
}
