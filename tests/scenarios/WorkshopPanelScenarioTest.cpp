// On foot at a USA-WEST workshop with the player's truck: the workshop panel's modes and the panels
// they open, as the player taps them. Previews of the suspension, the paint, a skin and a lamp colour
// are undone when the panel closes unpaid and kept, in the saved record too, when paid; the speed
// limiter and the turbo-sound part; every price with and without the workshop discount.

#include <filesystem>
#include <fstream>

#include "WorkshopFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/app/AppOptions.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/QRN2Manager.h"
#include "game/data/Bonus.h"
#include "game/data/GameOptions.h"
#include "game/data/PartSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TruckSaveData.h"
#include "game/data/WheelSaveData.h"
#include "game/presentation/LampChannels.h"
#include "game/presentation/SkinPictureReader.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/workshop/LimiterPanel.h"
#include "game/workshop/PanelColoresLuces.h"
#include "game/workshop/PanelSuspension.h"
#include "game/workshop/PenteTurbinaPanel.h"
#include "game/workshop/TallerPaintColor.h"
#include "game/workshop/TallerPaintSkin.h"

namespace fs = std::filesystem;
using game::PointPartSelectorType;

namespace {

// Writes a 32 by 32 PNG of vertical stripes, each 8 pixels wide. Columns 0-7 and 16-23 are dark
// grey, 8-15 and 24-31 take the given colour. Parent folders are made first, so a picture in a
// nested folder needs no set-up of its own.
void WritePicture(const fs::path& path, const engine::Color& a) {
    fs::create_directories(path.parent_path());
    auto t = engine::Texture2D::Create(32, 32, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) t->SetPixel(x, y, (x / 8) % 2 ? a : engine::Color(0.1f, 0.1f, 0.1f, 1));
    const std::vector<uint8_t> png = t->EncodeToPNG();
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Fixture for the panel cases: it keeps the live options object and a copy of the values the cases
// change, and adds short ways to the profile, the discount and the truck's looks. Checks on the
// live record go through level->currentVehicleData, and checks on what was saved go through
// Stored().
class WorkshopPanelScenario : public AtTheWorkshop<> {
  protected:
    // The base set-up runs first, then the options are taken from the live manager. If they are
    // null the assert returns with saved_ still empty, and TearDown skips the restore because
    // options_ is null.
    void SetUp() override {
        AtTheWorkshop<>::SetUp();
        options_ = game::QRN2Manager::Existing()->globalSettings;
        ASSERT_NE(options_, nullptr);
        for (int* field : Prices()) saved_.push_back(*field);
    }
    // The options are the catalogue's for the whole process: the next case gets them as shipped.
    void TearDown() override {
        // options_ is null when set-up stopped early, or when the restart case has already
        // restored the values itself. Otherwise each saved value goes back by its position in
        // Prices().
        if (options_)
            for (size_t i = 0; i < saved_.size(); ++i) *Prices()[i] = saved_[i];
        AtTheWorkshop<>::TearDown();
    }
    game::GameOptions& Options() { return *options_; }
    // The option values these cases change.
    std::vector<int*> Prices() {
        // The order is the link between a field and its saved value, so it has to be the same on
        // each call. A case that changes another option must add that field here, or the change
        // stays for the next case.
        game::GameOptions& o = *options_;
        return {&o.menuRepairBonus, &o.pricePenteInstall, &o.priceSuspensionAjustement, &o.pricePaintBody,
                &o.priceChangeSkin, &o.priceChangeLamp, &o.priceLimiterInstall};
    }
    game::GameOptions* options_ = nullptr;
    std::vector<int> saved_;
    game::PlayerProfile& Profile() { return *player->profile; }
    // Sets the discount on the live profile only and makes the bonus object when the profile has
    // none. Nothing is saved here, so storage learns of it only with a later save.
    void HoldDiscount(bool held) {
        if (!Profile().bonus) Profile().bonus = std::make_shared<game::Bonus>();
        Profile().bonus->discountTaller = held;
    }
    bool DiscountHeld() { return Profile().bonus && Profile().bonus->discountTaller; }
    // The profile as the next run reads it from storage.
    std::shared_ptr<game::PlayerProfile> Stored() {
        // LoadProfile works on player->profile, so the live profile is held aside during the read
        // and put back afterwards. The case then goes on with the same live object, and the
        // returned one shows only what had been saved.
        std::shared_ptr<game::PlayerProfile> live = player->profile;
        player->LoadProfile();
        std::shared_ptr<game::PlayerProfile> stored = player->profile;
        player->profile = live;
        return stored;
    }
    game::VehicleVisuals* Looks() { return truck->GetComponent<game::VehicleVisuals>(); }
};

TEST_F(WorkshopPanelScenario, ACompanyTruckIsRefusedTheLooksButKeepsMechanicsAndAFreeBodyRepair) {
    // A fatal failure inside a helper only leaves that helper. This wrapper stops the case as
    // well, so the lines below do not run without a parked truck. The false argument gives the
    // company's truck instead of the player's own.
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop(false));
    player->profile->money = 5000;
    HoldDiscount(true);
    for (const char* mode : {game::PanelTaller::kLucesButton, game::PanelTaller::kRuedasButton,
                             game::PanelTaller::kPintarButton}) {
        SCOPED_TRACE(mode);
        TapMode(mode);
        game::Modal* modal = game::Modal::Existing();
        ASSERT_TRUE(modal && modal->IsShown());
        EXPECT_EQ(modal->lastText, game::PlayerMessages::Translate("cannot_moddify_not_owned_truck"));
        CloseAdvice();
        // The three point kinds are summed, so one check shows that a refused mode leaves none of
        // them on the truck, whichever of the three was tapped.
        EXPECT_EQ(selector->ShownCount(PointPartSelectorType::Lights) + selector->ShownCount(PointPartSelectorType::Tyre) +
                      selector->ShownCount(PointPartSelectorType::Paint),
                  0);
        TapMode(game::PanelTaller::kBackButton);
    }
    // Suspension is refused with a live message and not with a modal, so there is no advice to
    // close before going back.
    TapMode(game::PanelTaller::kSuspensionButton);
    EXPECT_EQ(game::LiveMessageManager::Existing()->ShownText(),
              game::PlayerMessages::Translate("cannot_moddify_not_owned_truck"));
    EXPECT_EQ(selector->ShownCount(PointPartSelectorType::Body), 0);
    TapMode(game::PanelTaller::kBackButton);

    // The counters are hooked up only after the refused modes, so they start from zero and count
    // the mechanics mode alone.
    int opened = 0, closed = 0;
    auto openHandle = game::PanelTaller::onOpen += [&] { ++opened; };
    auto closeHandle = game::PanelTaller::onClose += [&] { ++closed; };
    TapMode(game::PanelTaller::kMecanicaButton);
    EXPECT_EQ(opened, 1);
    EXPECT_GT(selector->ShownCount(PointPartSelectorType::Engine), 0);
    EXPECT_GT(selector->ShownCount(PointPartSelectorType::Limiter), 0);
    TapMode(game::PanelTaller::kBackButton);
    EXPECT_EQ(closed, 1) << "back from a first-level mode";
    EXPECT_EQ(selector->ShownCount(PointPartSelectorType::Engine), 0);
    // Back into the cab with a mode chosen ends it too.
    TapMode(game::PanelTaller::kMecanicaButton);
    // Entering the cab must end the chosen mode just as Back does: the panel closes and onClose
    // fires once more, taking the count from 1 to 2. The short wait lets the change of place run
    // its course.
    game::CameraManager::Existing()->ClickEnterExitTruckButton();
    Seconds(0.3f);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(closed, 2);
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshopAgain());
    // The events are static and the handlers hold references to this case's local counters, so
    // both are removed before those locals go away.
    game::PanelTaller::onOpen -= openHandle;
    game::PanelTaller::onClose -= closeHandle;

