// The road under the day's sky as the player sees it from the chase camera on USA-WEST: at noon, at
// dusk, at night with the low beams and the street lamps of a lit crossing, and in the rain. The
// pictures are written under screenshots/.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "LevelScenarioFixture.h"
#include "LevelShots.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"
#include "game/presentation/LightStatus.h"
#include "game/presentation/RainStreaks.h"
#include "game/presentation/SkyLooks.h"
#include "game/presentation/VehicleLights.h"
#include "game/world/DayCycle.h"
#include "game/world/RutaLightController.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WeatherManager.h"

namespace {

// Starts the level once and keeps it running while the hour, the truck's place and the weather are
// changed by hand between pictures. Noon and dusk are judged by the mean colour of bands of sky,
// night by counting dark and lit samples, rain by comparing two pictures sample by sample. The
// steps build on each other: dusk is measured against the noon picture and the rain against a dry
// one from the same spot, so their order matters. The clock and the weather's own routines are
// stopped first, so that a difference between pictures comes from what the test changed.
struct Band {
    float r = 0, g = 0, b = 0;
    // The weights add up to 1, so a grey of 0.5 in each channel gives 0.5, and green counts most.
    float luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// Mean colour of the rows from `y0` to `y1` (0 is the bottom row).
Band Mean(const engine::Texture2D& shot, int y0, int y1) {
    Band m;
    int n = 0;
    // Every third pixel both ways is enough for a mean. `y1` is left out: 640 to 720 reads rows
    // 640, 643 and so on to 718, which is 27 rows. The band must hold at least one row, or the
    // division below has no samples to divide by.
    for (int y = y0; y < y1; y += 3)
        for (int x = 0; x < shot.width(); x += 3) {
            const engine::Color c = shot.GetPixel(x, y);
            m.r += c.r, m.g += c.g, m.b += c.b;
            ++n;
        }
    m.r /= float(n), m.g /= float(n), m.b /= float(n);
    return m;
}

}  // namespace

class SkyScreenshot : public LevelPictureScenario {};

TEST_F(SkyScreenshot, TheRoadAtNoonAtDuskAtNightWithLampsAndInTheRain) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    // The hour has to be in the saved profile before the level starts, because the day cycle is
    // checked against it straight after.
    player->profile->time = 12.0f;
    player->SaveProfile();
    ASSERT_TRUE(StartLevelUndrawn());
    ASSERT_TRUE(returnedWith.empty());
    game::DayCycle* day = game::DayCycle::Existing();
    game::WeatherManager* weather = game::WeatherManager::Existing();
    ASSERT_TRUE(day && day->initialized && weather && weather->isDaySetted);
    EXPECT_NEAR(day->currentTime, 12.0f, 0.1f) << "the drive begins at the profile's hour";
    // A clear day for the pictures, whatever the drive drew; the hour stands still between them.
    day->selectedDayDataSet = day->sunnyDay;
    // The skybox is set apart from the day's data set, here and again for the rain, so the two
    // have to be changed as a pair.
    engine::RenderSettings::SetSkybox(day->sunnyDay->skybox);
    weather->StopAllCoroutines();
    weather->CancelInvoke();
    weather->rainAmount = weather->thunderAmount = 0;
    // Called after each change of `rainAmount`; before the rain picture the emission rate is
    // expected to be above 0 right after this call.
    weather->EnterOrExitUnderRoofTriggerZone(0);
    day->daySpeed = 0;
    Seconds(2.0f);

    auto noon = Shoot("sky_noon.png");
    ASSERT_TRUE(noon);
    const Band noonSky = Mean(*noon, 640, 720);
    EXPECT_GT(noonSky.b, noonSky.r) << "a blue sky at the top at noon";
    EXPECT_GT(noonSky.luma(), 0.45f);

    day->SetCurrentTime(18.5f);
    Seconds(0.5f);
    auto dusk = Shoot("sky_dusk.png");
    ASSERT_TRUE(dusk);
    // A deeper band than the one above, reaching further down towards the horizon. Noon is
    // measured again over the same rows so that the two compare like with like.
    const Band duskSky = Mean(*dusk, 560, 720);
    const Band noonBand = Mean(*noon, 560, 720);
    std::printf("sky noon %.2f %.2f %.2f dusk %.2f %.2f %.2f\n", noonBand.r, noonBand.g, noonBand.b,
                duskSky.r, duskSky.g, duskSky.b);
    EXPECT_LT(duskSky.luma(), noonBand.luma()) << "dusk is darker than noon";
    // The ratio of red to blue tells warmth apart from brightness: 0.4 over 0.8 at noon is 0.5,
    // while a darker 0.3 over 0.3 at dusk is 1.0 and passes. The floor of 0.001 keeps a sky
    // without blue from dividing by zero.
    EXPECT_GT(duskSky.r / std::max(duskSky.b, 1e-3f), noonBand.r / std::max(noonBand.b, 1e-3f))
        << "and warmer towards the horizon";

