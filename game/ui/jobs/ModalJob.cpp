/*
 * Builds and runs the dialog that shows one job offer. Open takes an offer, computes its totals
 * from the held bonus and the game options, redraws the pictures and shows the window. The
 * overload buttons change the percentage inside totals, and OnChangeOverloadPercentage then
 * rewrites the labels that depend on it. AcceptJob hands offer and totals to JobAcceptance, and
 * Close drops the offer. Between Open and Close jobData holds the offer; without it the overload
 * and accept handlers do nothing.
 */
#include "game/ui/jobs/ModalJob.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/PlayerManager.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/JobAcceptance.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/jobs/JobTexts.h"
#include "game/ui/jobs/JobsLook.h"

namespace game {

namespace {

using engine::Color;

// The game options, or a default-constructed set while none are loaded, so callers need no null
// test. The fallback is static because a reference to it is returned.
const GameOptions& Tuning() {
    static const GameOptions kNone;
    const GameOptions* options = ResourcesManager::Options();
    return options ? *options : kNone;
}

// The bonus in the player's profile. If the player, the profile or its bonus is missing, a
// default-constructed Bonus stands in, so Open can read the flags without testing the chain.
const Bonus& HeldBonus() {
    static const Bonus kNone;
    PlayerManager* player = PlayerManager::Instance();
    return player && player->profile && player->profile->bonus ? *player->profile->bonus : kNone;
}

engine::Button* SmallButton(engine::Transform* parent, const std::string& label, engine::ButtonLook look,
                            const engine::Vector2& anchor, const engine::Vector2& offset,
                            const engine::Vector2& size) {
    engine::Button* button = engine::DefaultControls::CreateButton(parent, label, look);
    UICanvas::Place(button->gameObject(), anchor, offset, size);
    return button;
}

// A caption over a value, as the dialog's detail cells show them.
engine::Text* Cell(engine::Transform* parent, const std::string& caption, const engine::Vector2& offset,
                   const Color& valueColor, float valueSize = 22) {
    // Returns the value label, created empty for Open to fill; the caption is not kept. The value
    // sits 24 units under the caption's offset: the distance cell at y -256 has its value at y
    // -280.
    const engine::UIStyle& style = engine::UIStyle::Default();
    JobsLook::Label(parent, caption, 15, style.textMuted, {0, 1}, offset, {200, 22}, false, -1);
    return JobsLook::Label(parent, "", valueSize, valueColor, {0, 1}, {offset.x, offset.y - 24}, {200, 30},
                           true, -1);
}

}  // namespace

// The node fills the parent before the component is added, because Awake builds the layout inside
// it and then hides it.
ModalJob* ModalJob::Create(engine::Transform* parent) {
    engine::GameObject* go = UICanvas::Node("ModalJob", parent);
    JobsLook::Fill(go);
    return go->AddComponent<ModalJob>();
}

void ModalJob::Awake() {
    // The gradient must have its keys before BuildLayout runs, since that evaluates it at 0 for
    // the first colour of the alert box. Key 0 is amber and key 1 red.
    overloadColor.SetColorKeys({{Color(1.0f, 0.80f, 0.25f, 1), 0}, {Color(0.95f, 0.30f, 0.25f, 1), 1}});
    if (!window_) BuildLayout();
    gameObject()->SetActive(false);
}

// Runs once per dialog: both callers test window_ first. A second run would add another window and
// point the fields at its labels, leaving the first one on screen with stale text. Offsets are in
// units from the given anchor, so below a top anchor y is negative.
void ModalJob::BuildLayout() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Image* dim = UICanvas::Rectangle(transform(), Color(0, 0, 0, 0.6f));
    JobsLook::Fill(dim->gameObject());

    engine::GameObject* window = engine::DefaultControls::CreatePanel(transform());
    window->SetName("JobWindow");
    UICanvas::Place(window, {0.5f, 0.5f}, {0, 0}, {720, 540});
    window_ = window;
    engine::Transform* w = window->transform();
    // Opaque: the offers behind must not read through the dialog.
    JobsLook::Fill(UICanvas::Rectangle(w, Color(0.085f, 0.095f, 0.115f, 1), 14)->gameObject());

