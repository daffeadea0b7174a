/*
 * Checks the graphics settings record from the moment it is filled until the engine obeys it. A
 * preset, the automatic choice or a stored JSON record fills settings->graphics, and presets also
 * write the traffic limit in settings->gameplay. Applying the record then turns its small index
 * values into real ones in the static QualitySettings, which the tests read back. That state is
 * shared by the whole process, as are the stored preferences and the reported graphics memory. A
 * last group checks how a screen resolution is picked from the lists by height and aspect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "engine/data/JsonRecord.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "game/core/Resolution.h"

using engine::QualitySettings;
using game::GraphicSettings;

namespace {

// Every field of the record set away from all six presets, so that a preset must write each one.
GraphicSettings Scrambled() {
    // The value 9 lies outside what the presets write to the numeric fields; shadowResolution
    // takes 2 because the presets use 0, 1 and 3 there.
    GraphicSettings g;
    const std::string all =
        R"({"resolutionDPI":9,"textureQuality":9,"reflections":true,"vsync":9,"fpsLimiter":9,"antialiasing":9,)"
        R"("maxViewDistance":9,"autoReduceFlickrByDistance":9,"autoReduceFlickrByAction":true,"treesAmount":9,)"
        R"("grass":false,"shadowMode":9,"shadowResolution":2,"shadowDistance":9,"useRealtimeTurnLights":false,)"
        R"("useRealtimeFogFrontLights":false,"useRealtimeFogRearLights":false,"useRealtimeReglamentaryLights":false,)"
        R"("useRealtimeReverseLights":false,"useRealtimePlateLights":false,"useRealtimeBrakeLights":false,)"
        R"("useRealtimeStreetLights":false,"useRealtimeAIVehicleLights":false,"exhaustMaxParticles":9,)"
        R"("engineFailMaxParticles":9,"brakeFailMaxParticles":9,"rainMaxParticles":9,"rainWindshieldMaxParticles":9,)"
        R"("useRealtimeMirrors":false,"mirrorsMaxViewDistance":9})";
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and this function
    // must return the record.
    EXPECT_TRUE(engine::FromJsonString(all, g));
    return g;
}

// A preset's column as the graphics screen's table lists it, field by field in stored order.
std::string Column(int dpi, int texture, int fps, int view, int trees, bool grass, int shadowMode,
                   int shadowRes, int shadowDistance,
                   const char* lights /* turn, fogF, fogR, regl, reverse, plate, brake, street, ai */,
                   int exhaust, int engineFail, int brakeFail, int rain, int windshield, bool mirrors) {
    const auto b = [](bool v) { return v ? "true" : "false"; };
    // Reads the flags by position: "010000011" has ones at 1, 7 and 8, so the front fog, street
    // and AI vehicle lights are on.
    const auto l = [lights](int i) { return lights[i] == '1' ? "true" : "false"; };
    // The doubled braces are how fmt writes a literal brace. Values spelled out here instead of
    // passed in, such as 700 for autoReduceFlickrByDistance, are the same in all six presets. The
    // result is compared as text, so the order of the fields counts as well as their values.
    return fmt::format(
        R"({{"resolutionDPI":{},"textureQuality":{},"reflections":false,"vsync":0,"fpsLimiter":{},"antialiasing":0,)"
        R"("maxViewDistance":{},"autoReduceFlickrByDistance":700,"autoReduceFlickrByAction":false,"treesAmount":{},)"
        R"("grass":{},"shadowMode":{},"shadowResolution":{},"shadowDistance":{},"useRealtimeTurnLights":{},)"
        R"("useRealtimeFogFrontLights":{},"useRealtimeFogRearLights":{},"useRealtimeReglamentaryLights":{},)"
        R"("useRealtimeReverseLights":{},"useRealtimePlateLights":{},"useRealtimeBrakeLights":{},)"
        R"("useRealtimeStreetLights":{},"useRealtimeAIVehicleLights":{},"exhaustMaxParticles":{},)"
        R"("engineFailMaxParticles":{},"brakeFailMaxParticles":{},"rainMaxParticles":{},)"
        R"("rainWindshieldMaxParticles":{},"useRealtimeMirrors":{},"mirrorsMaxViewDistance":10}})",
        dpi, texture, fps, view, trees, b(grass), shadowMode, shadowRes, shadowDistance, l(0), l(1), l(2),
        l(3), l(4), l(5), l(6), l(7), l(8), exhaust, engineFail, brakeFail, rain, windshield, b(mirrors));
}

}  // namespace

