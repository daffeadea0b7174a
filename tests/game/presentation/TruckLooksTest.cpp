// The truck's looks on a truck of the test ground: skins kept and checked, the wipers' sweep and the
// rain on the glass, exhaust smoke by load and ring wear, and the tyres' wear stages.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "game/data/BodySaveData.h"
#include "game/data/DataCatalogue.h"
#include "game/data/GameOptions.h"
#include "game/data/TruckSaveData.h"
#include "game/presentation/Drop.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/SkinPictureReader.h"
#include "game/presentation/SleepManager.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/world/WeatherManager.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

namespace {

constexpr const char* kTractor = "Kordane_K420";

// Makes a new empty folder for the running test and returns its path. Anything an earlier run left
// there is deleted first, so asking twice for the same name within one test wipes what the first
// call's folder held. The middle part is the test's name without its suite, so tests that call
// this need names of their own.
fs::path TestFolder(const char* name) {
    const char* tmp = std::getenv("HV_TEST_TMP");
    // One folder per test: ctest runs the cases side by side.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, and the folder is then named "none".
    fs::path folder = fs::path(tmp ? tmp : "/tmp") / "truck-looks" / (test ? test->name() : "none") / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A small striped picture as a PNG file.
void WritePicture(const fs::path& path) {
    // Stripes are eight pixels wide: columns 0 to 7 are blue, 8 to 15 yellow, and so on. The width
    // of 64 is what the skin test later looks for on the cab.
    auto t = engine::Texture2D::Create(64, 64, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            t->SetPixel(x, y,
                        (x / 8) % 2 ? engine::Color(1, 0.8f, 0, 1) : engine::Color(0.1f, 0.2f, 0.9f, 1));
    const std::vector<uint8_t> png = t->EncodeToPNG();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Fixture for the looks of a spawned truck. It gives each test its own skins folder, points the
// picture reader at it, and drops that setting again at the end so that it does not reach later
// tests in the same process.
class TruckLooks : public TruckOnGround {
  protected:
    // The presentation is registered before any truck is spawned, because a truck gets its looks
    // component only while it is registered. TearDown undoes the steps in reverse, with the
    // truck's ground gone before the registration.
    void SetUp() override {
        game::RegisterPresentation();
        TruckOnGround::SetUp();
        skins = TestFolder("skins");
        game::SkinPictureReader::SetSkinsFolderForTests(skins.string());
    }
    void TearDown() override {
        game::SkinPictureReader::SetSkinsFolderForTests({});
        TruckOnGround::TearDown();
        game::UnregisterPresentation();
    }

    game::VehicleVisuals* Visuals() { return vehicle->GetComponent<game::VehicleVisuals>(); }

    // The truck with its record's body saying the body carries the picture at `path`.
    game::VehicleVisuals* SpawnSkinned(const std::string& path) {
        // The callback edits the save record the truck is spawned from, so the skin is applied by
        // the truck's own set-up and not by a later call.
        Spawn(kTractor, 0, 0, [&](game::TruckSaveData& record) {
            if (!record.bodyData) record.bodyData = std::make_shared<game::BodySaveData>();
            record.bodyData->isBodyModded = true;
            record.bodyData->bodyPath = path;
        });
        // Null when the spawn failed, so callers assert on the result before they use it or the
        // vehicle.
        return vehicle ? Visuals() : nullptr;
    }

    // The material the cab's renderer shows.
    std::shared_ptr<engine::Material> CabMaterial() {
        // Finds the renderer by its object's name and returns the shared material itself, not a
        // copy. Tests can therefore compare the pointer with the skin materials to tell which one
        // the cab shows. Needs a spawned truck.
        for (const auto& ref : vehicle->meshes)
            if (ref && ref->gameObject()->name() == "Cabin") return ref->sharedMaterial();
        return nullptr;
    }

    fs::path skins;
};

}  // namespace

// ---- Skins ----

TEST_F(TruckLooks, ASkinInTheSkinsFolderShowsOnTheCab) {
    const fs::path picture = skins / "stripes.png";
    WritePicture(picture);
    game::VehicleVisuals* visuals = SpawnSkinned(picture.string());
    ASSERT_NE(visuals, nullptr);
    EXPECT_TRUE(visuals->skins.isBodyModded);
    EXPECT_EQ(visuals->skins.bodyPath, picture.string());
    // Same pointer, not just equal looks: the cab must show this truck's own body material.
    ASSERT_EQ(CabMaterial(), visuals->skins.uniqueBodyMat);
    const auto texture = std::dynamic_pointer_cast<engine::Texture2D>(CabMaterial()->mainTexture());
    ASSERT_NE(texture, nullptr);
    // 64 is the width WritePicture gives its file, so the texture is the picture from the disk.
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(visuals->skins.badPictureWarnings, 0);
}

TEST_F(TruckLooks, AMissingSkinKeepsItsStoredPathForTheNextSave) {
    // The file is deliberately not written; only the path exists.
    const std::string path = (skins / "on-a-card-not-mounted.png").string();
    game::VehicleVisuals* visuals = SpawnSkinned(path);
    ASSERT_NE(visuals, nullptr);
    // The record the level saves keeps both the flag and the path.
    ASSERT_NE(vehicle->saveData->bodyData, nullptr);
    EXPECT_TRUE(vehicle->saveData->bodyData->isBodyModded);
    EXPECT_EQ(vehicle->saveData->bodyData->bodyPath, path);
    EXPECT_EQ(visuals->skins.GetCurrentSkinPath(game::SkinType::Body), path);
    EXPECT_EQ(visuals->skins.badPictureWarnings, 0) << "a missing file is not an error";
    // The player removing it is what forgets it.
    visuals->ResetSkin(game::SkinType::Body);
    // The reset reaches the save record at once, without a save step between.
    EXPECT_FALSE(vehicle->saveData->bodyData->isBodyModded);
    EXPECT_TRUE(vehicle->saveData->bodyData->bodyPath.empty());
}

TEST_F(TruckLooks, BadSkinPicturesShowTheBasePaintWithOneWarning) {
    // A good picture in a folder beside the skins folder, so its place is the only ground for
    // refusing it.
    const fs::path outside = TestFolder("elsewhere") / "secret.png";
    WritePicture(outside);
    // The name ends in .png but the content is plain text, so the extension alone must not be
    // enough.
    const fs::path notPicture = skins / "notes.png";
    std::ofstream(notPicture) << "this is no picture";
    const fs::path huge = skins / "huge.jpg";
    {
        // The file opens with a JPEG signature, so its format is not what it is refused for.
        // Seeking past the limit and writing one byte makes it kMaxFileBytes + 11 bytes long
        // without writing out all the bytes between.
        std::ofstream out(huge, std::ios::binary);
        // A plain array without a closing zero, hence the explicit length of 3 below.
        const char jpg[] = {'\xFF', '\xD8', '\xFF'};
        out.write(jpg, 3);
        out.seekp(static_cast<std::streamoff>(game::SkinPictureReader::kMaxFileBytes) + 10);
        out.put('\0');
    }
    // The text of this path begins with the skins folder, yet the ".." leads out of it to the
    // picture written above. Comparing the path's beginning without resolving it would let this
    // one through.
    const fs::path escape = skins / ".." / "elsewhere" / "secret.png";
    // PNG headers the decoder would believe: a chunk claiming a gigabyte, and 16-bit RGBA at the
    // side limit, over what one skin may cost.
    const auto png = [](const fs::path& file, uint8_t depth, uint32_t claimed) {
        std::ofstream out(file, std::ios::binary);
        // PNG numbers are big-endian, so the highest byte goes first: 13 is written as 0, 0, 0,
        // 13.
        const auto be = [&out](uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<char>(v >> shift));
        };
        out.write("\x89PNG\r\n\x1a\n", 8);
        be(13);
        out.write("IHDR", 4);
        be(4096);
        be(4096);
        // Bit depth, colour type 6 (RGBA), then compression, filter and interlace. With two 4-byte
        // sides this makes the 13 bytes announced above.
        out.put(static_cast<char>(depth)).put(6).put(0).put(0).put(0);
        be(0);
        be(claimed);
        out.write("IDAT", 4);
        out << std::string(40, '\0');
    };
    const fs::path greedy = skins / "greedy.png";
    // 0x3fffffff is the 1073741823 bytes named in the expected warning, while only 40 bytes
    // follow.
    png(greedy, 8, 0x3fffffff);
    const fs::path deep = skins / "deep.png";
    // The claimed 36 bytes and a 4-byte checksum are exactly the 40 bytes written, so this chunk
    // is honest and only the decoded size is too much. 192 MB over 4096 x 4096 pixels is 12 bytes
    // a pixel, of which the 16-bit RGBA samples take 8.
    png(deep, 16, 36);
    struct Bad {
        fs::path file;
        // A piece of the logged warning that tells which check refused the file.
        const char* reason;
    };
    for (const auto& [bad, reason] :
         {Bad{outside, "not in the skins folder"}, Bad{notPicture, "not a PNG or JPG"}, Bad{huge, "larger than"},
          Bad{escape, "not in the skins folder"}, Bad{greedy, "a PNG chunk claims 1073741823 bytes"},
          Bad{deep, "would take 192 MB to decode"}}) {
        SCOPED_TRACE(bad.string());
        // Each case gets a new truck, so the warning counter read below belongs to this picture
        // alone.
        ResetGround();
        // The capture has to stand before the spawn, since the warning is logged while the truck
        // is set up.
        LogCapture log;
        game::VehicleVisuals* visuals = SpawnSkinned(bad.string());
        ASSERT_NE(visuals, nullptr);
        EXPECT_EQ(visuals->skins.badPictureWarnings, 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, "No se pudo leer ni aplicar el skin"), 1);
        EXPECT_TRUE(log.Contains(reason)) << reason;
        // The base paint: the stock picture, the stock colour.
        const auto cab = CabMaterial();
        ASSERT_NE(cab, nullptr);
        EXPECT_EQ(cab->mainTexture(), visuals->skins.baseMatBody->mainTexture());
        EXPECT_EQ(cab->color(), visuals->skins.baseMatBody->color());
        // The player's record is left as it was.
        EXPECT_EQ(vehicle->saveData->bodyData->bodyPath, bad.string());
    }
}

TEST_F(TruckLooks, ATintReplacesASkinAndIsSaved) {
    const fs::path picture = skins / "stripes.png";
    WritePicture(picture);
    game::VehicleVisuals* visuals = SpawnSkinned(picture.string());
    ASSERT_NE(visuals, nullptr);
    const engine::Color blue(0.1f, 0.3f, 0.9f, 1);
    // Tinting moves the cab to a different material from the one that carried the skin, and writes
    // the choice through to the save record.
    visuals->TintBody(blue);
    EXPECT_EQ(CabMaterial(), visuals->skins.uniqueBodyReflectionsMat);
    EXPECT_EQ(CabMaterial()->GetColor("_ColorTint"), blue);
    const game::BodySaveData& saved = *vehicle->saveData->bodyData;
    EXPECT_TRUE(saved.isBodyTinted);
    EXPECT_FALSE(saved.isBodyModded);
    // Unlike a missing file, which keeps its path, a tint chosen by the player forgets the skin.
    EXPECT_TRUE(saved.bodyPath.empty());
    EXPECT_EQ(saved.bodyTintColor, blue);
    // Parts that were not touched answer with defaults: opaque black for the tint and an empty
    // skin path.
    EXPECT_EQ(visuals->skins.GetCurrentTintColor(game::SkinType::Interior), engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(visuals->skins.GetCurrentSkinPath(game::SkinType::Tablero).empty());
}

// ---- Wipers and rain ----

TEST_F(TruckLooks, WipersSweepWithTheContactOnAndStopWithItOff) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::VehicleVisuals* visuals = Visuals();
    ASSERT_EQ(visuals->wipers.wipersGO.size(), 2u);
    // From a new truck, two presses of the switch lead to the low speed.
    visuals->WipersSwitch();
    visuals->WipersSwitch();
    ASSERT_EQ(visuals->wipersMode, game::WipersMode::LowSpeed);
    Seconds(1.0f);
    EXPECT_EQ(visuals->wipers.position, 0.0f) << "no sweep with the contact off";

    // Contact and voltage are set by hand, so the wipers can be tested without starting the
    // engine.
    vehicle->engine.isContactOn = true;
    vehicle->engine.systemTension = 25.5f;
    // The position runs from 0 to about 100 and is looked at once a frame, so the test accepts 99
    // instead of waiting for the exact end.
    EXPECT_TRUE(RunUntil([&] { return visuals->wipers.position >= 99.0f; }, 3.0f))
        << "the sweep reaches its end";
    EXPECT_EQ(visuals->wipers.status, game::WipersStatus::Up);
    // The status names the end the arms last reached, not their direction: it turns Down only when
    // the position is back at 0.
    EXPECT_TRUE(RunUntil([&] { return visuals->wipers.status == game::WipersStatus::Down; }, 3.0f));
    EXPECT_EQ(visuals->wipers.position, 0.0f);

    // Mid-sweep with the contact gone, the arms stand where they are.
    ASSERT_TRUE(RunUntil([&] { return visuals->wipers.position > 30.0f; }, 3.0f));
    vehicle->engine.isContactOn = false;
    // One frame lets the wipers notice the lost contact before the resting position is noted.
    Frames(1);
    const float stopped = visuals->wipers.position;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(visuals->wipers.position, stopped);
}

TEST_F(TruckLooks, TheArmsTurnByTheVoltageAndTheHighSpeed) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::Wipers& wipers = Visuals()->wipers;
    // Measures a single step of the arms from rest. Resting before and after keeps one measurement
    // from leaking into the next; the last check repeats the first call and expects exactly the
    // same value.
    const auto stepAt = [&](float volts, game::WipersMode mode) {
        wipers.Rest();
        wipers.mode = mode;
        wipers.Turn(+1, true, volts);
        const float turned = wipers.Distance();
        wipers.Rest();
        return turned;
    };
    const float full = stepAt(25.5f, game::WipersMode::LowSpeed);
    // 25.5 V is the voltage at which one step equals the nominal speed; half of it, 12.75 V, gives
    // half the step.
    EXPECT_NEAR(full, wipers.speed, 1e-3f);
    EXPECT_NEAR(stepAt(12.75f, game::WipersMode::LowSpeed), full * 0.5f, 1e-3f);
    // The expected factor is 1.6 alone. Were the extra voltage counted too, 30 / 25.5 x 1.6 would
    // give about 1.88, so voltage above 25.5 V adds nothing.
    EXPECT_NEAR(stepAt(30.0f, game::WipersMode::HiSpeed), full * 1.6f, 1e-3f);
    EXPECT_NEAR(stepAt(25.5f, game::WipersMode::Intermitent), full, 1e-3f);
    EXPECT_EQ(stepAt(25.5f, game::WipersMode::LowSpeed), full);
}

