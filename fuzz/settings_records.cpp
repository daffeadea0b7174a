// Each settings record read from arbitrary text, directly and through its load from the stored
// settings (legacy move, clamps, caps). What is read must write back to JSON that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/Settings.h"

namespace {

// Only the second read has to succeed. The first may be refused, and the record is then written
// out with whatever it holds, which must still be readable. Texts are compared instead of records,
// so T needs no equality operator.
template <class T>
void ReadBack(std::string_view text) {
    T record;
    engine::FromJsonString(text, record, "fuzz");
    const std::string written = engine::ToJsonString(record);
    T again;
    if (!engine::FromJsonString(written, again, "fuzz")) __builtin_trap();
    if (engine::ToJsonString(again) != written) __builtin_trap();
}

// Made on the first call and kept between inputs, so a load starts from records that an earlier
// input may have changed.
game::Settings* LiveSettings() {
    static engine::Ref<game::Settings> settings;
    if (!settings) settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
    return settings.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::EnableStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    ReadBack<game::GraphicSettings>(text);
    ReadBack<game::GameplaySettings>(text);
    ReadBack<game::ControlsSettings>(text);
    ReadBack<game::AudioSettings>(text);
    ReadBack<game::DevSettings>(text);

    game::Settings* settings = LiveSettings();
    engine::PlayerPrefs::SetInt(game::GraphicSettings::ALREADY_FORCED_FRAMERATE_VSYNC, 1);
    // The same text goes under all five keys, so each load also meets JSON shaped for another
    // record.
    for (const char* key :
         {"GraphicSettings", "GameplaySettings", "ControlsSettings", "AudioSettings", "DevSettings"})
        engine::PlayerPrefs::SetString(key, text);
    settings->graphics.Load();
    settings->gameplay.Load();
    settings->controls.Load();
    settings->audios.Load();
    settings->dev.Load();
    // Both ends are allowed: 0 and kMaxTraffic pass, -1 or kMaxTraffic + 1 traps.
    if (settings->gameplay.maxTraffic < 0 ||
        settings->gameplay.maxTraffic > game::GameplaySettings::kMaxTraffic)
        __builtin_trap();
    // Applied after the loads, so it works with values that came from the fuzzed text.
    settings->graphics.Apply();
    return 0;
}