using GraphicSettingsTest = SettingsFixture;

// Runs each preset over a scrambled record and compares the whole record as JSON, so a numeric
// field that a preset forgets shows up as a leftover 9.
TEST_F(GraphicSettingsTest, EachPresetWritesItsWholeColumnAndTheTrafficLimit) {
    // shadowMode: 0 Disabled, 1 Realtime, 2 Proyector.
    const struct {
        const char* name;
        // A pointer to the member function, so that one loop can call all six presets.
        void (GraphicSettings::*use)();
        std::string column;
        int traffic;
    } presets[] = {
        {"very low", &GraphicSettings::UseVeryLowSettings,
         Column(5, 2, 1, 130, 0, false, 0, 0, 10, "000000000", 5, 5, 5, 10, 5, false), 1},
        {"low", &GraphicSettings::UseLowSettings,
         Column(4, 1, 1, 180, 1, true, 2, 0, 10, "000000010", 10, 10, 10, 30, 10, true), 5},
        {"medium", &GraphicSettings::UseMediumSettings,
         Column(3, 0, 1, 200, 2, true, 2, 0, 10, "010000011", 20, 20, 20, 100, 20, true), 10},
        {"high", &GraphicSettings::UseHighSettings,
         Column(3, 0, 4, 250, 2, true, 1, 1, 70, "010000011", 20, 20, 20, 120, 30, true), 10},
        {"very high", &GraphicSettings::UseVeryHighSettings,
         Column(1, 0, 4, 360, 2, true, 1, 1, 70, "010011011", 20, 20, 20, 120, 30, true), 15},
        {"extreme", &GraphicSettings::UseExtremeSettings,
         Column(1, 0, 4, 500, 3, true, 1, 3, 110, "111111111", 20, 20, 20, 120, 30, true), 20},
    };
    for (const auto& p : presets) {
        SCOPED_TRACE(p.name);
        // Scrambled again for each preset; otherwise a value left by the one before could hide a
        // field that is not written.
        settings->graphics = Scrambled();
        // 29 is no preset's limit (1, 5, 10, 15 or 20), so an unwritten limit cannot pass.
        settings->gameplay.maxTraffic = 29;
        (settings->graphics.*p.use)();
        EXPECT_EQ(engine::ToJsonString(settings->graphics), p.column);
        EXPECT_EQ(settings->gameplay.maxTraffic, p.traffic);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("GraphicSettings")) << "presets do not save";
    }
}

// The rows pin both sides of each limit. Below 2000 MHz gives very low and up to 2200 gives
// medium. Above that, high needs more than 3000 MB of memory or more than 1000 MB of graphics
// memory: 3000 with 1000 stays medium, while 3000 with 1001 or 3001 with 512 is high.
TEST_F(GraphicSettingsTest, AutoDetectionPicksByProcessorAndMemory) {
    std::vector<std::string> toasts;
    GraphicSettings::autodetectToast = [&toasts](const std::string& id, const std::string&) {
        toasts.push_back(id);
    };
    const struct {
        int mhz, memory, graphics;
        int expectedView;  // 130 very low, 200 medium, 250 high
        const char* toast;
        // Tells apart two ways to very low: a slow processor gets 0.35, while a fast one without
        // graphics memory gets 0.55. The row of zeros gets 0.35, so the processor's speed is
        // decided first.
        float expectedScale;
    } cases[] = {
        {1999, 16000, 4000, 130, "autodetect_settings_verylow", 0.35f},
        {0, 0, 0, 130, "autodetect_settings_verylow", 0.35f},  // nothing known
        {2000, 4096, 2048, 200, "autodetect_settings_medium", 0.65f},
        {2200, 16000, 8000, 200, "autodetect_settings_medium", 0.65f},
        {2201, 3000, 1000, 200, "autodetect_settings_medium", 0.65f},
        {2201, 3000, 1001, 250, "autodetect_settings_high", 0.65f},
        {2201, 3001, 512, 250, "autodetect_settings_high", 0.65f},
        {3500, 0, -1, 200, "autodetect_settings_medium", 0.65f},      // unknown memory counts as small
        {3500, 16000, 0, 130, "autodetect_settings_verylow", 0.55f},  // a software renderer
        {3500, 16000, 1, 250, "autodetect_settings_high", 0.65f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mhz << " MHz, " << c.memory << " MB, " << c.graphics << " MB");
        toasts.clear();
        settings->graphics = GraphicSettings{};
        // The machine's figures are passed in, so the outcome does not depend on where the test
        // runs.
        settings->graphics.AutoDetectBestSettings(c.mhz, c.memory, c.graphics);
        EXPECT_EQ(settings->graphics.maxViewDistance, c.expectedView);
        // Medium and high share the traffic limit of 10, so the view distance is what separates
        // them here.
        EXPECT_EQ(settings->gameplay.maxTraffic, c.expectedView == 130 ? 1 : 10);
        // Comparing the whole list also proves that exactly one toast was raised.
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        // resolutionDPI is an index into kRenderScales, not a scale: the very low preset stores 5,
        // which stands for 0.35.
        EXPECT_FLOAT_EQ(GraphicSettings::kRenderScales[settings->graphics.resolutionDPI], c.expectedScale);
    }
}