    // The company pays the body: nothing charged, the discount left for a service it lowers.
    truck->bodywork.totalDamage = 30.0f;
    // The damage is copied into the profile's record and saved before the repair. Storage
    // therefore starts at 30, and the zero read at the end can only come from the repair having
    // been saved.
    level->UpdateProfileTruckAndTrailerData();
    player->SaveProfile();
    TapMode(game::PanelTaller::kBodyRepairButton);
    const std::string asked = Answer(true);
    EXPECT_NE(asked.find(game::PlayerMessages::Translate("cost_charge_to_company")), std::string::npos) << asked;
    // The repair is given five seconds to run before the damage is read.
    Seconds(5.0f);
    EXPECT_EQ(player->profile->money, 5000);
    EXPECT_FLOAT_EQ(truck->bodywork.totalDamage, 0.0f);
    EXPECT_TRUE(DiscountHeld());
    EXPECT_FLOAT_EQ(Stored()->currentJob->truck->bodyData->bodyDamage, 0.0f) << "the repair is kept";
}

TEST_F(WorkshopPanelScenario, TheSuspensionPreviewDrivesBackUnpaidAndIsKeptPaid) {
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop());
    Profile().money = 5000;
    HoldDiscount(true);
    TapMode(game::PanelTaller::kSuspensionButton);
    ASSERT_GT(selector->ShownCount(PointPartSelectorType::Body), 0);
    ASSERT_NE(TapPoint(PointPartSelectorType::Body), nullptr);
    game::PanelSuspension* suspension = game::PanelSuspension::Existing();
    ASSERT_TRUE(suspension && suspension->IsOpen());
    const size_t axles = truck->chasis.axles.size();
    ASSERT_EQ(suspension->axleSliders.size(), axles);
    EXPECT_TRUE(truck->brake.isParkBrakeActive) << "held while the panel is open";
    EXPECT_FALSE(panel->ModeButton(game::PanelTaller::kBackButton)->gameObject()->activeSelf());
    // The heights are copied before a slider moves, because the preview changes the truck's own
    // axles and the unpaid close is compared with these values.
    std::vector<float> before;
    for (const game::Axle& a : truck->chasis.axles) before.push_back(a.axleHeight);
    // Slider steps are tenths of the axle height. The target is two steps up, or two down when the
    // slider is near its top, so it differs from the start and stays within the maximum. A slider
    // at 4 with room above goes to 6, which is a height of 0.6.
    const int start = suspension->axleSliders[0].startingValue;
    const int raised = start < game::PanelSuspension::kSliderMax - 2 ? start + 2 : start - 2;
    suspension->axleSliders[0].slider->SetValue(static_cast<float>(raised));
    // The axle travels over time. After a tenth of a second it is still moving and the buy button
    // is hidden; a second later it has arrived and the button is shown.
    Seconds(0.1f);
    EXPECT_FALSE(suspension->buttonBuy->gameObject()->activeSelf()) << "not while the axle moves";
    Seconds(1.0f);
    EXPECT_NEAR(truck->chasis.axles[0].axleHeight, raised / 10.0f, 1e-4f) << "previewed on the truck";
    EXPECT_TRUE(suspension->buttonBuy->gameObject()->activeSelf());
    // An unpaid close does not snap the axles back: the panel enters a returning state and drives
    // them to their old heights, so time has to pass before the heights, Back and the park brake
    // are checked.
    suspension->OnClickClose();
    EXPECT_TRUE(suspension->IsReturning());
    Seconds(1.0f);
    EXPECT_FALSE(suspension->IsReturning());
    for (size_t i = 0; i < axles; ++i) EXPECT_NEAR(truck->chasis.axles[i].axleHeight, before[i], 1e-4f) << i;
    EXPECT_TRUE(panel->ModeButton(game::PanelTaller::kBackButton)->gameObject()->activeSelf());
    EXPECT_FALSE(truck->brake.isParkBrakeActive);
    EXPECT_EQ(Profile().money, 5000);

    // Paid: one discounted price for every axle changed, the discount spent.
    ASSERT_NE(TapPoint(PointPartSelectorType::Body), nullptr);
    ASSERT_TRUE(suspension->IsOpen());
    // All sliders get the same target, worked out from the first axle. Moving several axles must
    // still cost one adjustment and not one for each axle.
    for (auto& s : suspension->axleSliders) s.slider->SetValue(static_cast<float>(raised));
    Seconds(1.5f);
    const int base = Options().priceSuspensionAjustement;
    // Whole-number arithmetic that multiplies before it divides, so the discount is truncated. A
    // base of 333 at 15 percent gives 4995 / 100 = 49 and a price of 284. Dividing first would
    // make any percentage below 100 come out as zero.
    const int price = base - base * Options().menuRepairBonus / 100;
    EXPECT_EQ(suspension->price, price);
    Tap(suspension->buttonBuy.get());
    const std::string asked = Answer(true);
    EXPECT_NE(asked.find("<sprite name=discount>"), std::string::npos) << asked;
    EXPECT_EQ(Profile().money, 5000 - price);
    EXPECT_FALSE(DiscountHeld());
    // The same close as in the unpaid half, but after paying it must leave the new heights in
    // place, on the truck and in storage.
    suspension->OnClickClose();
    Seconds(1.0f);
    for (size_t i = 0; i < axles; ++i) EXPECT_NEAR(truck->chasis.axles[i].axleHeight, raised / 10.0f, 1e-4f) << i;
    const auto stored = Stored();
    for (size_t i = 0; i < axles; ++i)
        EXPECT_NEAR(stored->currentJob->truck->chasisData->axlesData[i]->axleHeight, raised / 10.0f, 1e-4f) << i;
}

