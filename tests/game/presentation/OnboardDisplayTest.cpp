// The onboard-computer display in a catalogue truck's cab: the number formatter, the boot and the
// page buttons, the power, the refresh gate, the freeze outside the cab and the easing bars.

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/control/CameraManager.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/OnboardDisplay.h"
#include "game/presentation/PresentationRegistration.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

using game::ConvertMagnitude;
using game::DecimalQty;
using game::DigitalData;

namespace {

// Checks the cab's display in two ways: through whole frames with the ignition key and the page
// buttons, and by calling OnboardDisplay::Feed directly with a chosen time step. SetUp spawns the
// truck and keeps its cockpit and the camera manager; the tests then share the DigitalData of the
// dashboard, which holds the pages, fields, bars and boot state. Tests that turn pages or read
// values first start the engine and wait until the logo has passed. The camera position is set by
// index, as the fields follow the truck only from the cab.
class Display : public TruckOnGround {
  protected:
    // A failed ASSERT here leaves SetUp, and the test body is then not run, so the tests use
    // cockpit without checking it again.
    void SetUp() override {
        game::RegisterPresentation();
        TruckOnGround::SetUp();
        ASSERT_NE(Spawn("Kordane_K420"), nullptr);
        cockpit = vehicle->GetComponent<game::Cockpit>();
        ASSERT_NE(cockpit, nullptr);
        ASSERT_FALSE(Data().oCScreen.empty()) << "the cab has its display";
        cameras = game::CameraManager::Instance();
    }
    void TearDown() override {
        TruckOnGround::TearDown();
        game::UnregisterPresentation();
    }
    DigitalData& Data() { return cockpit->dashboard.digitalData; }
    // Returns the first field with this source, or nullptr if the cab has none. The pointer goes
    // into ddText itself, so it holds only while that container keeps its elements in place.
    game::DigitalDataText2* Field(game::DigitalDataSource source) {
        for (auto& f : Data().ddText)
            if (f.dataSource == source) return &f;
        return nullptr;
    }
    // Only the index changes here; the display notices on the frames that follow.
    void LookFrom(int position) { cameras->currentCamIndex = position; }
    // The first position flagged as a cockpit camera, or -1 when there is none; callers check for
    // that before using it as an index.
    int CockpitPosition() const {
        for (size_t i = 0; i < cameras->cameras.size(); ++i)
            if (cameras->cameras[i].isCockpitCam) return static_cast<int>(i);
        return -1;
    }
    int OutsidePosition() const {
        for (size_t i = 0; i < cameras->cameras.size(); ++i)
            if (!cameras->cameras[i].isCockpitCam) return static_cast<int>(i);
        return -1;
    }

    game::Cockpit* cockpit = nullptr;
    game::CameraManager* cameras = nullptr;
};

}  // namespace

TEST(DisplayNumbers, DecimalsAndConversions) {
    struct Case {
        float value;
        DecimalQty decimals;
        ConvertMagnitude convert;
        const char* shown;
    };
    // Rows of input and expected text. 110 psi / 14.504 is 7.584 bar, shown as 7.58. The last row
    // fixes the rounding of a tie: 2.5 without decimals gives 2, the even neighbour, not 3.
    const Case cases[] = {
        {1234.56f, DecimalQty::One, ConvertMagnitude::None, "1234.6"},
        {110.0f, DecimalQty::Two, ConvertMagnitude::PSIToBar, "7.58"},
        {18500.0f, DecimalQty::One, ConvertMagnitude::DivideBy1000, "18.5"},
        {0.25f, DecimalQty::None, ConvertMagnitude::MultiplyBy1000, "250"},
        {2.5f, DecimalQty::None, ConvertMagnitude::None, "2"},
    };
    for (const Case& c : cases) EXPECT_EQ(DigitalData::FormatNumber(c.value, c.decimals, c.convert), c.shown);
}

TEST_F(Display, ItBootsOnItsLogoAndThePageButtonWrapsPastIt) {
    EXPECT_FALSE(Data().isOn);
    cockpit->OCNextScreen();
    EXPECT_EQ(Data().currentScreen, 0) << "nothing with the key off";
    ASSERT_TRUE(StartEngine());
    EXPECT_TRUE(Data().isOn);
    cockpit->OCNextScreen();
    EXPECT_EQ(Data().currentScreen, 0) << "the logo holds while booting";
    // Half a second past the logo's time, so the boot has surely ended; it moves to page 1 by
    // itself.
    Seconds(game::Cockpit::kLogoSeconds + 0.5f);
    ASSERT_TRUE(Data().isBootFinish);
    const int count = static_cast<int>(Data().oCScreen.size());
    EXPECT_EQ(Data().currentScreen, 1);
    // Starting from page 1, one press reaches page 2, and so on up to count - 1.
    for (int i = 2; i < count; ++i) {
        cockpit->OCNextScreen();
        EXPECT_EQ(Data().currentScreen, i);
    }
    cockpit->OCNextScreen();
    EXPECT_EQ(Data().currentScreen, 1) << "the last page wraps to the first after the logo";

    // A hidden last page is stepped over: from the page before it the button wraps.
    Data().oCScreen.back().isHidden = true;
    // With five pages this is page 3. Page 4 is hidden, so the next press goes past it to page 1.
    cockpit->OCSetScreenNumber(count - 2);
    cockpit->OCNextScreen();
    EXPECT_EQ(Data().currentScreen, 1);
    // The page reached by wrapping shows even when it is hidden.
    Data().oCScreen[1].isHidden = true;
    // Starts from the last page, so the press wraps straight to page 1.
    cockpit->OCSetScreenNumber(count - 1);
    cockpit->OCNextScreen();
    EXPECT_EQ(Data().currentScreen, 1);

    // The key off returns the display to off.
    input->Press(Request::StartEngine);
    // The start key pressed on a running engine also takes the contact off. The wait ends after 3
    // s at the latest, and two more frames let the display see the change.
    RunUntil([this] { return !vehicle->engine.isContactOn; }, 3.0f);
    Frames(2);
    EXPECT_FALSE(Data().isOn);
    EXPECT_FALSE(Data().isBootFinish);
}