    // Route.
    JobsLook::Label(w, UIText("origin_destination_title", "Origin / Destination"), 16, style.textMuted,
                    {0, 1}, {28, -18}, {400, 22}, false, -1);
    // Labels made with an empty text here are filled by Open or OnChangeOverloadPercentage.
    from = JobsLook::Label(w, "", 24, style.text, {0, 1}, {48, -42}, {640, 32}, true, -1);
    to = JobsLook::Label(w, "", 24, style.text, {0, 1}, {48, -78}, {640, 32}, true, -1);
    JobsLook::Label(w, "\u25B8", 20, style.accent, {0, 1}, {26, -42}, {20, 32});
    JobsLook::Label(w, "\u25A0", 14, style.accent, {0, 1}, {26, -78}, {20, 32});

    // The rig.
    JobsLook::Box(w, JobsLook::Row(), 12, {0.5f, 1}, {0, -124}, {664, 112});
    // The cargo, trailer and truck nodes are empty holders. Their pictures depend on the offer, so
    // Open draws them anew each time.
    engine::GameObject* cargo = UICanvas::Node("LoadIcon", w);
    UICanvas::Place(cargo, {0, 1}, {44, -136}, {88, 88});
    loadIcon = cargo->transform();
    engine::GameObject* trailer = UICanvas::Node("PanelTrailer", w);
    UICanvas::Place(trailer, {0, 1}, {160, -156}, {200, 64});
    panelTrailer = trailer->transform();
    engine::GameObject* truck = UICanvas::Node("PanelTruck", w);
    UICanvas::Place(truck, {0, 1}, {298, -140}, {140, 72});
    panelTruck = truck->transform();
    // The ticks are children of the window, not of the picture holders, so clearing a holder in
    // Open leaves them in place.
    trailerOwnedMark = JobsLook::Badge(w, "\u2713", JobsLook::Money(), {0, 1}, {162, -132}, 24);
    truckOwnedMark = JobsLook::Badge(w, "\u2713", JobsLook::Money(), {0, 1}, {408, -132}, 24);
    weight = JobsLook::Label(w, "", 20, style.text, {1, 1}, {-44, -164}, {150, 30}, true, 1);
    JobsLook::Label(w, UIText("loads_title", "Cargo"), 15, style.textMuted, {1, 1}, {-44, -140}, {150, 22},
                    false, 1);

    // Details.
    distance = Cell(w, UIText("distance_title", "Distance"), {36, -256}, style.text);
    time = Cell(w, UIText("deadline_title", "Deadline"), {256, -256}, style.text);
    xp = Cell(w, UIText("experience_title", "Experience"), {476, -256}, JobsLook::Star());
    paymentXkm = JobsLook::Label(w, "", 18, style.textMuted, {0, 1}, {36, -330}, {300, 26}, false, -1);
    JobsLook::Label(w, UIText("reward_title", "Reward"), 15, style.textMuted, {1, 1}, {-36, -318}, {260, 22},
                    false, 1);
    payment = JobsLook::Label(w, "", 40, JobsLook::Money(), {1, 1}, {-36, -342}, {300, 48}, true, 1);
    bonusTimeImage = JobsLook::Badge(w, "+", style.accent, {0, 1}, {370, -292}, 20);
    bonusXPImage = JobsLook::Badge(w, "+", style.accent, {0, 1}, {600, -292}, 20);
    bonusPaymentImage = JobsLook::Badge(w, "+", style.accent, {1, 1}, {-340, -358}, 22);

    // Overload of a bulk cargo.
    engine::GameObject* overload = UICanvas::Node("OverloadPanel", w);
    UICanvas::Place(overload, {0, 0}, {28, 96}, {380, 60});
    overloadPanel = overload;
    // The alert is the tinted backing of the overload row and is hidden at 0%. The two buttons and
    // the amount are therefore children of the panel beside it: under the alert they would vanish
    // at 0%, and the player could not begin to overload.
    engine::Image* alert =
        JobsLook::Box(overload->transform(), overloadColor.Evaluate(0), 10, {0, 0.5f}, {0, 0}, {380, 56});
    alertOverloaded = alert;
    // The warning sign is a child of the alert, so it comes and goes with the tint.
    JobsLook::Label(alert->transform(), "\u26A0", 26, style.textOnAccent, {0, 0.5f}, {8, 0}, {36, 48});
    engine::Button* less = SmallButton(overload->transform(), "\u2212", engine::ButtonLook::Secondary,
                                       {0, 0.5f}, {180, 0}, {56, 46});
    less->onClick += [this] { DecreaseOverload(); };
    overloadButtonLess = less;
    overloadAmount =
        JobsLook::Label(overload->transform(), "0%", 22, style.text, {0, 0.5f}, {240, 0}, {70, 46}, true);
    engine::Button* more =
        SmallButton(overload->transform(), "+", engine::ButtonLook::Secondary, {0, 0.5f}, {314, 0}, {56, 46});
    more->onClick += [this] { IncreaseOverload(); };
    overloadButtonMore = more;