TEST_F(WorkshopPanelScenario, APaintColourIsUndoneUnpaidAndKeptPaid) {
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop());
    Profile().money = 5000;
    HoldDiscount(false);
    const engine::Color before = Looks()->skins.GetCurrentTintColor(game::SkinType::Body);
    TapMode(game::PanelTaller::kPintarButton);
    TapMode(game::PanelTaller::kPintarColorButton);
    ASSERT_NE(TapPoint(PointPartSelectorType::Paint), nullptr) << "the body's paint point";
    game::TallerPaintColor* paint = game::TallerPaintColor::Existing();
    ASSERT_TRUE(paint && paint->IsOpen());
    ASSERT_GE(paint->colorContainer->childCount(), 4);
    engine::Color chosen = Options().bodyColorTint[3];
    // The panel lays the tint fully opaque, so the option's colour is given alpha 1 before it is
    // compared with the truck and the record.
    chosen.a = 1.0f;
    Tap(paint->colorContainer->GetChild(3));
    EXPECT_EQ(Looks()->skins.GetCurrentTintColor(game::SkinType::Body), chosen) << "previewed";
    EXPECT_TRUE(paint->buttonApply->gameObject()->activeSelf());
    TapMode(game::PanelTaller::kBackButton);  // the back button closes every panel
    EXPECT_FALSE(paint->IsOpen());
    EXPECT_EQ(Looks()->skins.GetCurrentTintColor(game::SkinType::Body), before);
    EXPECT_EQ(level->currentVehicleData->bodyData->bodyTintColor, before) << "the record too";

    // Back went up to the paint buttons.
    TapMode(game::PanelTaller::kPintarColorButton);
    ASSERT_NE(TapPoint(PointPartSelectorType::Paint), nullptr);
    Tap(paint->colorContainer->GetChild(3));
    Tap(paint->buttonApply.get());
    const std::string asked = Answer(true);
    EXPECT_EQ(asked.find("<sprite name=discount>"), std::string::npos) << asked;
    // Accepting the payment closes the panel by itself, so no close or Back is needed before the
    // result is read.
    EXPECT_FALSE(paint->IsOpen());
    EXPECT_EQ(Profile().money, 5000 - Options().pricePaintBody);
    EXPECT_EQ(Looks()->skins.GetCurrentTintColor(game::SkinType::Body), chosen);
    const auto stored = Stored();
    EXPECT_TRUE(stored->currentJob->truck->bodyData->isBodyTinted);
    EXPECT_EQ(stored->currentJob->truck->bodyData->bodyTintColor, chosen);
}

