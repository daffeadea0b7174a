/*
 * Tests how the settings records are loaded, kept in range, saved and applied. A record is JSON
 * text under its own PlayerPrefs key. Load takes that text, a legacy file or defaults, and brings
 * the values into range in memory without rewriting readable stored text. The tests put text
 * straight into PlayerPrefs, or change fields and call Save, and then compare fields, stored text
 * and log lines. The first graphics load of an install also resets the frame rate, so tests that
 * are not about this mark the reset as done beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "SettingsFixture.h"
#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/render/Screen.h"
#include "game/core/GarbageCollectorManager.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "tests/FaultyDiskVfs.h"
#include "tests/game/core/RecordingPorts.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using game::Settings;

namespace {

// A machine with or without a touch screen.
class MachineBackend : public engine::InputBackend {
  public:
    explicit MachineBackend(bool touch) : touch_(touch) {}
    // A controls record that is missing or unreadable picks its controller mode from this answer.
    bool touchSupported() const override { return touch_; }
    void Poll() override {}

  private:
    bool touch_;
};

// The frame-rate reset is a first-run step: most tests start after it.
void MarkFrameRateResetDone() {
    // The mark lives in the store itself, so it has to be set after a store is opened and again
    // after DeleteAll.
    PlayerPrefs::SetInt(game::GraphicSettings::ALREADY_FORCED_FRAMERATE_VSYNC, 1);
    PlayerPrefs::Save();
}

}  // namespace

using SettingsTest = SettingsFixture;

TEST_F(SettingsTest, RecordsRoundTripThroughTheStoredSettingsFile) {
    const std::string store = (dataDir / "prefs.db").string();
    ASSERT_TRUE(PlayerPrefs::Open(store));
    MarkFrameRateResetDone();
    settings->graphics.UseVeryHighSettings();
    // One field is changed after the preset, so the record no longer equals the preset and a load
    // that just chose it again would be noticed.
    settings->graphics.grass = false;
    settings->graphics.Save();
    settings->gameplay.language = game::Languages::Polaco;
    settings->gameplay.distanceUnit = game::DistanceUnit::Miles;
    settings->gameplay.maxTraffic = 17;
    settings->gameplay.Save();
    settings->controls.gearboxMode = game::GearboxMode::H;
    settings->controls.steeringCurveMode = game::SteeringCurveMode::Log;
    game::InputData binding;
    binding.name = "axis3";
    binding.controlledParam = game::ControlledParam::Throttle;
    binding.type = game::InputType::HalfAxis;
    binding.initValue = -1;
    binding.maxValue = 1;
    binding.axisSign = game::AxisSign::Positive;
    settings->controls.mapping.inputData.push_back(binding);
    settings->controls.Save();
    settings->audios.musicVolume = 0.25f;
    settings->audios.Save();
    settings->dev.garbageCollectorTime = 42;
    settings->dev.weatherType = game::WeatherType::Stormy;
    settings->dev.Save();
    // Whole records are compared as text, so a field added later is covered without a change here.
    // The text is taken now because the reset below ends the use of this Settings object.
    const std::string written = engine::ToJsonString(settings->graphics) +
                                engine::ToJsonString(settings->gameplay) +
                                engine::ToJsonString(settings->controls) +
                                engine::ToJsonString(settings->audios) + engine::ToJsonString(settings->dev);
    PlayerPrefs::Close();

    // The engine is reset and the file opened again, so the values checked below can have come
    // from disk and not from the old object. From here on the test uses the new object and leaves
    // the fixture's pointer alone.
    engine::Runtime::Reset();
    ASSERT_TRUE(PlayerPrefs::Open(store));
    Settings* reloaded = NewSettings();
    reloaded->LoadAll();
    EXPECT_EQ(engine::ToJsonString(reloaded->graphics) + engine::ToJsonString(reloaded->gameplay) +
                  engine::ToJsonString(reloaded->controls) + engine::ToJsonString(reloaded->audios) +
                  engine::ToJsonString(reloaded->dev),
              written);
    ASSERT_EQ(reloaded->controls.mapping.inputData.size(), 1u);
    EXPECT_EQ(reloaded->controls.mapping.inputData[0].name, "axis3");
    // Loading the dev record also hands its collection time to the manager, so the value works
    // without a separate call.
    EXPECT_EQ(game::GarbageCollectorManager::Instance()->maxTimeBetweenGarbageCollections, 42);
}

TEST_F(SettingsTest, StoredFormIsCompactJsonInFieldOrder) {
    // The value 0.5 is exact in binary, so its text form is the same however floats are printed.
    settings->audios.mainVolume = 0.5f;
    settings->audios.Save();
    // Field names, their order and enums as numbers are the format of settings already stored.
    // Renaming a field, even one with an odd spelling, would lose the player's value.
    EXPECT_EQ(PlayerPrefs::GetString("AudioSettings"),
              R"({"mainVolume":0.5,"ambienVolume":0.0,"fxVolume":0.0,"musicVolume":0.0})");
    settings->dev.Save();
    EXPECT_EQ(
        PlayerPrefs::GetString("DevSettings"),
        R"({"dayStartHour":0,"daySpeed":0.0,"weatherType":0,"fixedTimeStamp":2000,"garbageCollectorTime":10})");
    settings->controls.Save();
    EXPECT_EQ(
        PlayerPrefs::GetString("ControlsSettings"),
        R"({"controllerMode":0,"touchMode":0,"steeringMode":0,"steeringCurveMode":0,"useSteeringSmooth":false,)"
        R"("gearboxMode":0,"mapping":{"inputData":[]}})");
}

TEST_F(SettingsTest, TrafficLimitIsKeptWithinZeroToThirty) {
    const struct {
        int stored;
        int loaded;
    } cases[] = {{50, 30}, {-3, 0}, {30, 30}, {0, 0}, {12, 12}};
    // 50 comes back as 30 and -3 as 0, while 30 and 0 stay, so both ends belong to the range.
    for (const auto& c : cases) {
        PlayerPrefs::SetString("GameplaySettings", R"({"maxTraffic":)" + std::to_string(c.stored) + "}");
        settings->gameplay.Load();
        EXPECT_EQ(settings->gameplay.maxTraffic, c.loaded) << c.stored;
        // The stored text keeps what it had until the record is saved.
        EXPECT_NE(PlayerPrefs::GetString("GameplaySettings").find(std::to_string(c.stored)),
                  std::string::npos);
    }
}

// Every stored value out of its range is kept within it on load, with one warning per field.
TEST_F(SettingsTest, StoredValuesOutOfRangeAreClampedWithOneWarningEach) {
    // A value outside goes to the nearest end and not to the default. Language 42 becomes the last
    // language, Polaco, and distance unit -1 becomes the first unit, Kilometers.
    PlayerPrefs::SetString("GameplaySettings",
                           R"({"language":42,"distanceUnit":-1,"weatherMode":3,"maxTraffic":99})");
    // Some values are just one step too far: 2 for the touch mode, where Slider is 1, and 3 for
    // the gearbox, where H is 2.
    PlayerPrefs::SetString(
        "ControlsSettings",
        R"({"controllerMode":7,"touchMode":2,"steeringMode":-5,"steeringCurveMode":9,"gearboxMode":3})");
    // 1e30 still fits in a float, so it arrives as a number and is cut by the range. The last two
    // volumes are in range and must pass without a warning.
    PlayerPrefs::SetString("AudioSettings",
                           R"({"mainVolume":1e30,"ambienVolume":-1000,"fxVolume":-6.5,"musicVolume":0})");
    PlayerPrefs::SetString("DevSettings",
                           R"({"dayStartHour":30,"daySpeed":-2,"weatherType":11,"garbageCollectorTime":0})");
    LogCapture log;
    settings->gameplay.Load();
    settings->controls.Load();
    settings->audios.Load();
    settings->dev.Load();

    EXPECT_EQ(settings->gameplay.language, game::Languages::Polaco);
    EXPECT_EQ(settings->gameplay.distanceUnit, game::DistanceUnit::Kilometers);
    EXPECT_EQ(settings->gameplay.weatherMode, game::WeatherMode::Off);
    EXPECT_EQ(settings->gameplay.maxTraffic, 30);
    EXPECT_EQ(settings->controls.controllerMode, game::ControllerMode::ExternalMouse);
    EXPECT_EQ(settings->controls.touchMode, game::TouchMode::Slider);
    EXPECT_EQ(settings->controls.steeringMode, game::SteeringMode::SteeringWheel);
    EXPECT_EQ(settings->controls.steeringCurveMode, game::SteeringCurveMode::Log);
    EXPECT_EQ(settings->controls.gearboxMode, game::GearboxMode::H);
    EXPECT_EQ(settings->audios.mainVolume, game::AudioSettings::kMaxVolume);
    EXPECT_EQ(settings->audios.ambienVolume, game::AudioSettings::kMinVolume);
    EXPECT_EQ(settings->audios.fxVolume, -6.5f) << "in range: as stored";
    EXPECT_EQ(settings->audios.musicVolume, 0.0f);
    EXPECT_EQ(settings->dev.dayStartHour, 24);
    EXPECT_EQ(settings->dev.daySpeed, 0.0f);
    EXPECT_EQ(settings->dev.weatherType, game::WeatherType::Stormy);
    // The collection time has 1 as its lowest value, so a stored 0 is raised and not kept.
    EXPECT_EQ(settings->dev.garbageCollectorTime, 1);
    // Fifteen fields out of range, one warning each, naming the field.
    EXPECT_EQ(log.Count(LogLevel::Warning, "is outside"), 15);
    // The fifteen are four gameplay, five controls, two audio and four dev fields. The total alone
    // could hide one field warned twice and another not at all, so the names are counted too.
    for (const char* field :
         {"language", "distanceUnit", "weatherMode", "maxTraffic", "controllerMode", "touchMode",
          "steeringMode", "steeringCurveMode", "gearboxMode", "mainVolume", "ambienVolume", "dayStartHour",
          "daySpeed", "weatherType", "garbageCollectorTime"}) {
        // The space after the name ends it, so a field whose name merely begins with this one is
        // not counted.
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("stored ") + field + " "), 1) << field;
    }
}

TEST_F(SettingsTest, StoredGraphicsOutOfRangeAreClampedWithOneWarningEach) {
    MarkFrameRateResetDone();
    game::GraphicSettings stored;
    stored.UseMediumSettings();
    // The medium preset is turned into JSON so that seven fields can be given values the typed
    // record should not hold, while the rest stay valid.
    nlohmann::json j = nlohmann::json::parse(engine::ToJsonString(stored));
    j["resolutionDPI"] = 9;
    j["fpsLimiter"] = -3;
    j["antialiasing"] = 40;
    j["maxViewDistance"] = 1000000;
    j["shadowMode"] = 7;
    j["shadowResolution"] = -1;
    // This is 1073741824, which still fits in an int, so the test is about the range and not about
    // overflow.
    j["shadowDistance"] = 1 << 30;
    PlayerPrefs::SetString("GraphicSettings", j.dump());
    LogCapture log;
    settings->graphics.Load();

    EXPECT_EQ(settings->graphics.resolutionDPI, 5);
    EXPECT_EQ(settings->graphics.fpsLimiter, 0);
    EXPECT_EQ(settings->graphics.antialiasing, 3);
    EXPECT_EQ(settings->graphics.maxViewDistance, 2000);
    EXPECT_EQ(settings->graphics.shadowMode, game::ShadowMode::Proyector);
    EXPECT_EQ(settings->graphics.shadowResolution, engine::ShadowResolution::Low);
    EXPECT_EQ(settings->graphics.shadowDistance, 500);
    // A field that was not touched keeps the preset's value, which shows that one bad field does
    // not send the whole record back to defaults.
    EXPECT_EQ(settings->graphics.treesAmount, stored.treesAmount) << "in range: as stored";
    for (const char* field : {"resolutionDPI", "fpsLimiter", "antialiasing", "maxViewDistance", "shadowMode",
                              "shadowResolution", "shadowDistance"}) {
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("stored ") + field + " "), 1) << field;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "stored treesAmount "), 0);
}

TEST_F(SettingsTest, MissingRecordsGetTheirDefaultsStoredAtOnce) {
    // The locale is changed before LoadAll because a missing gameplay record takes its language
    // from the system at that moment.
    setenv("LC_ALL", "es_AR.UTF-8", 1);
    MarkFrameRateResetDone();
    settings->LoadAll();

    // The keys must exist without any call to Save, so the next start finds stored records and
    // does not choose defaults again.
    for (const char* key :
         {"GraphicSettings", "GameplaySettings", "ControlsSettings", "AudioSettings", "DevSettings"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(settings->gameplay.language, game::Languages::Spanish);
    EXPECT_EQ(settings->dev.fixedTimeStamp, 2000);
    EXPECT_EQ(settings->dev.garbageCollectorTime, 10);
    // The test's machine has no touch screen: the keyboard, controller and mouse.
    game::ControlsSettings desktop;
    // A newly built record has controller mode 0, which is Touch, so the expected desktop mode has
    // to be set by hand.
    desktop.controllerMode = game::ControllerMode::ExternalMouse;
    EXPECT_EQ(engine::ToJsonString(settings->controls), engine::ToJsonString(desktop));
    EXPECT_EQ(PlayerPrefs::GetString("ControlsSettings"), engine::ToJsonString(desktop));
    EXPECT_EQ(engine::ToJsonString(settings->audios), engine::ToJsonString(game::AudioSettings{}));

    // The first run's preset also set the traffic limit, which the stored gameplay record carries.
    const int view = settings->graphics.maxViewDistance;
    // The first run chooses a preset for the machine the test runs on. The view distance shows
    // which one it was, and any of these three is accepted.
    ASSERT_TRUE(view == 130 || view == 200 || view == 250) << view;
    // The preset with a view distance of 130 allows 1 traffic vehicle, the other two allow 10.
    const int expectedTraffic = view == 130 ? 1 : 10;
    game::GameplaySettings stored;
    ASSERT_TRUE(engine::FromJsonString(PlayerPrefs::GetString("GameplaySettings"), stored));
    EXPECT_EQ(stored.maxTraffic, expectedTraffic);
    // Storing the traffic limit must not lose the language that was chosen in the same first run.
    EXPECT_EQ(stored.language, game::Languages::Spanish);
}

TEST_F(SettingsTest, AFreshControlsRecordFollowsTheMachineAndAStoredChoiceIsKept) {
    const struct {
        bool touchScreen;
        const char* stored;  // nullptr: a first start
        game::ControllerMode loaded;
    } cases[] = {
        {false, nullptr, game::ControllerMode::ExternalMouse},
        {true, nullptr, game::ControllerMode::Touch},
        {false, R"({"controllerMode":0})", game::ControllerMode::Touch},
        {true, R"({"controllerMode":1})", game::ControllerMode::External},
        // An unreadable record gets this machine's controls and keeps its text.
        {false, R"({"controllerMode":)", game::ControllerMode::ExternalMouse},
    };
    for (const auto& c : cases) {
        // Input, stored keys and the record in memory are all cleared for each case, so a mode
        // left by the case before cannot pass for the loaded one.
        engine::Input::Reset();
        engine::Input::AddBackend(std::make_shared<MachineBackend>(c.touchScreen));
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("ControlsSettings", c.stored);
        settings->controls = game::ControlsSettings{};
        settings->controls.Load();
        EXPECT_EQ(settings->controls.controllerMode, c.loaded)
            << c.touchScreen << " " << (c.stored ? c.stored : "");
        if (!c.stored) {
            game::ControlsSettings stored;
            ASSERT_TRUE(engine::FromJsonString(PlayerPrefs::GetString("ControlsSettings"), stored));
            // The machine is asked on a first start. After that the stored mode counts, even if a
            // touch screen is added or removed.
            EXPECT_EQ(stored.controllerMode, c.loaded) << "the first start stores the machine's controls";
        } else {
            // A load leaves existing text alone, also in the last case, where it is not valid
            // JSON.
            EXPECT_EQ(PlayerPrefs::GetString("ControlsSettings"), c.stored);
        }
    }
    // The backend made here must not answer for the tests that follow.
    engine::Input::Reset();
}

TEST_F(SettingsTest, SystemLanguagesWithoutAPackFallBackToEnglish) {
    const struct {
        engine::SystemLanguage system;
        game::Languages text;
    } cases[] = {
        {engine::SystemLanguage::English, game::Languages::English},
        {engine::SystemLanguage::Spanish, game::Languages::Spanish},
        {engine::SystemLanguage::Portuguese, game::Languages::Portuguese},
        {engine::SystemLanguage::Russian, game::Languages::Russian},
        {engine::SystemLanguage::French, game::Languages::French},
        // The game has these packs, but a new install starts them in English.
        {engine::SystemLanguage::German, game::Languages::English},
        {engine::SystemLanguage::Turkish, game::Languages::English},
        {engine::SystemLanguage::Unknown, game::Languages::English},
    };
    // Unknown gives English too, so a system whose language cannot be told still starts with
    // readable text.
    for (const auto& c : cases) EXPECT_EQ(game::GameplaySettings::LanguageFor(c.system), c.text);
}

TEST_F(SettingsTest, UnreadableStoredJsonGivesDefaultsAndKeepsTheText) {
    // The text breaks off after the comma, so even the volume that could be read from it is not
    // used.
    PlayerPrefs::SetString("AudioSettings", R"({"mainVolume":0.7,)");
    // This value must be gone after the load. An unreadable record gives full defaults and does
    // not leave the old values in memory.
    settings->audios.musicVolume = 0.9f;
    LogCapture capture;
    settings->audios.Load();
    EXPECT_EQ(engine::ToJsonString(settings->audios), engine::ToJsonString(game::AudioSettings{}));
    // The broken text stays until the record is saved again, so a load alone destroys nothing.
    EXPECT_EQ(PlayerPrefs::GetString("AudioSettings"), R"({"mainVolume":0.7,)");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "The stored \"AudioSettings\" could not be read"), 1);
}

TEST_F(SettingsTest, LegacyFileReplacesTheStoredRecordAndIsDeleted) {
    PlayerPrefs::SetString("ControlsSettings", R"({"gearboxMode":1})");
    const auto controls = WriteLegacyFile("controls.cfg", R"({"gearboxMode":2,"touchMode":1})");
    const auto gameplay = WriteLegacyFile("gameplay.cfg", R"({"distanceUnit":1,"maxTraffic":40})");
    // Init is enough to bring the files in: each is read, stored under its key and then deleted.
    // For the controls the stored gearbox mode is 1 and the file says 2, and the file wins.
    settings->Init();

    EXPECT_FALSE(std::filesystem::exists(controls));
    EXPECT_FALSE(std::filesystem::exists(gameplay));
    // The file's text is stored word for word, without the fields it lacks.
    EXPECT_EQ(PlayerPrefs::GetString("ControlsSettings"), R"({"gearboxMode":2,"touchMode":1})");
    EXPECT_EQ(settings->controls.gearboxMode, game::GearboxMode::H);
    EXPECT_EQ(settings->controls.touchMode, game::TouchMode::Slider);
    EXPECT_EQ(settings->gameplay.distanceUnit, game::DistanceUnit::Miles);
    // The limit of 40 from the file is cut to 30, so legacy values pass the same range check as
    // stored ones.
    EXPECT_EQ(settings->gameplay.maxTraffic, 30);
    EXPECT_EQ(settings->settingsFolder, (dataDir / "settings").string());
}

TEST_F(SettingsTest, LegacyFileStaysWhenTheStoredSettingsCannotBeWritten) {
    // A folder where the database should be: the store works in memory and refuses to save.
    std::filesystem::create_directories(dataDir / "prefs.db");
    // The result is not checked because opening is meant to fail here.
    PlayerPrefs::Open((dataDir / "prefs.db").string());
    const auto dev = WriteLegacyFile("dev.cfg", R"({"garbageCollectorTime":25})");
    settings->dev.Load();
    // Nothing was saved, so the file is still the one lasting copy. Deleting it would lose the
    // setting at the end of this run.
    EXPECT_TRUE(std::filesystem::exists(dev));
    EXPECT_EQ(settings->dev.garbageCollectorTime, 25) << "the text is still used for this run";
}

TEST_F(SettingsTest, DeletingSettingsFilesLeavesControlsAndStoredKeys) {
    PlayerPrefs::SetString("AudioSettings", R"({"fxVolume":1})");
    const auto controls = WriteLegacyFile("controls.cfg", "{}");
    const auto audio = WriteLegacyFile("audio.cfg", "{}");
    const auto graphic = WriteLegacyFile("graphic.cfg", "{}");
    // The controls file is spared, so a key mapping that has not been brought in yet survives.
    settings->DeleteSettingsFiles();
    EXPECT_TRUE(std::filesystem::exists(controls));
    EXPECT_FALSE(std::filesystem::exists(audio));
    EXPECT_FALSE(std::filesystem::exists(graphic));
    EXPECT_EQ(PlayerPrefs::GetString("AudioSettings"), R"({"fxVolume":1})");
}

TEST_F(SettingsTest, FrameRateResetRunsOncePerInstall) {
    // The mark is not set here, so the load below is the first one of an install.
    PlayerPrefs::SetString("GraphicSettings", R"({"vsync":2,"fpsLimiter":1,"antialiasing":3})");
    // 25 and 4 are values that neither the reset nor the record would produce, so the checks below
    // can tell who changed them.
    engine::QualitySettings::SetTargetFrameRate(25);
    engine::QualitySettings::SetAntiAliasing(4);
    settings->graphics.Load();
    // The reset wins over the record in the engine: 60 frames and no antialiasing, although the
    // record holds limiter 1 and antialiasing 3.
    EXPECT_EQ(engine::QualitySettings::targetFrameRate(), 60);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 2);
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("alreadyForcedFrameRateVSync_v2"), 1);
    EXPECT_EQ(settings->graphics.fpsLimiter, 1) << "the record keeps its own values";

    engine::QualitySettings::SetTargetFrameRate(25);
    // Deleting the settings files does not remove the mark, so the next load must not reset again
    // and the 25 set by hand stays.
    settings->DeleteSettingsFiles();
    settings->graphics.Load();
    EXPECT_EQ(engine::QualitySettings::targetFrameRate(), 25);
    // Load fills the record and leaves the frame rate to Apply. Limiter 1 then gives 30 frames and
    // antialiasing 3 gives 8 samples.
    settings->graphics.Apply();
    EXPECT_EQ(engine::QualitySettings::targetFrameRate(), 30);
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 8);
}

TEST_F(SettingsTest, GraphicsLoadCutsToTheTuningCapsButStoresUncut) {
    MarkFrameRateResetDone();
    // The caps are given here so that the expected numbers do not depend on the values the game
    // ships with.
    game::GameOptions tuning;
    tuning.maxAutoReduceFlickDistance = 1000;
    tuning.maxParticlesExhaust = 30;
    tuning.maxParticlesEngineFail = 30;
    tuning.maxParticlesBrakeFail = 30;
    tuning.maxParticlesRain = 200;
    tuning.maxParticlesRainWindshield = 40;
    auto* bootstrap = engine::GameObject::Create("QRN2Manager")->AddComponent<game::QRN2Manager>();
    // Load finds the caps through this manager. The pointer leads to a local object, so it has to
    // be cleared before the test ends.
    bootstrap->globalSettings = &tuning;

    const std::string stored =
        R"({"autoReduceFlickrByDistance":5000,"exhaustMaxParticles":99,"engineFailMaxParticles":-4,)"
        R"("brakeFailMaxParticles":12,"rainMaxParticles":250,"rainWindshieldMaxParticles":41,)"
        R"("maxViewDistance":9000,"shadowDistance":-1,"mirrorsMaxViewDistance":77})";
    // Against the caps, 5000 becomes 1000, 99 becomes 30, -4 becomes 0, 250 becomes 200 and 41
    // becomes 40. The 12 is below its cap of 30 and stays.
    PlayerPrefs::SetString("GraphicSettings", stored);
    int changed = 0;
    // The subscription is declared after the counter it refers to, so it ends first and cannot
    // call into a counter that is gone.
    engine::ScopedSubscription<> subscription(game::GraphicSettings::OnGraphicsSettingsChanged,
                                              [&changed] { ++changed; });
    settings->graphics.Load();
    const game::GraphicSettings& g = settings->graphics;
    EXPECT_EQ(g.autoReduceFlickrByDistance, 1000);
    EXPECT_EQ(g.exhaustMaxParticles, 30);
    EXPECT_EQ(g.engineFailMaxParticles, 0);
    EXPECT_EQ(g.brakeFailMaxParticles, 12);
    EXPECT_EQ(g.rainMaxParticles, 200);
    EXPECT_EQ(g.rainWindshieldMaxParticles, 40);
    // Values outside what the renderer can use come back within range; the rest stand as stored.
    EXPECT_EQ(g.maxViewDistance, 2000);
    EXPECT_EQ(g.shadowDistance, 0);
    EXPECT_EQ(g.mirrorsMaxViewDistance, 77);
    // The player's own numbers remain stored, so a later load under higher caps can use more of
    // them.
    EXPECT_EQ(PlayerPrefs::GetString("GraphicSettings"), stored);
    // Listeners hear of a load once, not once for each field that was cut.
    EXPECT_EQ(changed, 1);
    // The manager lives until TearDown resets the engine, which is after the tuning object has
    // gone out of scope.
    bootstrap->globalSettings = nullptr;
}

TEST_F(SettingsTest, LoadingDropsChangesThatWereNotSaved) {
    settings->audios.fxVolume = 0.3f;
    settings->audios.Save();
    settings->audios.fxVolume = 0.8f;
    settings->audios.Load();
    // The number went through decimal text and back, so it is compared with a small tolerance.
    EXPECT_FLOAT_EQ(settings->audios.fxVolume, 0.3f);
}

TEST_F(SettingsTest, ScreenUpdateLeavesFullScreenAndComesBackExclusive) {
    engine::Screen::SetFullScreenMode(engine::FullScreenMode::FullScreenWindow);
    // Full screen is left during the call itself, before any frame runs.
    settings->UpdateScreen();
    EXPECT_FALSE(engine::Screen::fullScreen());
    // Nine frames of 0.02 s make 0.18 s, and the screen must still be windowed. Three more make
    // 0.24 s, and by then it must be full screen again. The wait therefore ends between these two
    // points.
    for (int i = 0; i < 9; ++i) engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_FALSE(engine::Screen::fullScreen());
    for (int i = 0; i < 3; ++i) engine::PlayerLoop::RunFrame(0.02f);
    // The screen was a full-screen window before and comes back in exclusive mode, so the earlier
    // mode is not simply restored.
    EXPECT_EQ(engine::Screen::fullScreenMode(), engine::FullScreenMode::ExclusiveFullScreen);
    // Leaves the screen windowed for the tests that follow.
    engine::Screen::SetFullScreenMode(engine::FullScreenMode::Windowed);
}

// A settings save the disk refuses is told as the profile's is: once, until a save succeeds.
TEST_F(SettingsTest, ASettingsSaveOnAFullDiskTellsThePlayerOnce) {
    using test_support::FaultyDiskVfs;
    FaultyDiskVfs::Register();
    // The disk state is shared by the whole process, so it is put back to its defaults before the
    // store opens and again at the end.
    FaultyDiskVfs::state() = {};
    ASSERT_TRUE(PlayerPrefs::Open((dataDir / "prefs.db").string(), FaultyDiskVfs::kName));
    // This saves the mark, so it has to happen while the disk still accepts writes.
    MarkFrameRateResetDone();
    game::test::RecordingMessages messages;
    // The box is built from looked-up texts, and these two entries let the test recognise its
    // title and body.
    messages.texts["profile_cannot_save_title"] = "Progress cannot be saved";
    messages.texts["profile_cannot_save"] = "cannot save";

    // A budget of 0 refuses writes, and -1 further down lifts the limit.
    FaultyDiskVfs::state().writeBudget = 0;
    settings->audios.mainVolume = -3.0f;
    settings->audios.Save();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(messages.boxes[0].starts_with("Progress cannot be saved|cannot save"));
    // The disk's own reason follows the fixed text, so the player can see that the disk is full.
    EXPECT_NE(messages.boxes[0].find("full"), std::string::npos) << messages.boxes[0];
    settings->audios.Save();
    EXPECT_EQ(messages.boxes.size(), 1u) << "once";

    FaultyDiskVfs::state().writeBudget = -1;
    // A good save shows no box, but it ends the silence: the next failure is told again.
    settings->audios.Save();
    EXPECT_EQ(messages.boxes.size(), 1u);
    FaultyDiskVfs::state().writeBudget = 0;
    // The volume changes so that this save has new text to write, unlike the record that was just
    // stored.
    settings->audios.mainVolume = -4.0f;
    settings->audios.Save();
    EXPECT_EQ(messages.boxes.size(), 2u) << "told again after a good save";
    // The limit is lifted before Close, so that closing the store does not meet a refusing disk.
    FaultyDiskVfs::state() = {};
    PlayerPrefs::Close();
}