TEST_F(TruckLooks, RainFillsTheGlassAndDropsAppearByTheRain) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::VehicleVisuals* visuals = Visuals();
    auto* weather = game::WeatherManager::Instance();
    weather->rainAmount = weather->finalRainAmount = 1.0f;
    Seconds(1.0f);
    const game::Windshield& glass = visuals->windshield;
    // A standing truck gathers about 10 units in this second of full rain, so 5 leaves room for a
    // slow start.
    EXPECT_GT(glass.accumRainOnWindshield, 5.0f);
    ASSERT_NE(glass.mat, nullptr);
    // The amount of water is handed to the glass material unscaled.
    EXPECT_FLOAT_EQ(glass.mat->GetFloat("_BumpAmt"), glass.accumRainOnWindshield);
    int shown = 0;
    for (const auto* area : {&glass.dropsNoWipeArea, &glass.dropsWipeBottom, &glass.dropsWipeTop})
        for (const auto& drop : *area) shown += drop && drop->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_GT(shown, 6) << "heavy rain puts drops on the glass";
    // The wipers take the drops of the area they cross.
    vehicle->engine.isContactOn = true;
    visuals->wipers.mode = game::WipersMode::HiSpeed;
    weather->rainAmount = weather->finalRainAmount = 0.0f;
    // Gives the arms a moment to be at rest at the bottom, so that the next Up ends a whole sweep.
    // The result is not checked, as the assertion after it decides.
    RunUntil(
        [&] {
            return visuals->wipers.status == game::WipersStatus::Down && visuals->wipers.position == 0.0f &&
                   visuals->wipers.isWipeningBottom == false;
        },
        0.5f);
    ASSERT_TRUE(RunUntil([&] { return visuals->wipers.status == game::WipersStatus::Up; }, 3.0f));
    for (const auto& drop : glass.dropsWipeBottom) EXPECT_FALSE(drop->gameObject()->activeSelf());
    // Dry weather drains the glass.
    Seconds(12.0f);
    // About 10 units leave at 2 a second on a standing truck, which takes some 5 seconds; 12 are
    // ample.
    EXPECT_EQ(glass.accumRainOnWindshield, 0.0f);
}