TEST_F(WorkshopPanelScenario, ASkinIsUndoneUnpaidKeptPaidAndNothingOutsideTheSkinsFolderIsLaid) {
    const fs::path skins = dir / "skins";
    // The folder is set and filled before the panel is opened, since the panel's file list is
    // checked right after opening.
    game::SkinPictureReader::SetSkinsFolderForTests(skins.string());
    WritePicture(skins / "stripes.png", engine::Color(1, 0.6f, 0, 1));
    WritePicture(skins / "club" / "flames.png", engine::Color(1, 0.1f, 0, 1));
    // This picture really exists outside the skins folder, so refusing it later cannot be put down
    // to a missing file.
    WritePicture(dir / "elsewhere" / "secret.png", engine::Color(0, 1, 0, 1));
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop());
    Profile().money = 5000;
    HoldDiscount(true);
    TapMode(game::PanelTaller::kPintarButton);
    TapMode(game::PanelTaller::kPintarSkinButton);
    ASSERT_NE(TapPoint(PointPartSelectorType::Paint), nullptr);
    game::TallerPaintSkin* skin = game::TallerPaintSkin::Existing();
    ASSERT_TRUE(skin && skin->IsOpen());
    ASSERT_EQ(skin->listedFiles.size(), 2u) << "sub-folders included";
    EXPECT_FALSE(skin->buttonRemove->gameObject()->activeSelf()) << "no picture yet";
    const std::string stripes = (skins / "stripes.png").string();
    // The skin is chosen by calling ChangeSkin with a full path, the same call that is later given
    // paths outside the folder. Its result tells whether the picture was accepted.
    ASSERT_TRUE(skin->ChangeSkin(stripes));
    EXPECT_EQ(Looks()->skins.GetCurrentSkinPath(game::SkinType::Body), stripes) << "previewed";
    skin->OnClickClose();
    EXPECT_FALSE(Looks()->skins.isBodyModded);
    EXPECT_TRUE(level->currentVehicleData->bodyData->bodyPath.empty()) << "the record undone too";

    ASSERT_NE(TapPoint(PointPartSelectorType::Paint), nullptr);
    ASSERT_TRUE(skin->ChangeSkin(stripes));
    Tap(skin->buttonApply.get());
    const int base = Options().priceChangeSkin;
    const int price = base - base * Options().menuRepairBonus / 100;
    const std::string asked = Answer(true);
    // The number and the discount sign are looked for as one string, so the discounted price
    // itself has to carry the sign. Finding each of them somewhere in the question would prove
    // less.
    EXPECT_NE(asked.find(std::to_string(price) + " <sprite name=discount>"), std::string::npos) << asked;
    EXPECT_EQ(Profile().money, 5000 - price);
    EXPECT_FALSE(DiscountHeld());
    EXPECT_EQ(Looks()->skins.GetCurrentSkinPath(game::SkinType::Body), stripes);

    // A name that would leave the folder is refused: the paid picture stays, in the record too.
    ASSERT_NE(TapPoint(PointPartSelectorType::Paint), nullptr);
    EXPECT_TRUE(skin->buttonRemove->gameObject()->activeSelf());
    // Two ways out of the folder: the first path starts with the skins folder and climbs out
    // through "..", so comparing the beginning of the text would let it pass; the second names the
    // other folder directly.
    for (const fs::path& outside : {skins / ".." / "elsewhere" / "secret.png", dir / "elsewhere" / "secret.png"}) {
        EXPECT_FALSE(skin->ChangeSkin(outside.string())) << outside;
        EXPECT_EQ(level->currentVehicleData->bodyData->bodyPath, stripes) << outside;
    }
    // Closing unpaid goes back to the picture last paid for, not to the bare body.
    skin->OnClickClose();
    EXPECT_EQ(Looks()->skins.GetCurrentSkinPath(game::SkinType::Body), stripes);
    const auto stored = Stored();
    EXPECT_TRUE(stored->currentJob->truck->bodyData->isBodyModded);
    EXPECT_EQ(stored->currentJob->truck->bodyData->bodyPath, stripes);

    // Taking it off costs the fixed price, and a held discount stays for a service it lowers.
    HoldDiscount(true);
    ASSERT_NE(TapPoint(PointPartSelectorType::Paint), nullptr);
    Tap(skin->buttonRemove.get());
    Answer(true);
    EXPECT_EQ(Profile().money, 5000 - price - game::TallerPaintSkin::kPriceRemove);
    EXPECT_TRUE(DiscountHeld());
    EXPECT_FALSE(Looks()->skins.isBodyModded);
    game::SkinPictureReader::SetSkinsFolderForTests({});
}

