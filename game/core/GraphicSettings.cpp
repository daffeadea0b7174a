/*
 * Turns a preset column, a stored record or the device's speed and memory into one set of graphics
 * values, and pushes that set into the engine's quality settings. Load fills the record, checks
 * its ranges, cuts it to the tuning's caps and raises the change event, but leaves the full push
 * to Apply. Save writes the record and then applies it. Choosing a preset, by hand or by
 * detection, changes values in memory only, among them the traffic limit in the gameplay record
 * that `Settings` holds.
 */
#include "game/core/GraphicSettings.h"

#include <algorithm>
#include <array>

#include "engine/platform/SystemInfo.h"
#include "game/core/Settings.h"
#include "game/core/SettingsStorage.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"

namespace game {

namespace {

constexpr std::string_view kTag = "[GraphicSettings]";

// The order is the column order of every table below, so a preset added or moved here needs the
// same change in each row. `kPresetCount` must stay last because it sizes the rows.
enum Preset { kVeryLow, kLow, kMedium, kHigh, kVeryHigh, kExtreme, kPresetCount };

// A row with too few values still compiles: the missing columns become 0, false or the enum's zero
// value.
template <class T>
using Row = std::array<T, kPresetCount>;

// clang-format off
// One row per field, one column per preset:   VeryLow Low    Medium High   VeryHigh Extreme
constexpr Row<int> kResolutionDPI              {5,     4,     3,     3,     1,     1};
// Mip levels skipped, so 2 draws textures at a quarter of their width and height.
constexpr Row<int> kTextureQuality             {2,     1,     0,     0,     0,     0};
// Indices into `kFrameRates`, not rates: 1 is 30 frames per second and 4 is 60.
constexpr Row<int> kFpsLimiter                 {1,     1,     1,     4,     4,     4};
constexpr Row<int> kMaxViewDistance            {130,   180,   200,   250,   360,   500};
constexpr Row<int> kTreesAmount                {0,     1,     2,     2,     2,     3};
constexpr Row<bool> kGrass                     {false, true,  true,  true,  true,  true};
constexpr Row<ShadowMode> kShadowMode          {ShadowMode::Disabled, ShadowMode::Proyector, ShadowMode::Proyector,
                                               ShadowMode::Realtime, ShadowMode::Realtime,  ShadowMode::Realtime};
constexpr Row<int> kShadowResolution           {0,     0,     0,     1,     1,     3};
constexpr Row<int> kShadowDistance             {10,    10,    10,    70,    70,    110};
constexpr Row<bool> kRealtimeTurnLights        {false, false, false, false, false, true};
constexpr Row<bool> kRealtimeFogFrontLights    {false, false, true,  true,  true,  true};
constexpr Row<bool> kRealtimeFogRearLights     {false, false, false, false, false, true};
constexpr Row<bool> kRealtimeReglamentary      {false, false, false, false, false, true};
constexpr Row<bool> kRealtimeReverseLights     {false, false, false, false, true,  true};
constexpr Row<bool> kRealtimePlateLights       {false, false, false, false, true,  true};
constexpr Row<bool> kRealtimeBrakeLights       {false, false, false, false, false, true};
constexpr Row<bool> kRealtimeStreetLights      {false, true,  true,  true,  true,  true};
constexpr Row<bool> kRealtimeAIVehicleLights   {false, false, true,  true,  true,  true};
constexpr Row<int> kExhaustMaxParticles        {5,     10,    20,    20,    20,    20};
constexpr Row<int> kEngineFailMaxParticles     {5,     10,    20,    20,    20,    20};
constexpr Row<int> kBrakeFailMaxParticles      {5,     10,    20,    20,    20,    20};
constexpr Row<int> kRainMaxParticles           {10,    30,    100,   120,   120,   120};
constexpr Row<int> kRainWindshieldMaxParticles {5,     10,    20,    30,    30,    30};
constexpr Row<bool> kRealtimeMirrors           {false, true,  true,  true,  true,  true};
// The one row that is not a field of this record: UsePreset writes it to the gameplay settings.
constexpr Row<int> kMaxTraffic                 {1,     5,     10,    10,    15,    20};
// clang-format on

// The same in every preset: no reflections, no vertical sync, no anti-aliasing, recentring at 700 m
// by distance only, mirrors drawing 10 m.
constexpr int kAutoReduceFlickrByDistance = 700;
constexpr int kMirrorsMaxViewDistance = 10;

// Target frame rate by `fpsLimiter` (-1: the platform's default) and samples by `antialiasing`.
constexpr std::array<int, 5> kFrameRates{-1, 30, 40, 50, 60};
constexpr std::array<int, 4> kAntiAliasingSamples{0, 2, 4, 8};

// What a stored record may hold beyond the presets' own values.
constexpr int kMaxTextureQuality = 3;         // mip levels skipped
constexpr int kMaxVSync = 2;                  // frames per swap
constexpr int kStoredViewDistanceMin = 50;    // m
constexpr int kStoredViewDistanceMax = 2000;  // m
constexpr int kMaxTreesAmount = 3;
constexpr int kMaxShadowDistance = 500;  // m

// True when `index` can be used on the table. The sign is tested before the cast, since a negative
// int turns into a huge unsigned value.
template <class T, size_t N>
bool InTable(const std::array<T, N>&, int index) {
    return index >= 0 && static_cast<size_t>(index) < N;
}

// Cuts `value` to 0..`cap`. A negative cap counts as 0, because std::clamp is undefined when its
// upper bound lies below its lower one. A rain count of 120 under a cap of 100 becomes 100; under
// a cap of -5 it becomes 0.
void CapAt(int& value, int cap) {
    value = std::clamp(value, 0, std::max(cap, 0));
}

}  // namespace

// `p` indexes the rows unchecked, so it must be one of the six presets, never `kPresetCount`.
void GraphicSettings::UsePreset(int p) {
    GraphicSettings& g = *this;
    // Starting from a fresh record is what resets the fields no row covers: reflections, vertical
    // sync, anti-aliasing and recentring by action. Without it they would keep the player's
    // earlier choice.
    g = GraphicSettings{};
    g.resolutionDPI = kResolutionDPI[p];
    g.textureQuality = kTextureQuality[p];
    g.fpsLimiter = kFpsLimiter[p];
    g.maxViewDistance = kMaxViewDistance[p];
    g.autoReduceFlickrByDistance = kAutoReduceFlickrByDistance;
    g.treesAmount = kTreesAmount[p];
    g.grass = kGrass[p];
    g.shadowMode = kShadowMode[p];
    g.shadowResolution = static_cast<engine::ShadowResolution>(kShadowResolution[p]);
    g.shadowDistance = kShadowDistance[p];
    g.useRealtimeTurnLights = kRealtimeTurnLights[p];
    g.useRealtimeFogFrontLights = kRealtimeFogFrontLights[p];
    g.useRealtimeFogRearLights = kRealtimeFogRearLights[p];
    g.useRealtimeReglamentaryLights = kRealtimeReglamentary[p];
    g.useRealtimeReverseLights = kRealtimeReverseLights[p];
    g.useRealtimePlateLights = kRealtimePlateLights[p];
    g.useRealtimeBrakeLights = kRealtimeBrakeLights[p];
    g.useRealtimeStreetLights = kRealtimeStreetLights[p];
    g.useRealtimeAIVehicleLights = kRealtimeAIVehicleLights[p];
    g.exhaustMaxParticles = kExhaustMaxParticles[p];
    g.engineFailMaxParticles = kEngineFailMaxParticles[p];
    g.brakeFailMaxParticles = kBrakeFailMaxParticles[p];
    g.rainMaxParticles = kRainMaxParticles[p];
    g.rainWindshieldMaxParticles = kRainWindshieldMaxParticles[p];
    g.useRealtimeMirrors = kRealtimeMirrors[p];
    g.mirrorsMaxViewDistance = kMirrorsMaxViewDistance;
    // Skipped when no `Settings` exists yet. Detection passes through here too, so a first run or
    // an unreadable graphics record also changes the traffic limit.
    if (Settings* settings = Settings::Existing()) settings->gameplay.maxTraffic = kMaxTraffic[p];
}

void GraphicSettings::UseVeryLowSettings() {
    UsePreset(kVeryLow);
}
void GraphicSettings::UseLowSettings() {
    UsePreset(kLow);
}
void GraphicSettings::UseMediumSettings() {
    UsePreset(kMedium);
}
void GraphicSettings::UseHighSettings() {
    UsePreset(kHigh);
}
void GraphicSettings::UseVeryHighSettings() {
    UsePreset(kVeryHigh);
}
void GraphicSettings::UseExtremeSettings() {
    UsePreset(kExtreme);
}

void GraphicSettings::AutoDetectBestSettingsForDevice() {
    AutoDetectBestSettings(engine::SystemInfo::processorFrequency(), engine::SystemInfo::systemMemorySize(),
                           engine::SystemInfo::graphicsMemorySize());
}

// Chooses between Very Low, Medium and High only; the other three presets are reached by their own
// methods. The tests run from weakest to strongest, and each relies on the earlier ones having
// failed.
void GraphicSettings::AutoDetectBestSettings(int processorMHz, int systemMemoryMB, int graphicsMemoryMB) {
    engine::Log::Infof("[GraphicSettings] Processor frequency: {} MHz", processorMHz);
    engine::Log::Infof("[GraphicSettings] System memory: {} MB", systemMemoryMB);
    engine::Log::Infof("[GraphicSettings] Graphics memory: {} MB", graphicsMemoryMB);
    const auto notify = [](const char* textId, const char* english) {
        engine::Log::Infof("[GraphicSettings] {}", english);
        // Calling an empty std::function throws, so the toast is tested first; the log line is
        // written either way.
        if (autodetectToast) autodetectToast(textId, english);
    };
    // Values the system cannot tell (0 or -1) count as a slow processor and small memory. A
    // renderer with no graphics memory at all (0: one that draws on the processor) is the smallest
    // device class whatever the processor.
    if (processorMHz < 2000 || graphicsMemoryMB == 0) {
        UseVeryLowSettings();
        notify("autodetect_settings_verylow", "Autodetect settings: Very Low");
        textureQuality = 2;
        // A fast processor drawing on its own keeps the whole Very Low load but can afford the
        // Low preset's picture: at 0.35 the road's markings and the HUD blur.
        if (graphicsMemoryMB == 0 && processorMHz >= 2000) resolutionDPI = kResolutionDPI[kLow];
    } else if (processorMHz < 2201 || (systemMemoryMB <= 3000 && graphicsMemoryMB < 1001)) {
        // Reached from 2000 MHz up. 2100 MHz gives Medium whatever the memory. 2800 MHz with 3000
        // MB of system and 1000 MB of graphics memory is Medium too, while 4000 MB of system
        // memory with the same graphics memory gives High, as both memories must be small to hold
        // a faster processor back.
        notify("autodetect_settings_medium", "Autodetect settings: Medium");
        UseMediumSettings();
    } else {
        notify("autodetect_settings_high", "Autodetect settings: High");
        UseHighSettings();
    }
}

// Sends values to the renderer without storing them. An index outside its table skips that one
// setter, so the renderer keeps the value it had.
void GraphicSettings::Apply() {
    const GraphicSettings& held = Settings::Held(&Settings::graphics, *this);
    if (InTable(kRenderScales, resolutionDPI))
        engine::QualitySettings::SetRenderScale(kRenderScales[resolutionDPI]);
    // No table guards this value or `vsync` here; after a load, the checks in
    // KeepStoredValuesInRange are what bound them.
    engine::QualitySettings::SetGlobalTextureMipmapLimit(textureQuality);
    if (InTable(kFrameRates, held.fpsLimiter))
        engine::QualitySettings::SetTargetFrameRate(kFrameRates[held.fpsLimiter]);
    engine::QualitySettings::SetVSyncCount(vsync);
    // Projected shadows are drawn by the vehicles themselves.
    engine::QualitySettings::SetShadows(held.shadowMode == ShadowMode::Realtime
                                            ? engine::ShadowQuality::HardOnly
                                            : engine::ShadowQuality::Disable);
    // A renderer that draws on the processor spends most of a frame shading the ground's pixels:
    // without the sun's shadow (which needs them) it lights only the vertices.
    engine::QualitySettings::SetPerPixelLighting(engine::SystemInfo::graphicsMemorySize() != 0 ||
                                                 held.shadowMode == ShadowMode::Realtime);
    engine::QualitySettings::SetShadowResolution(held.shadowResolution);
    engine::QualitySettings::SetShadowDistance(static_cast<float>(held.shadowDistance));
    if (InTable(kAntiAliasingSamples, held.antialiasing))
        engine::QualitySettings::SetAntiAliasing(kAntiAliasingSamples[held.antialiasing]);
    // Raised after the last setter, so listeners that read the quality settings find the new
    // values.
    OnGraphicsSettingsChanged.Invoke();
    engine::Log::Info("[GraphicSettings] Applied.");
}

// Covers the values used as indices, enums, distances or renderer counts. Particle counts and the
// recentre distance are not checked here; Load cuts those to the tuning's caps.
void GraphicSettings::KeepStoredValuesInRange() {
    // Upper bounds for table indices come from the table sizes, so adding an entry widens the
    // accepted range by itself. With six scales the last index is 5.
    const int lastScale = static_cast<int>(kRenderScales.size()) - 1;
    SettingsStorage::KeepInRange(kTag, "resolutionDPI", resolutionDPI, 0, lastScale);
    SettingsStorage::KeepInRange(kTag, "textureQuality", textureQuality, 0, kMaxTextureQuality);
    SettingsStorage::KeepInRange(kTag, "vsync", vsync, 0, kMaxVSync);
    SettingsStorage::KeepInRange(kTag, "fpsLimiter", fpsLimiter, 0, static_cast<int>(kFrameRates.size()) - 1);
    SettingsStorage::KeepInRange(kTag, "antialiasing", antialiasing, 0,
                                 static_cast<int>(kAntiAliasingSamples.size()) - 1);
    // The lower bound is 50 and not 0, so the field's own initial value of 0 counts as out of
    // range.
    SettingsStorage::KeepInRange(kTag, "maxViewDistance", maxViewDistance, kStoredViewDistanceMin,
                                 kStoredViewDistanceMax);
    SettingsStorage::KeepInRange(kTag, "treesAmount", treesAmount, 0, kMaxTreesAmount);
    // `Proyector` is the last enumerator, so these bounds admit all three modes. A mode added
    // after it would be rejected until the upper bound moves.
    SettingsStorage::KeepInRange(kTag, "shadowMode", shadowMode, ShadowMode::Disabled, ShadowMode::Proyector);
    SettingsStorage::KeepInRange(kTag, "shadowResolution", shadowResolution, engine::ShadowResolution::Low,
                                 engine::ShadowResolution::VeryHigh);
    SettingsStorage::KeepInRange(kTag, "shadowDistance", shadowDistance, 0, kMaxShadowDistance);
    SettingsStorage::KeepInRange(kTag, "mirrorsMaxViewDistance", mirrorsMaxViewDistance, 0,
                                 kStoredViewDistanceMax);
}

// The order matters: the record is filled first, then range-checked, then capped, and listeners
// are told last, so that they see the final values.
void GraphicSettings::Load() {
    GraphicSettings& held = Settings::Held(&Settings::graphics, *this);
    if (!engine::PlayerPrefs::HasKey(kKey)) {
        // Stores the preset before the caps below are applied, so this first stored record keeps
        // the preset's own particle counts.
        CreateDefault();
    } else if (!SettingsStorage::Read(kTag, kKey, held)) {
        // A record of zeros would draw nothing: the device's preset stands in until the next save.
        held = GraphicSettings{};
        // Unlike the first run, nothing is written here: the unreadable record stays in storage
        // until Save replaces it.
        held.AutoDetectBestSettingsForDevice();
    }

    held.KeepStoredValuesInRange();

    // The key marks the reset as done. The calls below go straight to the renderer and leave the
    // record's frame-rate index alone, so a later Apply sets the rate from the record again.
    if (!engine::PlayerPrefs::HasKey(ALREADY_FORCED_FRAMERATE_VSYNC)) {
        engine::Log::Info("[GraphicSettings] Forcing the frame rate to 60 and vertical sync off, once.");
        engine::QualitySettings::SetTargetFrameRate(60);
        engine::QualitySettings::SetVSyncCount(vsync);
        engine::QualitySettings::SetAntiAliasing(0);
        engine::PlayerPrefs::SetInt(ALREADY_FORCED_FRAMERATE_VSYNC, 1);
        // Saved together with the flag just set, so that the next start finds it and skips the
        // reset.
        engine::PlayerPrefs::Save();
    }

    // The caps come from the tuning asset on each load, so a lowered cap also reaches records
    // stored earlier. They only cut: a count below its cap stays as it is.
    if (const GameOptions* tuning = ResourcesManager::Options()) {
        CapAt(held.autoReduceFlickrByDistance, tuning->maxAutoReduceFlickDistance);
        CapAt(held.exhaustMaxParticles, tuning->maxParticlesExhaust);
        CapAt(held.engineFailMaxParticles, tuning->maxParticlesEngineFail);
        CapAt(held.brakeFailMaxParticles, tuning->maxParticlesBrakeFail);
        CapAt(held.rainMaxParticles, tuning->maxParticlesRain);
        CapAt(held.rainWindshieldMaxParticles, tuning->maxParticlesRainWindshield);
    } else {
        engine::Log::Warning(
            "[GraphicSettings] No tuning asset: the particle and recentre caps are not applied.");
    }

    OnGraphicsSettingsChanged.Invoke();
    engine::Log::Info("[GraphicSettings] Finish loading graphics settings.");
}

// Writes first and applies second, so listeners of the change event run after the record has been
// handed to storage.
void GraphicSettings::Save() {
    SettingsStorage::Write(kTag, kKey, *this, "Graphics settings");
    Apply();
}

// Detects and stores but does not apply. The traffic limit set on the way belongs to the gameplay
// record and is not part of this write.
void GraphicSettings::CreateDefault() {
    AutoDetectBestSettingsForDevice();
    SettingsStorage::Write(kTag, kKey, *this, "Default graphics settings");
}

}  // namespace game