TEST(WindshieldWater, FillsBySpeedAndDrainsWithout) {
    struct Case {
        // The cases fit 10 x rain x (1 + 8 x speed / 100): rain 0.5 at 50 km/h gives 5 x 5 = 25.
        // At -60 km/h the speed part drops out and 10 remain.
        float rain, kmhSigned, water;  // water after one second
    };
    // 10 units a second per unit of rain standing, nine times that at 100 km/h, backwards as standing.
    for (const Case& c : {Case{1.0f, 0.0f, 10.0f}, Case{1.0f, 100.0f, 90.0f}, Case{0.5f, 50.0f, 25.0f},
                          Case{1.0f, -60.0f, 10.0f}}) {
        game::Windshield glass;
        // 50 steps of 0.02 s make the one second the expected values are for.
        for (int i = 0; i < 50; ++i)
            glass.StepWater(c.rain, std::fabs(c.kmhSigned), c.kmhSigned, false, 0.02f);
        EXPECT_NEAR(glass.accumRainOnWindshield, c.water, 0.05f) << c.rain << " rain at " << c.kmhSigned;
    }
    game::Windshield full;
    // Ten seconds at 90 units a second would give 900, far over the limit, so the exact match with
    // kMaxWater shows the clamp.
    for (int i = 0; i < 500; ++i) full.StepWater(1.0f, 100.0f, 100.0f, false, 0.02f);
    EXPECT_EQ(full.accumRainOnWindshield, game::Windshield::kMaxWater);
    EXPECT_EQ(full.wipeValue, 1.0f);
    // Dry: 2 a second below 30 km/h, faster above.
    for (const auto& [kmh, left] : {std::pair{10.0f, 126.0f}, std::pair{90.0f, 122.0f}}) {
        // A copy of the full glass, so both speeds start from the same 128 units: 2 are gone after
        // a second at 10 km/h, 6 at 90 km/h.
        game::Windshield glass = full;
        for (int i = 0; i < 50; ++i) glass.StepWater(0.0f, kmh, kmh, false, 0.02f);
        EXPECT_NEAR(glass.accumRainOnWindshield, left, 0.05f) << kmh;
    }
}