TEST_F(WorkshopPanelScenario, ALampColourIsUndoneUnpaidAndKeptPaid) {
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop());
    Profile().money = 5000;
    HoldDiscount(false);
    TapMode(game::PanelTaller::kLucesButton);
    ASSERT_GT(selector->ShownCount(PointPartSelectorType::Lights), 0);
    game::PointPartSelector* point = TapPoint(PointPartSelectorType::Lights);
    ASSERT_NE(point, nullptr);
    game::PanelColoresLuces* lamps = game::PanelColoresLuces::Existing();
    ASSERT_TRUE(lamps && lamps->IsOpen());
    auto* lights = truck->GetComponent<game::VehicleLights>();
    // The lamp is known by two keys: its index finds the colour on the truck, and its light type
    // finds the colour in the saved record further down.
    const int index = point->lightData.index;
    const engine::Color factory = lights->GetDefaultLightColor(index);
    const size_t count = lamps->allColors.size();
    EXPECT_EQ(lamps->currentIndexText->text(), "1/" + std::to_string(count));
    EXPECT_FALSE(lamps->applyButton->gameObject()->activeSelf());
    // The list starts at index 0, so count - 1 taps reach the end and three more are left over to
    // show that it stops there. With 5 colours that is 7 taps and "5/5"; one step back is then
    // index 3, which is count - 2.
    for (size_t i = 0; i < count + 2; ++i) Tap(lamps->nextButton.get());
    EXPECT_EQ(lamps->currentIndexText->text(), std::to_string(count) + "/" + std::to_string(count)) << "no wrap";
    Tap(lamps->previousButton.get());
    const engine::Color chosen = lamps->allColors[count - 2];
    EXPECT_EQ(lights->GetCurrentLightColor(index), chosen) << "previewed on the truck";
    TapMode(game::PanelTaller::kBackButton);
    EXPECT_FALSE(lamps->IsOpen());
    EXPECT_EQ(lights->GetCurrentLightColor(index), factory);

    TapMode(game::PanelTaller::kLucesButton);
    // The same point must come up again, because the index and the factory colour read earlier
    // belong to it. The panel starts over at the first colour, so one tap on Next chooses
    // allColors[1].
    ASSERT_EQ(TapPoint(PointPartSelectorType::Lights), point);
    Tap(lamps->nextButton.get());
    Tap(lamps->applyButton.get());
    Answer(true);
    EXPECT_FALSE(lamps->IsOpen());
    EXPECT_EQ(Profile().money, 5000 - Options().priceChangeLamp);
    EXPECT_EQ(lights->GetCurrentLightColor(index), lamps->allColors[1]);
    const auto stored = Stored();
    ASSERT_TRUE(stored->currentJob->truck->lightsData);
    const game::LampChannels::SavedColor saved =
        game::LampChannels::SavedColorOf(*stored->currentJob->truck->lightsData, point->lightData.lightType);
    // Both the flag and the colour are checked for presence before they are dereferenced below.
    ASSERT_TRUE(saved.hasModded && saved.modded);
    EXPECT_TRUE(*saved.hasModded);
    EXPECT_EQ(*saved.modded, lamps->allColors[1]);
}

