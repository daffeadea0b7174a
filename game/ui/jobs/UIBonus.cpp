/*
 * Builds and runs the panel where the player gets a bonus by watching a rewarded ad. Create lays
 * out eight buttons from a table, each carrying its reward type, and leaves the panel hidden. A
 * click leads through a yes/no dialog to the ad, and a completed ad leads to GrantReward, which
 * changes the profile's bonus and saves. That bonus is the shared state: UpdateUI reads its flags
 * back to colour the buttons, so it has to follow each change.
 */
#include "game/ui/jobs/UIBonus.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/AdsManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/Bonus.h"
#include "game/data/GameOptions.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/BonusRewards.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/TextIcons.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"

namespace game {

namespace {

// One button of the panel: the reward it gives, the text id of its name, and the English name,
// which is both the fallback text and the name of the button's object.
struct BonusLook {
    AdPlacementType type;
    const char* nameId;
    const char* english;
};

// In the panel's order: the three job boosts, then the five discounts.
constexpr BonusLook kLooks[] = {
    {AdPlacementType::Bonus_ExtraPay, "bonus_name_extra_pay", "Extra pay"},
    {AdPlacementType::Bonus_ExtraXP, "bonus_name_extra_xp", "Extra experience"},
    {AdPlacementType::Bonus_ExtraTime, "bonus_name_extra_time", "Extra time"},
    {AdPlacementType::Bonus_DiscountFuel, "bonus_name_fuel", "Fuel"},
    {AdPlacementType::Bonus_DiscountToll, "bonus_name_toll", "Toll"},
    {AdPlacementType::Bonus_DiscountRepairShop, "bonus_name_workshop", "Workshop"},
    {AdPlacementType::Bonus_DiscountTow, "bonus_name_tow", "Tow"},
    {AdPlacementType::Bonus_DiscountTruckStore, "bonus_name_shop", "Dealer"},
};

// Null if any link from the player to the bonus is missing; UpdateUI then draws the buttons as
// inactive.
Bonus* ProfileBonus() {
    PlayerManager* player = PlayerManager::Existing();
    return player && player->profile && player->profile->bonus ? player->profile->bonus.get() : nullptr;
}

}  // namespace

// Create has already tried this. If the game options were not loaded at that time the label stayed
// empty, and this second try fills it once they are.
void UIButtonBonus::Start() {
    SetLabel();
}

void UIButtonBonus::SetColor(const engine::Color& color) {
    if (engine::Image* b = background.get()) b->SetColor(color);
}

// Job boosts are written as a gain and the discounts as a reduction: a percentage of 20 reads
// "+20%" for extra pay and "-20%" for fuel. Without options or a text the label is left as it is.
void UIButtonBonus::SetLabel() {
    const GameOptions* options = ResourcesManager::Options();
    engine::Text* label = text.get();
    if (!label || !options) return;
    label->SetText((BonusRewards::IsJobBoost(rewardType) ? "+" : "-") +
                   std::to_string(BonusRewards::PercentOf(*options, rewardType)) + "%");
}

UIBonus* UIBonus::Create(engine::Transform* parent) {
    TextIcons::EnsureDefault();
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* root = UICanvas::Node("UIBonus", parent);
    // The cast relies on UICanvas nodes having a RectTransform as their transform.
    static_cast<engine::RectTransform*>(root->transform())->Stretch();
    engine::Image* dim = UICanvas::Rectangle(root->transform(), engine::Color(0, 0, 0, 0.55f));
    static_cast<engine::RectTransform*>(dim->transform())->Stretch();
    engine::GameObject* card = UICanvas::SolidPanel(root->transform());
    card->SetName("BonusCard");
    UICanvas::Place(card, {0.5f, 0.5f}, {0, 0}, {900, 520});
    engine::Text* title = UICanvas::Label(
        card->transform(), UIText("choose_bonus_discounts", "Choose your Bonus"), 32, style.accent, true);
    UICanvas::Place(title->gameObject(), {0.5f, 1.0f}, {0, -28}, {820, 44});

    engine::GameObject* grid = UICanvas::Node("Bonuses", card->transform());
    UICanvas::Place(grid, {0.5f, 1.0f}, {0, -80}, {840, 300});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    // The cells fill the grid's 840 by 300 exactly as four columns and two rows: 4 * 195 + 3 * 20
    // = 840 and 2 * 140 + 20 = 300. Changing the cell size, the spacing or the number of buttons
    // means working this out again.
    layout->SetCellSize({195, 140});
    layout->SetSpacing({20, 20});

    auto* bonus = root->AddComponent<UIBonus>();
    bonus->panel = root;
    // Slot i receives row i of kLooks, so both lists must keep the same order. Row 4, the toll
    // discount, goes to bonusPeaje, and row 5, the repair shop, to bonusTaller.
    engine::Ref<UIButtonBonus>* slots[] = {&bonus->bonusJobPayment, &bonus->bonusJobXP, &bonus->bonusJobTime,
                                           &bonus->bonusFuel,       &bonus->bonusPeaje, &bonus->bonusTaller,
                                           &bonus->bonusTow,        &bonus->bonusShop};
    // The count is written out and must match kLooks, slots and the array returned by Buttons.
    for (int i = 0; i < 8; ++i) {
        const BonusLook& look = kLooks[i];
        // Made without a caption, since the name and the percentage are separate labels placed on
        // it below.
        engine::Button* button = engine::DefaultControls::CreateButton(grid->transform(), "");
        button->gameObject()->SetName(look.english);
        auto* entry = button->gameObject()->AddComponent<UIButtonBonus>();
        entry->button = button;
        entry->rewardType = look.type;
        entry->background = button->GetComponent<engine::Image>();
        engine::Text* name =
            UICanvas::Label(button->transform(), UIText(look.nameId, look.english), 20, style.textMuted);
        // Two lines: "extra pay" and "extra experience" differ in their second word in many packs.
        UICanvas::Place(name->gameObject(), {0.5f, 1.0f}, {0, -10}, {180, 46});
        UICanvas::FitText(name, 12);
        engine::Text* percent = UICanvas::Label(button->transform(), "", 40, style.text, true);
        UICanvas::Place(percent->gameObject(), {0.5f, 0.5f}, {0, -14}, {180, 54});
        entry->text = percent;
        engine::Image* mark = UICanvas::Rectangle(button->transform(), style.positive, 9);
        UICanvas::Place(mark->gameObject(), {1.0f, 1.0f}, {-16, -16}, {18, 18});
        entry->activeMark = mark->gameObject();
        // Has to follow the assignments of rewardType and text, because it reads both.
        entry->SetLabel();
        *slots[i] = entry;
    }
    engine::Button* close =
        engine::DefaultControls::CreateButton(card->transform(), UIText("close", "Close"));
    UICanvas::Place(close->gameObject(), {0.5f, 0.0f}, {-160, 34}, {260, 60});
    close->onClick += [bonus] { bonus->Close(); };
    engine::Button* drive =
        engine::DefaultControls::CreateButton(card->transform(), UIText("drive", "Drive"));
    // No click action is attached here; driveButton keeps the button reachable, and Open decides
    // whether it shows.
    UICanvas::Place(drive->gameObject(), {0.5f, 0.0f}, {160, 34}, {260, 60});
    bonus->driveButton = drive;
    // Hidden once the slots are filled, so that the activation in Open lets OnEnable bind complete
    // entries.
    root->SetActive(false);
    // Shared by the class: a later Create replaces the panel remembered here.
    current_ = bonus;
    return bonus;
}

// The entries in the order of kLooks. Any of them may be null, so callers test each one.
std::array<UIButtonBonus*, 8> UIBonus::Buttons() const {
    return {bonusJobPayment.get(), bonusJobXP.get(),  bonusJobTime.get(), bonusFuel.get(),
            bonusPeaje.get(),      bonusTaller.get(), bonusTow.get(),     bonusShop.get()};
}

// Clearing before adding keeps one handler per button however often the panel is enabled;
// otherwise one click would open several dialogs. It also removes handlers that other code put on
// these buttons.
void UIBonus::Bind(bool on) {
    for (UIButtonBonus* entry : Buttons()) {
        engine::Button* button = entry ? entry->button.get() : nullptr;
        if (!button) continue;
        button->onClick.Clear();
        if (on)
            button->onClick += [this, ref = engine::Ref<UIButtonBonus>(entry)] { OnClickButton(ref.get()); };
    }
}

void UIBonus::OnEnable() {
    Bind(true);
}

void UIBonus::OnDisable() {
    Bind(false);
}

// The flags are read before the panel appears, so it never shows the state of an earlier opening.
// Listeners of onOpen run last and find the panel already set up.
void UIBonus::Open(bool showDriveButton) {
    UpdateUI();
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
    if (engine::Button* drive = driveButton.get()) drive->gameObject()->SetActive(showDriveButton);
    onOpen.Invoke();
}

// onClose is raised even if the panel was hidden already.
void UIBonus::Close() {
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
    onClose.Invoke();
}

// An entry counts as active only when the profile has a bonus, FlagOf gives a flag for its type,
// and that flag is set.
void UIBonus::UpdateUI() {
    Bonus* bonus = ProfileBonus();
    for (UIButtonBonus* entry : Buttons()) {
        if (!entry) continue;
        bool* flag = bonus ? BonusRewards::FlagOf(*bonus, entry->rewardType) : nullptr;
        SetButtonStatus(entry, flag && *flag);
    }
}

// The mark is more than decoration: OnClickButton reads its active state to tell whether the bonus
// is already held. Colour and mark must therefore change together.
void UIBonus::SetButtonStatus(UIButtonBonus* button, bool activated) {
    if (!button) return;
    button->SetColor(activated ? activeBonusColor : inactiveBonusColor);
    if (engine::GameObject* mark = button->activeMark.get()) mark->SetActive(activated);
}

// The id of the question asked before the ad. Placements that are not bonuses give an empty id.
const char* UIBonus::OfferTextId(AdPlacementType type) {
    switch (type) {
        case AdPlacementType::Bonus_DiscountFuel:
            return "watch_ad_discount_fuel";
        case AdPlacementType::Bonus_DiscountRepairShop:
            return "watch_ad_discount_workshop";
        case AdPlacementType::Bonus_DiscountToll:
            return "watch_ad_discount_toll";
        case AdPlacementType::Bonus_DiscountTow:
            return "watch_ad_discount_tow";
        case AdPlacementType::Bonus_DiscountTruckStore:
            return "watch_ad_discount_shop";
        case AdPlacementType::Bonus_ExtraPay:
            return "watch_ad_bonus_payment";
        case AdPlacementType::Bonus_ExtraTime:
            return "watch_ad_bonus_time";
        case AdPlacementType::Bonus_ExtraXP:
            return "watch_ad_bonus_XP";
        default:
            return "";
    }
}

// An active bonus ends in a notice, so the player is not asked to watch an ad for something
// already held. Otherwise the offer is made if an ad is ready, and a notice tells the player if
// none is.
void UIBonus::OnClickButton(UIButtonBonus* pressedButton) {
    if (!pressedButton) return;
    Modal* modal = Modal::Instance();
    const engine::GameObject* mark = pressedButton->activeMark.get();
    if (mark && mark->activeSelf()) {
        modal->CartelAdvice("", UIText("bonus_already_active", "Bonus already active."));
        return;
    }
    // Copied out of the button, so the answer to the dialog does not depend on the entry still
    // existing.
    const AdPlacementType type = pressedButton->rewardType;
    const char* offer = OfferTextId(type);
    if (AdsManager::IsRewardedReady()) {
        // The answer comes later, when the panel may be gone; the callback therefore goes through
        // a Ref and tests it instead of using this.
        engine::Ref<UIBonus> self(this);
        modal->CartelYesNo(
            "", UIText(offer, offer),
            [self, type] {
                if (UIBonus* bonus = self.get()) bonus->ConfirmStartAdReward(type);
            },
            [] {});
    } else {
        modal->CartelAdvice(
            "", UIText("no_ads_to_show", "There are no ads to show at the moment. Please try again later."));
    }
}

// The result arrives after the ad, so the panel is looked up again first; if it is gone, nothing
// is granted. Any result other than Completed leaves the bonus unchanged. The refresh follows the
// grant so that the button shows its new state.
void UIBonus::ConfirmStartAdReward(AdPlacementType type) {
    engine::Ref<UIBonus> self(this);
    AdsManager::ShowRewardedAd(type, [self](AdResult result, AdPlacementType placement) {
        UIBonus* bonus = self.get();
        if (!bonus || result != AdResult::Completed) return;
        bonus->GrantReward(placement);
        bonus->UpdateUI();
    });
}

// Does nothing unless profile, bonus and options are all present. The current job is passed along
// too, and may be null. The profile is saved only if Grant reports success.
void UIBonus::GrantReward(AdPlacementType type) {
    PlayerManager* player = PlayerManager::Existing();
    const GameOptions* options = ResourcesManager::Options();
    if (!player || !player->profile || !player->profile->bonus || !options) return;
    PlayerProfile& profile = *player->profile;
    if (BonusRewards::Grant(type, *profile.bonus, profile.currentJob.get(), *options)) player->SaveProfile();
}

}  // namespace game