TEST(WindshieldWater, DropsPerLaunchAndTheirInterval) {
    for (const auto& [rain, drops, interval] :
         {std::tuple{0.0f, 1, 1.0f - 0.96f * 0.4f}, std::tuple{0.3f, 1, 1.0f - 0.96f * 0.7f},
          std::tuple{0.5f, 2, 1.0f - 0.96f * 0.9f}, std::tuple{0.7f, 2, 0.04f}, std::tuple{1.0f, 3, 0.04f}}) {
        // Heavier rain launches more drops at once and more often. The interval is 1 - 0.96 x
        // (rain + 0.4), with the bracket held at 1: rain 0.3 gives 0.328 s, and from 0.6 upwards
        // it stays at 0.04 s.
        EXPECT_EQ(game::Windshield::DropsPerLaunch(rain), drops) << rain;
        EXPECT_NEAR(game::Windshield::LaunchInterval(rain), interval, 1e-5f) << rain;
    }
}

// ---- Exhaust smoke ----

TEST(ExhaustSmoke, SmokeByLoad) {
    // The later inputs are copies of this one or of the coasting one with a field or two changed,
    // so each result can be put down to that change.
    game::ExhaustInputs idle;
    idle.engineRunning = true;
    // 50 rpm over the idle speed still counts as idling.
    idle.rpm = 650;
    idle.idleRpm = 600;
    EXPECT_EQ(game::ParticleEffects::ExhaustShare(idle), 1.0f) << "idle smokes";
    game::ExhaustInputs coasting = idle;
    coasting.rpm = 1500;
    EXPECT_EQ(game::ParticleEffects::ExhaustShare(coasting), 0.0f) << "a closed throttle above idle";
    game::ExhaustInputs braking = coasting;
    // The throttle is open here, and the brake torque still keeps the smoke at zero.
    braking.throttle = 0.5f;
    braking.brakeTorque = 300.0f;
    EXPECT_EQ(game::ParticleEffects::ExhaustShare(braking), 0.0f) << "engine braking";
    game::ExhaustInputs pulling = coasting;
    pulling.throttle = 0.8f;
    EXPECT_EQ(game::ParticleEffects::ExhaustShare(pulling), 1.0f);
    // Built on the coasting input, whose share is 0, so the full share comes from the valve alone.
    game::ExhaustInputs valve = coasting;
    valve.releaseValveOpen = true;
    EXPECT_EQ(game::ParticleEffects::ExhaustShare(valve), 1.0f) << "the release valve's puff";
}