    // Night on the nearest lit crossing, low beams on.
    game::LevelManager* level = game::LevelManager::Existing();
    game::Vehicle* truck = level->currentVehicle.get();
    ASSERT_NE(truck, nullptr);
    game::VelkorObjectGame* litPart = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (game::RutaLightController* c : engine::FindObjectsOfType<game::RutaLightController>(true)) {
        auto* part = c->GetComponentInParent<game::VelkorObjectGame>(true);
        if (!part || dynamic_cast<game::RutaGame*>(part) == nullptr) continue;
        // A crossing first: its roads run along and across the part.
        const bool crossing = part->gameObject()->name().starts_with("ruta_cruce");
        // The extra million metres ranks every other part behind the crossings: a crossing 3000 m
        // off scores 3000, a plain road 50 m off scores 1000050. A plain road is taken only if no
        // crossing is found, and the distance printed below then includes the million.
        const float d = (part->transform()->position() - truck->transform()->position()).magnitude() +
                        (crossing ? 0.0f : 1e6f);
        if (d < nearest) nearest = d, litPart = part;
    }
    ASSERT_NE(litPart, nullptr) << "USA-WEST has lit roads";
    std::printf("lit road %s at %.0f m\n", litPart->gameObject()->name().c_str(), nearest);
    const engine::Vector3 at = litPart->transform()->position();
    // 24 m back from the middle of the part and 2 m to its right, facing along it, so the crossing
    // lies ahead in the picture. The 0.6 m lets the truck settle onto the road from above.
    truck->Teleport(at + litPart->transform()->forward() * -24.0f + litPart->transform()->right() * 2.0f +
                        engine::Vector3(0, 0.6f, 0),
                    litPart->transform()->rotation());
    Seconds(1.0f);
    // The chase camera follows smoothly, so after a jump it is snapped into place instead of being
    // left to catch up.
    if (game::CamSmoothFollow* chase = game::CamSmoothFollow::Existing()) chase->Snap();
    // The contact routine gets 1.5 s to run before the low beams are switched on.
    truck->StartCoroutine(truck->TurnContactOn());
    Seconds(1.5f);
    auto* lamps = truck->GetComponent<game::VehicleLights>();
    ASSERT_NE(lamps, nullptr);
    lamps->SliderLightSwitch(game::LightStatus::Lo);
    day->SetCurrentTime(23.0f);
    Seconds(6.0f);  // the world settles after the move and recentres
    if (game::CamSmoothFollow* chase = game::CamSmoothFollow::Existing()) chase->Snap();
    int litLamps = 0;
    for (game::RutaLightController* c : engine::FindObjectsOfType<game::RutaLightController>())
        litLamps += c->lightsOn();
    EXPECT_GT(litLamps, 0) << "street lamps are lit at night";
    auto night = Shoot("sky_night_lamps.png");
    ASSERT_TRUE(night);
    int dark = 0, total = 0, lit = 0, road = 0;
    for (int y = 0; y < night->height(); y += 2)
        for (int x = 0; x < night->width(); x += 2) {
            const engine::Color c = night->GetPixel(x, y);
            // The comparison is added as 0 or 1: a sample is dark when its three channels together
            // stay below 0.25, about 0.08 each.
            dark += c.r + c.g + c.b < 0.25f;
            ++total;
            // The ground ahead, between the HUD's panel and the horizon: lit where lamps shine.
            if (y < 170 || y > 430) continue;
            ++road;
            // Bright alone is not enough: red must be at least as strong as blue, which leaves
            // bluish light out of the count.
            lit += 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.2f && c.r >= c.b;
        }
    std::printf("night: dark %d of %d, lit ground %d of %d\n", dark, total, lit, road);
    // At 1280 by 720 there are 230400 samples, 83840 of them on the ground rows, so this asks for
    // more than 57600 dark ones and the next check for more than 1676 lit ones.
    EXPECT_GT(dark, total / 4) << "it is night";
    EXPECT_GT(lit, road / 50) << "lamps and headlights light the road";

    // Rain by day: streaks over the same road.
    day->SetCurrentTime(12.0f);
    day->selectedDayDataSet = day->rainnyDay;
    engine::RenderSettings::SetSkybox(day->rainnyDay->skybox);
    Seconds(0.5f);
    // Taken with the rainy sky already set but `rainAmount` still 0, so the change of sky is in
    // both pictures and does not count as rain.
    auto dry = Shoot("sky_rain_dry.png");
    weather->rainAmount = 1.0f;
    weather->EnterOrExitUnderRoofTriggerZone(0);
    ASSERT_GT(weather->rainEmissionRate, 0.0f);
    Seconds(0.5f);
    auto rain = Shoot("sky_rain.png");
    ASSERT_TRUE(dry && rain);
    auto* looks = engine::FindObjectOfType<game::SkyLooks>();
    ASSERT_TRUE(looks && looks->rain);
    EXPECT_GT(looks->rain->streakCount, 100) << "a few hundred streaks in full rain";
    double changed = 0;
    int samples = 0;
    for (int y = 0; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            const engine::Color a = dry->GetPixel(x, y), b = rain->GetPixel(x, y);
            // The differences of the three channels are added up: 0.02 in each makes 0.06 and
            // counts as changed, 0.01 in each makes 0.03 and does not.
            changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.04f;
            ++samples;
        }
    std::printf("rain changes %.4f of the picture\n", changed / samples);
    // Of the 230400 samples more than 1152 must differ. `changed` is a double, so the share is not
    // cut to 0 by whole-number division.
    EXPECT_GT(changed / samples, 0.005) << "the streaks show";
}