    // Above the answers, clear of the overload panel.
    lentRig = JobsLook::Label(w, "", 17, style.accent, {1, 0}, {-36, 94}, {300, 26}, true, 1);
    // The text may shrink from size 17 down to 11, so that longer translations still fit the 300
    // unit box.
    lentRig->SetResizeTextForBestFit(true);
    lentRig->SetResizeTextMinSize(11);
    lentRig->SetResizeTextMaxSize(17);

    // Answers.
    engine::Button* close =
        SmallButton(w, UIText("close", "Close"), engine::ButtonLook::Phantom, {0, 0}, {28, 24}, {200, 56});
    close->onClick += [this] { Close(); };
    closeButton = close;
    engine::Button* accept = SmallButton(w, UIText("accept", "Accept"), engine::ButtonLook::Positive, {1, 0},
                                         {-28, 24}, {260, 56});
    accept->onClick += [this] { AcceptJob(); };
    acceptButton = accept;
}

// Shows an offer, replacing the one shown before; an empty offer changes nothing, not even an open
// dialog. The window is built here if Awake has not done so yet.
void ModalJob::Open(const JobOffer& offer) {
    if (!offer) return;
    if (!window_) BuildLayout();
    const engine::UIStyle& style = engine::UIStyle::Default();
    const GameOptions& options = Tuning();
    const Bonus& bonus = HeldBonus();
    // jobData and totals must be set before ResetOverload, which returns early without an offer
    // and otherwise works on totals. Each opening thus starts at 0%, whatever was chosen for the
    // previous offer.
    jobData = offer;
    totals = JobOfferTotals::For(*offer, bonus, options);
    ResetOverload();

    // May be null for a load type without specs; the offer then gets no overload controls and no
    // cargo picture.
    const LoadSpecs* load = ResourcesManager::GetLoadSpec(offer->job.loadType);
    // Bulk cargo may be overloaded, where the tuning allows any overload at all.
    if (load && load->isAGranel && options.maxOverloadPercentage > 0)
        EnableOverload();
    else
        DisableOverload();

    item = offer->item;
    from->SetText(offer->job.fromRegion + " - " + offer->job.fromCompany);
    to->SetText(offer->job.toRegion + " - " + offer->job.toCompany);

    // The holders are reused from offer to offer, so the old pictures go first or the new ones
    // would pile up on them.
    ExtensionMethods::DestroyChildrens(panelTruck.get());
    ExtensionMethods::DestroyChildrens(panelTrailer.get());
    ExtensionMethods::DestroyChildrens(loadIcon.get());
    panelTruck->gameObject()->SetActive(offer->truck != nullptr);
    if (offer->truck)
        JobsLook::TruckPicture(panelTruck.get(), offer->truck, style.accent, {0.5f, 0.5f}, {0, 0}, 150);
    panelTrailer->gameObject()->SetActive(offer->trailer != nullptr);
    if (offer->trailer)
        JobsLook::TrailerPicture(panelTrailer.get(), offer->trailer, Color(0.30f, 0.52f, 0.78f, 1),
                                 {0.5f, 0.5f}, {0, 0}, 200);
    loadIcon->gameObject()->SetActive(load != nullptr);
    if (load) JobsLook::CargoPicture(loadIcon.get(), load, {0.5f, 0.5f}, {0, 0}, 88);
    truckOwnedMark->SetActive(offer->ownedTruck);
    // Needs a trailer as well as ownership, otherwise the tick would hang over an empty place.
    trailerOwnedMark->SetActive(offer->ownedTrailer && offer->trailer);
    JobsLook::ShowLentRig(lentRig.get(), *offer);

    distance->SetText(JobTexts::Distance(offer->distanceInKm));
    time->SetText(std::to_string(totals.totalTimeInMinutes) + " " + UIText("minutes_unit", "min"));
    xp->SetText("\u2605 " + JobTexts::Whole(totals.totalXP));
    bonusPaymentImage->SetActive(bonus.boostJobPayment);
    bonusTimeImage->SetActive(bonus.boostJobTime);
    bonusXPImage->SetActive(bonus.boostJobXP);
    OnChangeOverloadPercentage();
    // Shown last, once the labels and pictures belong to the new offer.
    gameObject()->SetActive(true);
}