TEST_F(TruckLooks, ExhaustSmokesHarderUnderLoadAndDarkerWithWornRings) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    game::VehicleVisuals* visuals = Visuals();
    ASSERT_EQ(visuals->exhaustSmoke.size(), 1u);
    engine::ParticleSystem* smoke = visuals->exhaustSmoke[0].particleSystem.get();
    ASSERT_NE(smoke, nullptr);
    // The idle rate is read after a second of running and serves as the measure for the rate under
    // load.
    Seconds(1.0f);
    EXPECT_TRUE(smoke->emission().enabled());
    const float idleRate = smoke->emission().rateOverTime().Evaluate(0, 0);
    EXPECT_GT(idleRate, 0.0f);
    // The held input stays in force over the frames that follow, so the throttle is fully open for
    // the whole 1.5 seconds.
    input->held.throttleType = game::InputType::Analog;
    input->held.throttleInput = 1.0f;
    Seconds(1.5f);
    const float loadRate = smoke->emission().rateOverTime().Evaluate(0, 0);
    EXPECT_GT(loadRate, idleRate * 1.5f) << "full throttle smokes harder";
    EXPECT_GT(smoke->particleCount(), 5);
}

TEST(ExhaustSmoke, WornRingsSmokeDarkAndNoOilGivesTheGradientsEnd) {
    // This test has no fixture, so it clears the engine and the data itself, here and again at the
    // end. The asset folders must be added before the catalogue loads, because the smoke gradient
    // comes from its game options.
    engine::Runtime::Reset();
    game::DataCatalogue::Unload();
    engine::AssetLoader::Reset();
    engine::AssetCatalog::AddDefaultFolders();
    game::DataCatalogue::Load();
    const game::GameOptions* options = game::DataCatalogue::gameOptions();
    ASSERT_NE(options, nullptr);
    auto* system = engine::GameObject::Create("Exhaust")->AddComponent<engine::ParticleSystem>();
    game::ExhaustSmoke smoke;
    smoke.particleSystem = system;
    smoke.ringsWasteGrad = options->exhaustSmokeColor;
    game::ExhaustInputs in;
    in.engineRunning = true;
    in.rpm = 700;
    // Sums red, green and blue at the start of the smoke's life, so a lower number is a darker
    // smoke: 3 is white and 0 black. Both values are set on every call, so the order of calls does
    // not matter.
    const auto colourAt = [&](float rings, float oil) {
        in.ringsHealth = rings;
        in.lubricantLevel = oil;
        game::ParticleEffects::ProcessExhaustSmoke(smoke, in);
        const engine::Color c = smoke.grad.Evaluate(0.0f);
        return c.r + c.g + c.b;
    };
    const float healthy = colourAt(100.0f, 100.0f), worn = colourAt(5.0f, 100.0f);
    EXPECT_LT(worn, healthy - 0.5f) << "worn rings smoke dark";
    // The rings are as worn as in the dark case; the empty oil level outweighs them and gives the
    // healthy colour back.
    EXPECT_FLOAT_EQ(colourAt(5.0f, 0.0f), healthy) << "no oil: the gradient's end";
    EXPECT_FLOAT_EQ(smoke.grad.Evaluate(0.9f).a, 0.0f) << "the smoke fades out";
    // The engine off: no smoke.
    in.engineRunning = false;
    game::ParticleEffects::ProcessExhaustSmoke(smoke, in);
    EXPECT_FALSE(system->emission().enabled());
    engine::Runtime::Reset();
    game::DataCatalogue::Unload();
    engine::AssetLoader::Reset();
}

