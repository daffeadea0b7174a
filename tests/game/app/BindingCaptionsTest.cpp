/*
 * Checks that the rows of the input-binding screen show English captions. The fixture resets the
 * asset catalog, registers the game services and then builds the screen under a canvas; the test
 * reads three captions from the built rows and asks the translator itself for the text of each
 * controlled parameter.
 */
#include "engine/assets/AssetCatalog.h"
#include "game/app/GameServices.h"
#include "game/control/ControlUI.h"
#include "game/control/ControlledParams.h"
#include "game/control/InputSetup.h"
#include "game/core/PlayerMessages.h"
#include "tests/game/control/ControlFixture.h"

using game::ControlledParam;
using game::ControlUI;
using game::InputSetup;

// The binding screen with the game's translator behind it.
class BindingCaptionsTest : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        engine::AssetCatalog::Reset();
        game::RegisterGameServices();
        screen = InputSetup::CreateScreen(MakeCanvas()->transform());
    }
    void TearDown() override {
        ControlTest::TearDown();
        game::UnregisterGameServices();
        engine::AssetCatalog::Reset();
    }
    // A row that is missing, or has no ControlUI, gives a text naming it, so the comparison fails
    // with a readable message instead of following a null pointer.
    std::string Caption(const std::string& row) {
        engine::Transform* t = screen->transform()->FindDeep(row);
        ControlUI* ui = t ? t->gameObject()->GetComponent<ControlUI>() : nullptr;
        return ui ? ui->controlledParamText->text() : "(no row " + row + ")";
    }

    InputSetup* screen = nullptr;
};

TEST_F(BindingCaptionsTest, EveryRowHasAnEnglishCaption) {
    EXPECT_EQ(Caption("ControlUI_Steer"), "Steer");
    EXPECT_EQ(Caption("ControlUI_ParkBrake"), "Park brake");
    EXPECT_EQ(Caption("ControlUI_CabinInternalLight"), "Cabin light");
    // Every row's caption has a text, so no row shows a raw name.
    for (ControlledParam p : game::ControlledParams::All()) {
        const std::string id = InputSetup::GetIdFor(p);
        const std::string text = game::PlayerMessages::Translate(id);
        EXPECT_FALSE(text.empty()) << id;
        EXPECT_NE(text, id);
    }
}