TEST_F(Display, FieldsFollowTheTruckFromTheCabOnlyAndAtTheirRate) {
    ASSERT_TRUE(StartEngine());
    Seconds(game::Cockpit::kLogoSeconds + 0.5f);
    game::DigitalDataText2* distance = Field(game::DigitalDataSource::ParcialOdometer);
    ASSERT_NE(distance, nullptr);
    // The waits below are worked out from this rate; at zero they would prove nothing about the
    // refresh gate.
    ASSERT_GT(distance->refreshRate, 0.0f);
    ASSERT_GE(CockpitPosition(), 0);
    ASSERT_GE(OutsidePosition(), 0);
    LookFrom(CockpitPosition());
    auto* oc = vehicle->GetComponent<game::OnboardComputer>();
    ASSERT_NE(oc, nullptr);

    // One refresh period plus two frames: a rate of 0.5 s would give 25 + 2 steps of 0.02 s.
    Frames(static_cast<int>(distance->refreshRate / kDt) + 2);
    oc->parcialOdometerOld = 12.34;
    // With initOdometer level with totalOdometer, this drive adds no distance, and the field shows
    // the 12.34 carried over, cut to one decimal.
    oc->initOdometer = oc->totalOdometer;
    Frames(static_cast<int>(distance->refreshRate / kDt) + 2);
    EXPECT_EQ(distance->dataText->text(), "12.3 km");

    // From outside the cab the fields freeze.
    LookFrom(OutsidePosition());
    oc->parcialOdometerOld = 56.78;
    // Three periods would be ample for a live field to pick up 56.78, so the old text shows that
    // it is frozen and not merely late.
    Seconds(distance->refreshRate * 3.0f);
    EXPECT_EQ(distance->dataText->text(), "12.3 km");
    LookFrom(CockpitPosition());
    Seconds(distance->refreshRate * 2.0f);
    EXPECT_EQ(distance->dataText->text(), "56.8 km");
}

TEST_F(Display, ThePowerNeedsTheKeyAndMoreThanFourteenVolts) {
    ASSERT_TRUE(StartEngine());
    LookFrom(CockpitPosition());
    Frames(2);
    ASSERT_TRUE(Data().ocGo->activeSelf());
    const bool logoShown = Data().isOn;
    game::DigitalData& dd = Data();
    dd.ocGo->SetActive(true);
    // Fed directly: the truck's battery would otherwise restore the tension.
    vehicle->engine.systemTension = 14.0f;
    // Exactly 14 V is not enough: the limit itself counts as unpowered.
    game::OnboardDisplay::Feed(dd, *vehicle, nullptr, kDt);
    EXPECT_FALSE(dd.ocGo->activeSelf());
    EXPECT_EQ(dd.isOn, logoShown) << "the screens keep their state while unpowered";
    vehicle->engine.systemTension = 24.0f;
    game::OnboardDisplay::Feed(dd, *vehicle, nullptr, kDt);
    EXPECT_TRUE(dd.ocGo->activeSelf());
}

TEST_F(Display, BarsEaseTowardTheirValue) {
    ASSERT_TRUE(StartEngine());
    Seconds(game::Cockpit::kLogoSeconds + 0.5f);
    game::DigitalData& dd = Data();
    ASSERT_FALSE(dd.ddSlider.empty());
    // Show the page that carries the first bar.
    for (size_t s = 0; s < dd.oCScreen.size(); ++s)
        if (!dd.oCScreen[s].digitalDataSlider.empty()) cockpit->OCSetScreenNumber(static_cast<int>(s));
    game::DigitalDataSlider2& bar = dd.ddSlider.front();
    bar.speed = 5.0f;
    // Index 0 of smoothedValue belongs to the first bar; starting it at zero makes the gap equal
    // to the target.
    dd.smoothedValue[0] = 0.0f;
    float target = 0.0f;
    // NumberOf writes the truck's present value into target and returns whether the source has
    // one. It must be above zero, or there would be no gap to close.
    ASSERT_TRUE(game::OnboardDisplay::NumberOf(bar.dataSource, *vehicle, nullptr, target));
    ASSERT_GT(target, 0.0f);
    game::OnboardDisplay::Feed(dd, *vehicle, nullptr, 0.01f);
    // Speed 5 times 0.01 s is 0.05 of the gap. The tolerance also admits an exponential step, 1 -
    // e^-0.05 = 0.0488.
    EXPECT_NEAR(dd.smoothedValue[0], target * 0.05f, target * 0.002f) << "5 % of the gap per 0.01 s";
    EXPECT_FLOAT_EQ(bar.dataSlider->value(), dd.smoothedValue[0]);
    bar.testMode = true;
    // In test mode the third number goes to the slider at once, without easing and in place of the
    // truck's value.
    bar.testValues = engine::Vector3(0, 10, 7);
    game::OnboardDisplay::Feed(dd, *vehicle, nullptr, 0.01f);
    EXPECT_FLOAT_EQ(bar.dataSlider->value(), 7.0f);
}