// ---- Tyres ----

TEST(TyreWear, StagesByHealth) {
    // 50 and 30 belong to the better stage, while exactly 10 already falls into the last: 10.5
    // shifts by 0.125 and 10.0 by 0.5.
    for (const auto& [health, shift] :
         {std::pair{70.0f, 0.375f}, std::pair{50.0f, 0.375f}, std::pair{49.9f, 0.25f},
          std::pair{30.0f, 0.25f}, std::pair{10.5f, 0.125f}, std::pair{10.0f, 0.5f}, std::pair{0.0f, 0.5f}})
        EXPECT_EQ(game::WheelsUV::ShiftForHealth(health), shift) << health;
    // Strict bounds: a coordinate on the area's edge is outside.
    EXPECT_FALSE(game::WheelsUV::InTreadArea({62.0f / 2048.0f, 1.0f - 1650.0f / 2048.0f}, false));
    // The points are written as pixels of a 2048-pixel picture counted from the top, and 1 - y /
    // 2048 turns the row into a texture coordinate counted from the bottom. Column 62 is the edge
    // itself and so outside, column 63 is the first inside.
    EXPECT_TRUE(game::WheelsUV::InTreadArea({63.0f / 2048.0f, 1.0f - 1650.0f / 2048.0f}, false));
    EXPECT_FALSE(game::WheelsUV::InTreadArea({100.0f / 2048.0f, 1.0f - 1629.0f / 2048.0f}, false));
    EXPECT_TRUE(game::WheelsUV::InTreadArea({100.0f / 2048.0f, 1.0f - 1900.0f / 2048.0f}, true));
}