TEST_F(WorkshopPanelScenario, TheSpeedLimiterIsPaidInCoinsAndTheTurboSoundPartWithTheDiscount) {
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop());
    Profile().money = 5000;
    Profile().moneyPremium = 1000;
    // Fixed values let the turbo-sound price be written as plain numbers: 999 * 15 / 100 is 149,
    // which leaves 850.
    Options().pricePenteInstall = 999;
    Options().menuRepairBonus = 15;
    HoldDiscount(true);
    TapMode(game::PanelTaller::kMecanicaButton);
    ASSERT_NE(TapPoint(PointPartSelectorType::Limiter), nullptr);
    game::LimiterPanel* limiter = game::LimiterPanel::Existing();
    ASSERT_TRUE(limiter && limiter->IsOpen());
    ASSERT_FALSE(truck->engine.isLimiterRemoved);
    Tap(limiter->button.get());
    std::string asked = Answer(true);
    // The whole question is compared, so a discount sign added to the coin price would fail here
    // even though a discount is held.
    EXPECT_EQ(asked, game::PlayerMessages::Translate("uninstall_limiter_question") + " <sprite name=premium> " +
                         std::to_string(Options().priceLimiterInstall));
    EXPECT_TRUE(truck->engine.isLimiterRemoved);
    EXPECT_TRUE(level->currentVehicleData->engineData->isLimiterRemoved);
    EXPECT_FLOAT_EQ(Profile().moneyPremium, 1000.0f - Options().priceLimiterInstall);
    EXPECT_TRUE(DiscountHeld()) << "coins carry no workshop discount";
    // One button both removes and refits the limiter, judged by its present state, and each
    // direction costs the full price in coins. Two taps therefore take it twice and leave the
    // limiter fitted.
    Tap(limiter->button.get());
    asked = Answer(true);
    EXPECT_EQ(asked.find(game::PlayerMessages::Translate("install_limiter_question")), 0u) << asked;
    EXPECT_FALSE(truck->engine.isLimiterRemoved);
    EXPECT_FLOAT_EQ(Profile().moneyPremium, 1000.0f - 2 * Options().priceLimiterInstall);

    ASSERT_NE(TapPoint(PointPartSelectorType::PenteTurbina), nullptr);
    EXPECT_FALSE(limiter->IsOpen()) << "another point closes it";
    game::PenteTurbinaPanel* pente = game::PenteTurbinaPanel::Existing();
    ASSERT_TRUE(pente && pente->IsOpen());
    auto* sound = truck->GetComponent<game::VehicleSound>();
    ASSERT_FALSE(sound->isPenteInstalled);
    EXPECT_EQ(pente->price, 850) << "999 - 149";
    Tap(pente->button.get());
    asked = Answer(true);
    EXPECT_EQ(asked, game::PlayerMessages::Translate("install_pente_question") +
                         " <sprite name=money> 850 <sprite name=discount>");
    EXPECT_TRUE(sound->isPenteInstalled);
    EXPECT_EQ(Profile().money, 5000 - 850);
    EXPECT_FALSE(DiscountHeld());
    // The open panel works its price out again after the payment. The discount has been spent, so
    // the removal that follows costs the full 999 without the panel being reopened.
    EXPECT_EQ(pente->price, 999);
    Tap(pente->button.get());
    asked = Answer(true);
    EXPECT_EQ(asked, game::PlayerMessages::Translate("uninstall_pente_question") + " <sprite name=money> 999");
    EXPECT_FALSE(sound->isPenteInstalled);
    EXPECT_EQ(Profile().money, 5000 - 850 - 999);
    // Fitted again, it is in the stored record.
    Tap(pente->button.get());
    Answer(true);
    const auto stored = Stored();
    EXPECT_TRUE(stored->currentJob->truck->engineData->isPenteInstalled);
    EXPECT_FALSE(stored->currentJob->truck->engineData->isLimiterRemoved);
}