// Follows the indices through to the engine. fpsLimiter 4 becomes 60 frames, antialiasing 2
// becomes 4 samples and resolutionDPI 1 becomes a scale of 0.85, while the texture quality, vsync
// count and shadow distance go through unchanged.
TEST_F(GraphicSettingsTest, ApplyPushesTheRecordIntoTheQualitySettings) {
    settings->graphics.UseExtremeSettings();
    settings->graphics.antialiasing = 2;
    settings->graphics.vsync = 1;
    int changed = 0;
    engine::ScopedSubscription<> subscription(GraphicSettings::OnGraphicsSettingsChanged,
                                              [&changed] { ++changed; });
    settings->ApplyGraphicsSettings();
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.85f);
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 0);
    EXPECT_EQ(QualitySettings::targetFrameRate(), 60);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(QualitySettings::shadows(), engine::ShadowQuality::HardOnly);
    EXPECT_EQ(QualitySettings::shadowResolution(), engine::ShadowResolution::VeryHigh);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 110);
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
    // One event per apply, however many values were pushed.
    EXPECT_EQ(changed, 1);

    settings->graphics.UseLowSettings();  // projected shadows: none from the renderer
    // Entry 0 of the limiter gives -1 instead of a frame count.
    settings->graphics.fpsLimiter = 0;
    settings->ApplyGraphicsSettings();
    EXPECT_EQ(QualitySettings::shadows(), engine::ShadowQuality::Disable);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.55f);
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 1);
    EXPECT_EQ(QualitySettings::targetFrameRate(), -1);
}

// A renderer that draws on the processor (no graphics memory) lights only the vertices, unless the
// sun's shadow is on, which needs every pixel; a graphics card lights every pixel.
TEST_F(GraphicSettingsTest, OnlyAProcessorDrawingWithoutTheSunsShadowLightsTheVertices) {
    // The reported size is global to the process, so it is kept here and put back at the end for
    // the tests that follow.
    const int memory = engine::SystemInfo::graphicsMemorySize();
    struct Case {
        const char* what;
        int graphicsMB;
        bool extreme;  // realtime shadows
        bool perPixel;
    };
    const Case cases[] = {{"processor, low", 0, false, false},
                          {"processor, extreme", 0, true, true},
                          {"graphics card, low", 2048, false, true},
                          {"graphics card, extreme", 2048, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SystemInfo::SetGraphicsMemorySize(c.graphicsMB);
        if (c.extreme) {
            settings->graphics.UseExtremeSettings();
        } else {
            // The low preset has shadowMode 2, projected shadows, which do not count as the sun's
            // shadow here.
            settings->graphics.UseLowSettings();
        }
        settings->ApplyGraphicsSettings();
        EXPECT_EQ(QualitySettings::perPixelLighting(), c.perPixel);
    }
    // Reached even when a case fails, since EXPECT does not leave the function.
    engine::SystemInfo::SetGraphicsMemorySize(memory);
}

// The first apply puts known values in the engine: 60 frames, 2 samples and a scale of 0.65. Later
// applies with indices past either end of a table must leave them standing rather than clamp or
// reset them.
TEST_F(GraphicSettingsTest, ValuesOutsideTheTablesLeaveTheEngineAlone) {
    settings->graphics.UseHighSettings();
    settings->graphics.antialiasing = 1;
    settings->ApplyGraphicsSettings();
    settings->graphics.fpsLimiter = 7;
    settings->graphics.antialiasing = 9;
    // Just past the end of the scales: 5 is still valid, as the very low preset uses it.
    settings->graphics.resolutionDPI = 6;
    settings->ApplyGraphicsSettings();
    EXPECT_EQ(QualitySettings::targetFrameRate(), 60);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.65f);
    // Negative indices need their own check, because a test against the upper end alone would let
    // -1 read before the table.
    settings->graphics.fpsLimiter = -1;
    settings->graphics.resolutionDPI = -1;
    settings->ApplyGraphicsSettings();
    EXPECT_EQ(QualitySettings::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.65f);
}