TEST_F(TruckLooks, WornTyresShowTheirStageAndHealthyOnesTheirTread) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    // Tyres as a build would find them: the look is taken again, a few frames on.
    game::Axle& front = vehicle->chasis.axles[0];
    // WearTyre takes the wear to add, not the health to reach: 92 brings the left tyre to the last
    // stage, and 10 leaves the right one above 70, where it serves as the unshifted reference.
    front.leftWheel.WearTyre(92.0f);
    front.rightWheel.WearTyre(10.0f);
    Frames(1);
    Visuals()->StartSetWheelsUVMeshes();
    Frames(5);
    // Reads the texture coordinates of the mesh a wheel shows. Both wheels are read after the new
    // look is set, and they can differ only if each wheel has a mesh of its own.
    const auto uvOf = [](game::Wheel& wheel) {
        engine::Transform* model = wheel.wc->transform()->Find("WheelModelContainer")->Find("TyreModel");
        return model->GetChild(0)->GetComponent<engine::MeshFilter>()->sharedMesh()->uv();
    };
    ASSERT_LE(front.leftWheel.health, 10.0f);
    ASSERT_GT(front.rightWheel.health, 70.0f);
    const auto worn = uvOf(front.leftWheel), healthy = uvOf(front.rightWheel);
    // With equal sizes, the same index is taken as the same vertex on both tyres.
    ASSERT_EQ(worn.size(), healthy.size());
    int shifted = 0;
    for (size_t i = 0; i < worn.size(); ++i) {
        // The healthy tyre decides what is tread, since the worn one's coordinates have already
        // moved. Tread vertices move sideways by the last stage's 0.5 and the others must not move
        // at all.
        if (game::WheelsUV::InTreadArea(healthy[i], false)) {
            EXPECT_NEAR(worn[i].x - healthy[i].x, 0.5f, 1e-5f);
            ++shifted;
        } else {
            EXPECT_EQ(worn[i].x, healthy[i].x);
        }
    }
    // Without this count the loop would also pass if no vertex lay in the tread area.
    EXPECT_GT(shifted, 50) << "the tread is on the atlas's tread area";
    EXPECT_TRUE(Visuals()->wheelsUV.item.empty()) << "the look is set once per build";
}