// Each panel's price from the options, with and without the held discount (whole-money percent,
// truncated); the limiter's coins and the skin's removal are never discounted.
TEST_F(WorkshopPanelScenario, EveryPanelPricesWithTheWorkshopDiscount) {
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop());
    Profile().money = 100000;
    game::GameOptions& o = Options();
    // The values are chosen to show truncation. 15 percent of 999 is 149.85 and of 333 is 49.95,
    // taken as 149 and 49; rounding would give 849 and 283 in place of 850 and 284. The price of
    // 1000 divides evenly, as a plain check.
    o.menuRepairBonus = 15;
    o.pricePenteInstall = 999;
    o.priceSuspensionAjustement = 333;
    o.pricePaintBody = 1501;
    o.priceChangeSkin = 1000;
    o.priceChangeLamp = 95;
    o.priceLimiterInstall = 350;
    // One row for each panel: open goes to the panel and returns the price it shows, or -1 when
    // the panel does not exist, which matches none of the expected prices.
    struct Case {
        const char* name;
        std::function<int()> open;
        int full, discounted;
    };
    // Goes to a panel from wherever the last case stopped. It taps Back until that button is
    // hidden, which marks the top level, with a limit of three so that a button that never hides
    // cannot loop for good. The two paint modes lie one level down and need the paint button
    // first.
    auto point = [&](const char* mode, PointPartSelectorType type) {
        for (int up = 0; up < 3 && panel->ModeButton(game::PanelTaller::kBackButton)->gameObject()->activeSelf(); ++up)
            TapMode(game::PanelTaller::kBackButton);
        // The names are C strings, so one side is made a std::string to compare the text and not
        // the addresses.
        if (std::string(mode) == game::PanelTaller::kPintarColorButton ||
            std::string(mode) == game::PanelTaller::kPintarSkinButton)
            TapMode(game::PanelTaller::kPintarButton);
        TapMode(mode);
        EXPECT_NE(TapPoint(type), nullptr) << mode;
    };
    const Case cases[] = {
        {"turbo sound", [&] { point(game::PanelTaller::kMecanicaButton, PointPartSelectorType::PenteTurbina);
                              const auto* p = game::PenteTurbinaPanel::Existing();
                              return p ? p->price : -1; }, 999, 850},
        {"limiter", [&] { point(game::PanelTaller::kMecanicaButton, PointPartSelectorType::Limiter);
                          const auto* p = game::LimiterPanel::Existing();
                          return p ? p->price : -1; }, 350, 350},
        {"suspension", [&] { point(game::PanelTaller::kSuspensionButton, PointPartSelectorType::Body);
                             auto* p = game::PanelSuspension::Existing();
                             const int price = p ? p->price : -1;
                             // The suspension panel hides Back while it is open. Left open, it
                             // would make the next call take the hidden button for the top level
                             // and not go up.
                             if (p) p->OnClickClose();
                             return price; }, 333, 284},
        {"paint", [&] { point(game::PanelTaller::kPintarColorButton, PointPartSelectorType::Paint);
                        auto* p = game::TallerPaintColor::Existing();
                        const int price = p ? p->price : -1;
                        if (p) p->OnClickClose();
                        return price; }, 1501, 1276},
        {"skin", [&] { point(game::PanelTaller::kPintarSkinButton, PointPartSelectorType::Paint);
                       auto* p = game::TallerPaintSkin::Existing();
                       if (!p) return -1;
                       // Checked with and without the discount, since this row runs twice: the
                       // removal price stays at 500 both times.
                       EXPECT_EQ(p->priceRemove, 500);
                       p->OnClickClose();
                       return p->price; }, 1000, 850},
        {"lamp", [&] { point(game::PanelTaller::kLucesButton, PointPartSelectorType::Lights);
                       auto* p = game::PanelColoresLuces::Existing();
                       const int price = p ? p->price : -1;
                       if (p) p->OnClickClose();
                       return price; }, 95, 81},
    };
    for (const Case& c : cases)
        for (bool held : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (held ? " with the discount" : ""));
            // The discount is set before the panel is opened, so that the price it shows on
            // opening already reflects it.
            HoldDiscount(held);
            EXPECT_EQ(c.open(), held ? c.discounted : c.full);
            EXPECT_EQ(DiscountHeld(), held) << "opening spends nothing";
        }
    TapMode(game::PanelTaller::kBackButton);
}

}  // namespace

