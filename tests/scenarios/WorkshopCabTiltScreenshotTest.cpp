// The level truck's cab at a USA-WEST workshop as the player on foot sees it, in English and in
// German: the refusal while the engine runs, then the cab tilted forward over the engine.

#include "LevelShots.h"
#include "WorkshopFixture.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/ui/translator/Traductor.h"

namespace {

struct Language {
    const char* name;
    game::Languages language;
};

class WorkshopCabTiltScreenshot : public AtTheWorkshop<LevelPictureScenario>,
                                  public ::testing::WithParamInterface<Language> {
  protected:
    std::string File(const char* what) const {
        return std::string("workshop_cab_") + what + "_" + GetParam().name + ".png";
    }
};

}  // namespace

TEST_P(WorkshopCabTiltScreenshot, TheRefusalAndTheTiltedCab) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop());
    game::Traductor::Instance()->SetLanguage(GetParam().language);
    game::VehicleVisuals* visuals = truck->GetComponent<game::VehicleVisuals>();
    ASSERT_NE(visuals, nullptr);
    TapMode(game::PanelTaller::kMecanicaButton);
    truck->engine.isOn = true;
    ASSERT_NE(TapPoint(game::PointPartSelectorType::Engine), nullptr);
    ASSERT_TRUE(Shoot(File("refused").c_str()));
    truck->engine.StopEngine();
    ASSERT_TRUE(Until([&] { return !truck->engine.isOn; }, 3.0f));
    ASSERT_NE(TapPoint(game::PointPartSelectorType::Engine), nullptr);
    ASSERT_TRUE(Until([&] { return visuals->cabToTilt.status == game::HoodStatus::Open; }, 5.0f));
    ASSERT_TRUE(Shoot(File("tilted").c_str()));
}

INSTANTIATE_TEST_SUITE_P(Languages, WorkshopCabTiltScreenshot,
                         ::testing::Values(Language{"English", game::Languages::English},
                                           Language{"German", game::Languages::German}),
                         [](const auto& info) { return std::string(info.param.name); });
