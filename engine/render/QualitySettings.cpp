/*
 * Holds the process-wide rendering quality settings in one State object, reached through S(). A
 * quality level copies a row of kPresets over the current values, while the single setters bring
 * their argument into range and hand it to Change, which raises the changed event only when the
 * stored value differs. Setting one value leaves the level number alone, so the level tells which
 * preset was applied last, not that its values still hold. The target frame rate is the exception:
 * it lives in Application and is only passed through.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/platform/Application.h"

namespace engine {

namespace {

struct Preset {
    ShadowQuality shadows;
    ShadowResolution resolution;
    float shadowDistance;
    int antiAliasing;
    int mipLimit;
    float lodBias;
    int maxAnisotropy;
};

// One row per level, lowest first, in the order of names(); a row added here needs a name there
// too.
const Preset kPresets[] = {
    {ShadowQuality::Disable, ShadowResolution::Low, 20, 0, 2, 0.4f, 1},
    {ShadowQuality::HardOnly, ShadowResolution::Low, 30, 0, 1, 0.6f, 2},
    {ShadowQuality::HardOnly, ShadowResolution::Medium, 50, 0, 0, 1.0f, 4},
    {ShadowQuality::All, ShadowResolution::High, 70, 2, 0, 1.5f, 8},
    {ShadowQuality::All, ShadowResolution::High, 100, 4, 0, 2.0f, 16},
    {ShadowQuality::All, ShadowResolution::VeryHigh, 150, 8, 0, 2.0f, 16},
};
constexpr int kLevels = static_cast<int>(sizeof(kPresets) / sizeof(kPresets[0]));
constexpr int kDefaultLevel = 3;

// Starts out as the preset at kDefaultLevel, row 3, which means 2 samples and a shadow distance of
// 70. The fields without a preset have their own defaults.
struct State {
    int level = kDefaultLevel;
    float renderScale = 1.0f;
    int vSyncCount = 1;
    int antiAliasing = kPresets[kDefaultLevel].antiAliasing;
    int deviceMaxAntiAliasing = 8;
    ShadowQuality shadows = kPresets[kDefaultLevel].shadows;
    ShadowResolution shadowResolution = kPresets[kDefaultLevel].resolution;
    float shadowDistance = kPresets[kDefaultLevel].shadowDistance;
    int mipLimit = kPresets[kDefaultLevel].mipLimit;
    float lodBias = kPresets[kDefaultLevel].lodBias;
    int maxAnisotropy = kPresets[kDefaultLevel].maxAnisotropy;
    int maximumLODLevel = 0;
    bool perPixelLighting = true;
};

// Created on first use, so it is ready even for callers running during static initialization.
State& S() {
    static State s;
    return s;
}

// Rounds down to a supported count: 7 gives 4, 3 gives 2, and 1 or less gives 0.
int SnapSamples(int samples) {
    return samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

template <typename T, typename V>
void Change(T& field, V value) {
    // The value arrives already clamped, so asking for a render scale of 5 when it is 2 counts as
    // no change and raises nothing. The field is written before the event, so listeners read the
    // new value.
    if (field == value) return;
    field = value;
    QualitySettings::changed.Invoke();
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return n;
}

int QualitySettings::GetQualityLevel() {
    return S().level;
}

// Writes the fields directly instead of through Change, so listeners get one event after the whole
// preset is in place, even if the level is the same. Without the expensive changes, sample count
// and mip limit stay behind: going from level 3 to 5 that way keeps 2 samples, not 8.
void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    State& s = S();
    s.level = std::clamp(level, 0, kLevels - 1);
    const Preset& p = kPresets[s.level];
    s.shadows = p.shadows;
    s.shadowResolution = p.resolution;
    s.shadowDistance = p.shadowDistance;
    s.lodBias = p.lodBias;
    s.maxAnisotropy = p.maxAnisotropy;
    // Multisampling and mip limits rebuild GPU buffers and textures: only when asked.
    if (applyExpensiveChanges) {
        s.antiAliasing = p.antiAliasing;
        s.mipLimit = p.mipLimit;
    }
    changed.Invoke();
}

void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
    // Stepping past either end is harmless, as SetQualityLevel clamps: from 5 it stays at 5,
    // though the preset is applied again and replaces single settings made since.
    SetQualityLevel(S().level + 1, applyExpensiveChanges);
}

void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
    SetQualityLevel(S().level - 1, applyExpensiveChanges);
}

float QualitySettings::renderScale() {
    return S().renderScale;
}
void QualitySettings::SetRenderScale(float scale) {
    Change(S().renderScale, std::clamp(scale, 0.25f, 2.0f));
}

int QualitySettings::vSyncCount() {
    return S().vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    Change(S().vSyncCount, std::clamp(count, 0, 4));
}

int QualitySettings::targetFrameRate() {
    return Application::targetFrameRate();
}
void QualitySettings::SetTargetFrameRate(int fps) {
    // Compares with Application's own value, since State has no copy for Change to work on.
    if (Application::targetFrameRate() == fps) return;
    Application::SetTargetFrameRate(fps);
    changed.Invoke();
}

int QualitySettings::antiAliasing() {
    const State& s = S();
    // The request is stored as asked and limited only when read: 8 requested on a device limit of
    // 6 reads as 4, and reads as 8 again if the limit rises.
    return std::min(s.antiAliasing, SnapSamples(s.deviceMaxAntiAliasing));
}
void QualitySettings::SetAntiAliasing(int samples) {
    Change(S().antiAliasing, SnapSamples(samples));
}
void QualitySettings::SetDeviceMaxAntiAliasing(int samples) {
    S().deviceMaxAntiAliasing = std::max(0, samples);
}

ShadowQuality QualitySettings::shadows() {
    return S().shadows;
}
void QualitySettings::SetShadows(ShadowQuality q) {
    Change(S().shadows, q);
}
ShadowResolution QualitySettings::shadowResolution() {
    return S().shadowResolution;
}
void QualitySettings::SetShadowResolution(ShadowResolution r) {
    Change(S().shadowResolution, r);
}

// Each resolution step doubles the side, so it takes four times the texels; VeryHigh is the
// default branch.
int QualitySettings::shadowMapSize() {
    switch (S().shadowResolution) {
        case ShadowResolution::Low:
            return 512;
        case ShadowResolution::Medium:
            return 1024;
        case ShadowResolution::High:
            return 2048;
        default:
            return 4096;
    }
}

float QualitySettings::shadowDistance() {
    return S().shadowDistance;
}
void QualitySettings::SetShadowDistance(float metres) {
    Change(S().shadowDistance, std::max(0.0f, metres));
}

int QualitySettings::globalTextureMipmapLimit() {
    return S().mipLimit;
}
void QualitySettings::SetGlobalTextureMipmapLimit(int limit) {
    Change(S().mipLimit, std::clamp(limit, 0, 3));
}

int QualitySettings::maxAnisotropy() {
    return S().maxAnisotropy;
}
void QualitySettings::SetMaxAnisotropy(int level) {
    Change(S().maxAnisotropy, std::clamp(level, 1, 16));
}

bool QualitySettings::perPixelLighting() {
    return S().perPixelLighting;
}
void QualitySettings::SetPerPixelLighting(bool perPixel) {
    Change(S().perPixelLighting, perPixel);
}

float QualitySettings::lodBias() {
    return S().lodBias;
}
void QualitySettings::SetLodBias(float bias) {
    // The floor keeps the bias above zero.
    Change(S().lodBias, std::max(0.01f, bias));
}
int QualitySettings::maximumLODLevel() {
    return S().maximumLODLevel;
}
void QualitySettings::SetMaximumLODLevel(int level) {
    Change(S().maximumLODLevel, std::max(0, level));
}

void QualitySettings::Reset() {
    // The device limit describes the hardware, not a preference, so it is carried across the
    // reset. The target frame rate is outside State and is not reset.
    const int deviceMax = S().deviceMaxAntiAliasing;
    S() = State();
    S().deviceMaxAntiAliasing = deviceMax;
}

}  // namespace engine
