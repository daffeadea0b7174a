#pragma once

// A truck of the catalogue on the test ground, driven headless by a script, with nothing above the
// truck: no level, no trailer, no sound, looks or HUD. The catalogue loads once per test program,
// every case gets a fresh world, a seeded random generator and one truck at the start of the lap.
// The player's messages are kept by a stand-in for the UI that reads the truck's English texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <functional>
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "game/core/PlayerMessages.h"
#include "game/data/DataCatalogue.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/TestGround.h"
#include "game/truck/TestGroundTruck.h"
#include "game/truck/Vehicle.h"

// The player's messages as the truck sends them: text ids, translated by `translate` where a test has
// a translator (the truck alone has none).
class ShownMessages : public game::PlayerMessages::Port {
  public:
    struct Message {
        std::string textId;
        std::string text;
        int seconds = 0;
        game::LiveMessageIcon icon = game::LiveMessageIcon::Warning;
    };
    std::vector<Message> shown;
    std::function<std::string(std::string_view)> translate;

    std::string Translate(std::string_view textId) override {
        return translate ? translate(textId) : std::string(textId);
    }
    void ShowLiveMessage(std::string_view textId, int seconds, game::LiveMessageIcon icon, float) override {
        shown.push_back({std::string(textId), Translate(textId), seconds, icon});
    }
    void ShowMessageBox(const std::string& title, const std::string& text) override {
        shown.push_back({title, text, 0, game::LiveMessageIcon::Warning});
    }
};

class TruckOnGround : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;
    using Request = game::ScriptedTruckInput::Request;

    static void SetUpTestSuite() {
        engine::Runtime::Reset();
        game::DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        game::DataCatalogue::Load();
    }
    static void TearDownTestSuite() {
        engine::Runtime::Reset();
        game::DataCatalogue::Unload();
        engine::AssetLoader::Reset();
    }

    void SetUp() override {
        game::PlayerMessages::SetPort(&messages);
        ResetGround();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        game::PlayerMessages::ClearPort(&messages);
    }

    // A fresh world: the catalogue's models and the test ground, no truck yet, no message shown.
    void ResetGround() {
        engine::Runtime::Reset();
        engine::Random::InitState(1234);
        messages.shown.clear();
        ASSERT_TRUE(Prepare());
        game::TestGround::Build();
    }
    virtual bool Prepare() { return game::TestGroundTruck::Prepare(); }
    // A new truck of the catalogue at (x, z), as it comes from its loader.
    virtual game::Vehicle* SpawnTruck(const std::string& truck, float x = 0.0f, float z = 0.0f,
                                      const std::function<void(game::TruckSaveData&)>& edit = {}) {
        return game::TestGroundTruck::Spawn(truck, x, z, edit);
    }

    // A new truck of the catalogue (empty: the first licence's truck) at (x, z) facing +z, settled on
    // its wheels; `edit` may change its save record first.
    game::Vehicle* Spawn(const std::string& truck = {}, float x = 0.0f, float z = 0.0f,
                         const std::function<void(game::TruckSaveData&)>& edit = {}) {
        vehicle = SpawnTruck(truck, x, z, edit);
        if (!vehicle) return nullptr;
        input = std::make_shared<game::ScriptedTruckInput>();
        input->held.inputMode = game::ControllerMode::External;
        input->held.throttleType = game::InputType::Analog;
        input->held.brakeType = game::InputType::Analog;
        input->held.gearboxMode = game::GearboxMode::Auto;
        vehicle->SetInputSource(input);
        // The delayed initialisation wakes the truck about a second in; then it comes to rest.
        Seconds(2.5f);
        return vehicle;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // Runs frames until `done` holds or `maxSeconds` pass; true when it held.
    static bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        const int frames = static_cast<int>(maxSeconds / kDt);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine::PlayerLoop::RunFrame(kDt);
        }
        return done();
    }

    // Contact on, then the starter: the engine runs when this returns true.
    bool StartEngine() {
        input->Press(Request::StartEngine);
        Seconds(1.0f);
        input->Press(Request::StartEngine);
        return RunUntil([this] { return vehicle->engine.isOn && !vehicle->engine.isStarting; }, 6.0f);
    }

    // With a digital throttle held in Auto until the body speed reaches `kmh` (false when it does not
    // within `maxSeconds`), then the throttle released.
    bool AccelerateTo(float kmh, float maxSeconds = 90.0f) {
        input->held.throttleType = game::InputType::Digital;
        input->held.throttleInput = 1.0f;
        const bool reached = RunUntil([&] { return Speed() >= kmh; }, maxSeconds);
        input->held.throttleInput = 0.0f;
        return reached;
    }
    // Selects the automatic gearbox's forward drive (its gear-up request).
    void SelectForward() {
        input->held.gearboxMode = game::GearboxMode::Auto;
        input->Press(Request::GearUp);
        Frames(2);
    }
    // Holds the body speed near `kmh` for `seconds` with an analog throttle.
    void HoldSpeed(float kmh, float seconds, const std::function<void()>& eachStep = {}) {
        input->held.throttleType = game::InputType::Analog;
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames; ++i) {
            const float error = kmh - Speed();
            input->held.throttleInput = std::clamp(0.15f + 0.08f * error, 0.0f, 1.0f);
            engine::PlayerLoop::RunFrame(kDt);
            if (eachStep) eachStep();
        }
        input->held.throttleInput = 0.0f;
    }

    game::PlayerDriveAssist& Assist() { return *vehicle->playerDriveAssist; }
    engine::Vector3 Position() const { return vehicle->transform()->position(); }
    float Speed() const { return vehicle->kmhRigidbody; }
    // The live messages shown so far whose text id is `text`, or whose text holds it.
    int MessagesWith(const std::string& text) const {
        int n = 0;
        for (const auto& m : messages.shown) n += m.textId == text || m.text.find(text) != std::string::npos;
        return n;
    }

    ShownMessages messages;
    game::Vehicle* vehicle = nullptr;
    std::shared_ptr<game::ScriptedTruckInput> input;
};
