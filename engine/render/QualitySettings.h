#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };

// How much the renderer draws: quality levels with presets, and each setting on its own.
class QualitySettings {
  public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Takes the level's preset (render scale and frame pacing are left alone).
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);

    // Fraction of the window's resolution the 3D view is drawn at (0.25..2); the UI stays sharp.
    static float renderScale();
    static void SetRenderScale(float scale);
    // 0: no vertical sync; 1..4: present every Nth refresh.
    static int vSyncCount();
    static void SetVSyncCount(int count);
    // Frames per second the window loop paces to when vertical sync is off; -1: as fast as it can.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Samples per pixel asked for: 0, 2, 4 or 8 (others snap down). Reading back gives what the
    // device really does (llvmpipe stops at 4).
    static int antiAliasing();
    static void SetAntiAliasing(int samples);
    static ShadowQuality shadows();
    static void SetShadows(ShadowQuality q);
    static ShadowResolution shadowResolution();
    static void SetShadowResolution(ShadowResolution r);
    static int shadowMapSize();  // pixels on a side, from the resolution
    static float shadowDistance();
    static void SetShadowDistance(float metres);
    // Mip levels skipped on every texture (0 full size, 1 half...).
    static int globalTextureMipmapLimit();
    static void SetGlobalTextureMipmapLimit(int limit);
    // The highest anisotropic filtering level any texture samples with (1: off), whatever the
    // texture asks for. A software renderer samples at 1 regardless: there it costs a texel loop
    // per pixel that grows with the slope of the surface.
    static int maxAnisotropy();
    static void SetMaxAnisotropy(int level);
    // Whether the built-in lit surfaces are lit pixel by pixel (true, the default) or the sky's
    // and the sun's light only at their vertices, without highlights or the sky's sheen: for a
    // renderer that draws on the processor, where that shading is most of a frame. Point and spot
    // lights and fog stay per pixel, and a view with the sun's shadow lights every pixel.
    static bool perPixelLighting();
    static void SetPerPixelLighting(bool perPixel);
    // Scales the screen size at which LOD levels switch (2: details stay twice as long).
    static float lodBias();
    static void SetLodBias(float bias);
    static int maximumLODLevel();
    static void SetMaximumLODLevel(int level);

    // The device's sample limit, set by the back end.
    static void SetDeviceMaxAntiAliasing(int samples);

    // Raised after any change.
    static inline Event<> changed;
    static void Reset();
};

}  // namespace engine