// One percentage point more. No limit is tested here: the request goes to totals, and the refresh
// shows the percentage that totals then holds, not the one asked for.
void ModalJob::IncreaseOverload() {
    if (!jobData) return;
    totals.SetOverload(*jobData, totals.overloadPercentage + 1, Tuning());
    OnChangeOverloadPercentage();
}

// The counterpart of IncreaseOverload. At 0% it requests -1 and, like the other, leaves the bounds
// to SetOverload.
void ModalJob::DecreaseOverload() {
    if (!jobData) return;
    totals.SetOverload(*jobData, totals.overloadPercentage - 1, Tuning());
    OnChangeOverloadPercentage();
}

void ModalJob::ResetOverload() {
    if (!jobData) return;
    totals.SetOverload(*jobData, 0, Tuning());
    OnChangeOverloadPercentage();
}

// Shows the controls without touching the percentage or the totals.
void ModalJob::EnableOverload() {
    overloadPanel->SetActive(true);
}

// Hides the controls but keeps the percentage, which is why Open resets the overload before
// choosing between the two.
void ModalJob::DisableOverload() {
    overloadPanel->SetActive(false);
}

// Brings everything that depends on the overload in line with totals; call it after each change of
// the percentage. The test of payment covers a call made before the layout exists.
void ModalJob::OnChangeOverloadPercentage() {
    if (!jobData || !payment) return;
    const bool overloaded = totals.overloadPercentage > 0;
    payment->SetText(JobTexts::Money(totals.PaymentShown(*jobData)));
    paymentXkm->SetText(JobTexts::PerDistance(totals.PaymentXKmShown(), overloaded));
    // The cast cuts off a fraction instead of rounding: 24999.7 is shown as 24999 Kg.
    weight->SetText(JobTexts::Whole(static_cast<long long>(totals.WeightShown(*jobData))) + " Kg");
    overloadAmount->SetText(std::to_string(totals.overloadPercentage) + "%");
    // No tint without an overload to scale it by.
    const int most = Tuning().maxOverloadPercentage;
    // Position on the gradient, from 0 to 1 as the overload nears the maximum: 5% of at most 20%
    // gives 0.25. Both values are converted to float first, as an integer division would give 0
    // until the maximum was reached.
    const float share =
        most > 0 ? static_cast<float>(totals.overloadPercentage) / static_cast<float>(most) : 0.0f;
    alertOverloaded->SetColor(overloadColor.Evaluate(share));
    alertOverloaded->gameObject()->SetActive(overloaded);
    const engine::UIStyle& style = engine::UIStyle::Default();
    // The amount lies over the tinted alert while overloaded and over the dark window otherwise,
    // so its colour changes along with the alert.
    overloadAmount->SetColor(overloaded ? style.textOnAccent : style.text);
}

// Totals goes along so that the chosen overload counts. If the acceptance returns false, the
// dialog stays open with its offer and percentage.
void ModalJob::AcceptJob() {
    if (jobData && JobAcceptance::Accept(*jobData, totals)) Close();
}

// Dropping the offer turns the overload and accept handlers into no-ops until the next Open. The
// old item, totals and label texts remain, and Open overwrites them.
void ModalJob::Close() {
    jobData.reset();
    gameObject()->SetActive(false);
}

// Reads the object's own active flag, which Open sets and Awake and Close clear.
bool ModalJob::IsOpen() const {
    return gameObject()->activeSelf();
}

}  // namespace game