// Save must do both jobs by itself: nothing here calls ApplyGraphicsSettings, yet the medium
// preset's 30 frames and 0.65 scale reach the engine.
TEST_F(GraphicSettingsTest, SaveStoresAndApplies) {
    settings->graphics.UseMediumSettings();
    settings->graphics.Save();
    game::GraphicSettings stored;
    ASSERT_TRUE(engine::FromJsonString(engine::PlayerPrefs::GetString("GraphicSettings"), stored));
    // Comparing the JSON of both records covers each stored field at once.
    EXPECT_EQ(engine::ToJsonString(stored), engine::ToJsonString(settings->graphics));
    EXPECT_EQ(QualitySettings::targetFrameRate(), 30);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.65f);
}

// The first argument is the greatest height allowed and the second the aspect that chooses the
// list. At 700 the 1280x720 entry is too tall, so 1024x576 wins; at 5000 the list's top entry is
// taken; and when nothing fits the result is an empty string.
TEST(ResolutionTest, BestResolutionIsTheFirstOfTheAspectsListThatFits) {
    const game::Resolution r;
    const float wide = 16.0f / 9.0f;
    EXPECT_EQ(r.GetBestResolution(720, wide), "1280x720");
    EXPECT_EQ(r.GetBestResolution(700, wide), "1024x576");
    EXPECT_EQ(r.GetBestResolution(5000, wide), "1920x1080");
    EXPECT_EQ(r.GetBestResolution(200, wide), "");
    EXPECT_EQ(r.GetBestResolution(1200, 4.0f / 3.0f), "1600x1200");
    EXPECT_EQ(r.GetBestResolution(1100, 2.0f), "2220x1080");
    EXPECT_EQ(r.GetBestResolution(1242, 2.2f), "2688x1242");
    // One line short of the smallest entry, 1344x621.
    EXPECT_EQ(r.GetBestResolution(620, 2.2f), "");
    // Narrower than 4:3 falls back to the 16:9 list.
    EXPECT_EQ(r.GetBestResolution(480, 1.2f), "768x432");

    const game::Resolution sized(1280, 720);
    EXPECT_EQ(sized.width, 1280);
    EXPECT_EQ(sized.height, 720);
    EXPECT_EQ(sized.resolutions4x3.size(), 7u);
    EXPECT_EQ(sized.resolutions19x9.back(), "1344x621");
}

// The stored JSON is cut off in the middle, so Load has to choose a preset by the device.
TEST_F(GraphicSettingsTest, UnreadableStoredRecordFallsBackToTheDevicePreset) {
    engine::PlayerPrefs::SetString("GraphicSettings", "{\"maxViewDistance\":");
    settings->graphics.Load();
    const int view = settings->graphics.maxViewDistance;
    // The choice depends on the machine running the test, so the view distances of very low,
    // medium and high are all accepted.
    EXPECT_TRUE(view == 130 || view == 200 || view == 250) << view;
    // The broken text stays in storage: falling back does not save over it.
    EXPECT_EQ(engine::PlayerPrefs::GetString("GraphicSettings"), "{\"maxViewDistance\":");
}