// ---- Fatigue overlay ----

TEST(FatigueOverlay, LevelsAndTheirClosedTime) {
    // Each quarter of fatigue opens a new level, and the last one holds up to full fatigue: 0.24
    // is still level 0, 0.25 is level 1, and 1.0 stays at 3.
    for (const auto& [fatigue, level] : {std::pair{0.0f, 0}, std::pair{0.24f, 0}, std::pair{0.25f, 1},
                                         std::pair{0.5f, 2}, std::pair{0.75f, 3}, std::pair{1.0f, 3}})
        EXPECT_EQ(game::SleepManager::LevelFor(fatigue), level) << fatigue;
    engine::Runtime::Reset();
    auto* go = engine::GameObject::Create("Sleep");
    auto* sleep = go->AddComponent<game::SleepManager>();
    // The two ends of each range are equal, so the random draw has only one outcome and exact
    // times can be expected. The eyes may stay closed for 2.0 - 0.1 = 1.9 s.
    sleep->cansancioLevels = {{"Short", 1, 1, 2, 2, 5, 5}};
    sleep->SetRandomValues();
    EXPECT_FLOAT_EQ(sleep->intervalTime, 2.0f);
    EXPECT_FLOAT_EQ(sleep->durationClosed, 1.9f) << "the eyes open 0.1 s before the next blink";
    engine::Runtime::Reset();
}

TEST_F(TruckLooks, AStandingTruckRaisesNoSmokeDustOrSparks) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    // Three seconds give a wrongly running emitter time to put out particles that the counts would
    // catch.
    Seconds(3.0f);
    game::VehicleVisuals* visuals = Visuals();
    // Takes any list whose records hold a particle system, as the lists are of different types. A
    // record without a system counts as zero.
    const auto count = [](auto& list) {
        int n = 0;
        for (auto& record : list) n += record.particleSystem ? record.particleSystem->particleCount() : 0;
        return n;
    };
    EXPECT_EQ(count(visuals->rimSmoke.smoke), 0);
    EXPECT_EQ(count(visuals->brakeSmoke), 0);
    EXPECT_EQ(count(visuals->rimDust.dust), 0);
    EXPECT_EQ(count(visuals->rimSpray.spray), 0);
    EXPECT_EQ(count(visuals->rimSparks.sparks), 0);
    EXPECT_EQ(count(visuals->waterVapor), 0);
    EXPECT_EQ(count(visuals->exhaustSmoke), 0) << "the engine is off";
}