namespace {

// The next run of the game: the boot reads the stored profile and the level is started from it.
TEST_F(WorkshopPanelScenario, WhatWasPaidForIsOnTheTruckAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop());
    Profile().money = 20000;
    HoldDiscount(false);
    TapMode(game::PanelTaller::kPintarButton);
    TapMode(game::PanelTaller::kPintarColorButton);
    ASSERT_NE(TapPoint(PointPartSelectorType::Paint), nullptr);
    game::TallerPaintColor* paint = game::TallerPaintColor::Existing();
    Tap(paint->colorContainer->GetChild(4));
    engine::Color chosen = Options().bodyColorTint[4];
    chosen.a = 1.0f;
    Tap(paint->buttonApply.get());
    Answer(true);
    // Paint colour lies two levels down, so it takes two taps on Back to reach the first-level
    // modes. The lamps further on need only one.
    TapMode(game::PanelTaller::kBackButton);
    TapMode(game::PanelTaller::kBackButton);
    TapMode(game::PanelTaller::kLucesButton);
    game::PointPartSelector* lamp = TapPoint(PointPartSelectorType::Lights);
    ASSERT_NE(lamp, nullptr);
    // The index is kept as a number because the restart brings a new truck, on which the same lamp
    // is looked up by index.
    const int lampIndex = lamp->lightData.index;
    game::PanelColoresLuces* lamps = game::PanelColoresLuces::Existing();
    Tap(lamps->nextButton.get());
    Tap(lamps->nextButton.get());
    // Two taps on Next from the first colour lead to index 2.
    const engine::Color lampColour = lamps->allColors[2];
    Tap(lamps->applyButton.get());
    Answer(true);
    TapMode(game::PanelTaller::kBackButton);
    TapMode(game::PanelTaller::kMecanicaButton);
    ASSERT_NE(TapPoint(PointPartSelectorType::PenteTurbina), nullptr);
    Tap(game::PenteTurbinaPanel::Existing()->button.get());
    Answer(true);
    const int money = Profile().money;
    // No discount is held, so the three full prices come off. The sum also shows that all three
    // purchases went through before the restart is tried.
    EXPECT_EQ(money, 20000 - Options().pricePaintBody - Options().priceChangeLamp - Options().pricePenteInstall);

    // Quit and start again.
    for (size_t i = 0; i < saved_.size(); ++i) *Prices()[i] = saved_[i];
    // The values are restored while the old options can still be reached, and the pointer is then
    // cleared so that TearDown does not write through it after the restart. Options() and Prices()
    // must not be used from here on.
    options_ = nullptr;
    game::Vehicle* again = RestartIntoLevel(money);
    ASSERT_NE(again, nullptr);
    Seconds(1.0f);
    // Everything is read from the truck that the restart returned, so the colour, the lamp and the
    // sound part can only have come through the stored profile.
    EXPECT_EQ(again->GetComponent<game::VehicleVisuals>()->skins.GetCurrentTintColor(game::SkinType::Body), chosen);
    EXPECT_EQ(again->GetComponent<game::VehicleLights>()->GetCurrentLightColor(lampIndex), lampColour);
    EXPECT_TRUE(again->GetComponent<game::VehicleSound>()->isPenteInstalled);
}

}  // namespace
