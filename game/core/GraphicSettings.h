#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/data/JsonRecord.h"
#include "engine/render/QualitySettings.h"

namespace game {

enum class ShadowMode { Disabled, Realtime, Proyector };

// What is drawn and how finely; stored under "GraphicSettings". Filled by the graphics screen, by
// one of six presets, or on the first run by a preset chosen for the device.
struct GraphicSettings {
    static constexpr const char* kKey = "GraphicSettings";
    static constexpr const char* ALREADY_FORCED_FRAMERATE_VSYNC = "alreadyForcedFrameRateVSync_v2";
    // Render scale by `resolutionDPI`.
    static constexpr std::array<float, 6> kRenderScales{1.0f, 0.85f, 0.75f, 0.65f, 0.55f, 0.35f};

    int resolutionDPI = 0;   // index into kRenderScales
    int textureQuality = 0;  // mip levels skipped: 0 full size, each step halves
    bool reflections = false;
    int vsync = 0;
    int fpsLimiter = 0;    // 0 unlimited, 30, 40, 50, 60
    int antialiasing = 0;  // 0 off, 2, 4, 8 samples
    int maxViewDistance = 0;
    int autoReduceFlickrByDistance = 0;  // distance from the origin at which the world recentres
    bool autoReduceFlickrByAction = false;
    int treesAmount = 0;  // 0..3
    bool grass = false;
    ShadowMode shadowMode = ShadowMode::Disabled;
    engine::ShadowResolution shadowResolution = engine::ShadowResolution::Low;
    int shadowDistance = 0;
    bool useRealtimeTurnLights = false;
    bool useRealtimeFogFrontLights = false;
    bool useRealtimeFogRearLights = false;
    bool useRealtimeReglamentaryLights = false;
    bool useRealtimeReverseLights = false;
    bool useRealtimePlateLights = false;
    bool useRealtimeBrakeLights = false;
    bool useRealtimeStreetLights = false;
    bool useRealtimeAIVehicleLights = false;
    int exhaustMaxParticles = 0;
    int engineFailMaxParticles = 0;
    int brakeFailMaxParticles = 0;
    int rainMaxParticles = 0;
    int rainWindshieldMaxParticles = 0;
    bool useRealtimeMirrors = false;
    int mirrorsMaxViewDistance = 0;  // tens of metres the mirror cameras see; 0: their own reach

    HV_FIELDS(resolutionDPI, textureQuality, reflections, vsync, fpsLimiter, antialiasing, maxViewDistance,
              autoReduceFlickrByDistance, autoReduceFlickrByAction, treesAmount, grass, shadowMode,
              shadowResolution, shadowDistance, useRealtimeTurnLights, useRealtimeFogFrontLights,
              useRealtimeFogRearLights, useRealtimeReglamentaryLights, useRealtimeReverseLights,
              useRealtimePlateLights, useRealtimeBrakeLights, useRealtimeStreetLights,
              useRealtimeAIVehicleLights, exhaustMaxParticles, engineFailMaxParticles, brakeFailMaxParticles,
              rainMaxParticles, rainWindshieldMaxParticles, useRealtimeMirrors, mirrorsMaxViewDistance)

    // Raised at the end of every load and every apply.
    static inline engine::Event<> OnGraphicsSettingsChanged;

    // Shows the auto-detection's choice to the player: the text id of the message and its English
    // text. The UI puts it in an information toast; until then the choice is only logged.
    static inline std::function<void(const std::string& textId, const std::string& englishText)>
        autodetectToast;

    // Replaces the record `Settings` holds with the stored one (or, on a first run, with the preset
    // chosen for the device), runs the one-off frame-rate reset and cuts the particle counts and the
    // recentre distance to the tuning's caps.
    void Load();
    // Stores the record, then applies it.
    void Save();
    void CreateDefault();
    // Pushes the record into the renderer's quality settings.
    void Apply();

    // Each writes its whole column into this record and its traffic limit into the gameplay record
    // `Settings` holds; none of them saves or applies.
    void UseVeryLowSettings();
    void UseLowSettings();
    void UseMediumSettings();
    void UseHighSettings();
    void UseVeryHighSettings();
    void UseExtremeSettings();

    // Picks a preset from this machine's processor speed and memory.
    void AutoDetectBestSettingsForDevice();
    // The same for the given device values (MHz and MB; 0 or less when unknown). Graphics memory
    // 0 is a software renderer: the very-low preset.
    void AutoDetectBestSettings(int processorMHz, int systemMemoryMB, int graphicsMemoryMB);

  private:
    void UsePreset(int preset);
    // Brings every stored value back within what the renderer can use, one warning per field.
    void KeepStoredValuesInRange();
};

}  // namespace game
