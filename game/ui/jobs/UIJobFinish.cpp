/*
 * Builds the delivery summary card in code and plays it back as one long coroutine. ShowRewards is
 * the way in: it resets the labels, copies the job's texts, settles the job, then starts Reveal.
 * Reveal awaits CountLine for each payment and experience line and Progress for the licence bar,
 * and halts midway until the Experience button sets showRewardXP. The settlement result and lastXp
 * are the state they share: the result is fixed before the first line is drawn, so the animation
 * only displays it, while lastXp climbs from the experience before the job to the one after.
 */
#include "game/ui/jobs/UIJobFinish.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/GameSounds.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/jobs/CurrentJob.h"
#include "game/ui/framework/TextIcons.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/ingame/UIManager.h"

namespace game {

namespace {

using engine::Vector2;

// Used only when the HUD offers no job-finished panel to replace and the screen has to make its
// own canvas.
constexpr int kSortingOrder = 40;

std::string Money(long long value) {
    return "$" + UIMoney::Grouped(value);
}

// Rounds to the nearest whole number, halves away from zero, before grouping: 12.4 gives 12 and
// 12.5 gives 13.
std::string Whole(float value) {
    return UIMoney::Grouped(static_cast<long long>(std::lround(value)));
}

// A null or destroyed object is skipped, so callers may pass nullptr for a button that is gone.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void Set(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

// The cash count loops on the interface's sound source; the ding is the short cash sound.
void CashCount(bool on) {
    // Stopping needs only the player, so it comes before the check for the sound set: a running
    // loop can be ended even when no sounds are loaded.
    PlayerManager* player = PlayerManager::Existing();
    const QRN2Manager* boot = QRN2Manager::Existing();
    if (!player) return;
    if (!on) {
        player->StopUISound();
        return;
    }
    if (boot && boot->globalSounds) player->PlayUISound(boot->globalSounds->cashCount, 0.5f, 0.0f);
}

// Uses the same interface sound as the count, so callers stop the count first and then ding; the
// other order would let the stop fall on the ding.
void CashDing() {
    PlayerManager* player = PlayerManager::Existing();
    const QRN2Manager* boot = QRN2Manager::Existing();
    if (player && boot && boot->globalSounds) player->PlayUISound(boot->globalSounds->spendMoney, 0.5f, 0.0f);
}

// Positions count from the top centre of the parent, so a negative y in `at` goes down.
engine::Text* Label(engine::Transform* parent, const std::string& text, float size,
                    const engine::Color& color, bool bold, engine::TextAnchor anchor, const Vector2& at,
                    const Vector2& box) {
    engine::Text* label = UICanvas::Label(parent, text, size, color, bold);
    label->SetAlignment(anchor);
    UICanvas::Place(label->gameObject(), {0.5f, 1.0f}, at, box);
    return label;
}

// A line of the reveal: its name on the left, its value on the right, at `y` below the top.
engine::Text* Line(engine::Transform* parent, const std::string& name, float y, bool total = false) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    const float size = total ? 26.0f : 22.0f;
    // Name and value are two boxes of 300 centred at -150 and 150, which together make one row 600
    // wide. Only the value label is returned, because the name isn't changed after the build.
    Label(parent, name, size, total ? style.accent : style.textMuted, total, engine::TextAnchor::MiddleLeft,
          {-150, -y}, {300, 34});
    return Label(parent, "", size, total ? style.accent : style.text, true, engine::TextAnchor::MiddleRight,
                 {150, -y}, {300, 34});
}

// A block 640 wide whose children are placed from its own top, so a whole section is shown, hidden
// or moved as one object.
engine::GameObject* Group(const char* name, engine::Transform* parent, float top, float height) {
    engine::GameObject* go = UICanvas::Node(name, parent);
    UICanvas::Place(go, {0.5f, 1.0f}, {0, -top}, {640, height});
    return go;
}

}  // namespace

void UIJobFinish::Awake() {
    // ShowRewards calls Build as well, so the screen works whichever of the two runs first.
    Build();
}

void UIJobFinish::Build() {
    // The root doubles as the mark that the build is done; without this check a second call would
    // make a second card and hook up new buttons.
    if (root) return;
    TextIcons::EnsureDefault();
    const engine::UIStyle& style = engine::UIStyle::Default();
    // The screen takes the HUD's job-finished panel, so the HUD shows and hides it as before.
    CanvasManager* hud = CanvasManager::Existing();
    engine::Transform* parent = nullptr;
    if (hud && hud->panelJobFinish) {
        // The parent has to be read before the old panel is destroyed, since the new one goes in
        // the same place in the hierarchy.
        parent = hud->panelJobFinish->transform()->parent();
        engine::Object::Destroy(hud->panelJobFinish.get());
    }
    if (!parent) parent = UICanvas::Create("JobFinishCanvas", kSortingOrder)->transform();
    engine::GameObject* panel = UICanvas::Node("PanelJobFinish", parent);
    static_cast<engine::RectTransform*>(panel->transform())->Stretch();
    root = panel;
    // From here the HUD's own reference points at the new panel, which is what lets
    // ShowPanelJobFinished in ShowRewards act on it.
    if (hud) hud->panelJobFinish = panel;

    // Made before the card, so it is drawn beneath it and darkens the view behind.
    engine::Image* dim = UICanvas::Rectangle(panel->transform(), engine::Color(0.0f, 0.0f, 0.0f, 0.62f));
    static_cast<engine::RectTransform*>(dim->transform())->Stretch();
    engine::GameObject* card = UICanvas::SolidPanel(panel->transform());
    card->SetName("Card");
    UICanvas::Place(card, {0.5f, 0.5f}, {0, 0}, {720, 620});
    engine::Transform* c = card->transform();
    Label(c, UIText("delivery_summary", "Delivery Summary"), 32, style.accent, true,
          engine::TextAnchor::MiddleCenter, {0, -26}, {660, 44});

    // The card is 620 high. This block spans 78 to 198 from its top and the payment 214 to 444;
    // the experience block spans 78 to 378, over the same area, so the two sets must not be shown
    // together.
    engine::GameObject* data = Group("PanelJobData", c, 78, 120);
    panelJobData = data;
    Label(data->transform(), UIText("origin_destination_title", "Origin / Destination"), 20, style.textMuted,
          false, engine::TextAnchor::MiddleLeft, {0, 0}, {640, 28});
    origin = Label(data->transform(), "", 22, style.text, true, engine::TextAnchor::MiddleLeft, {0, -30},
                   {640, 30});
    destination = Label(data->transform(), "", 22, style.text, true, engine::TextAnchor::MiddleLeft, {0, -60},
                        {640, 30});
    weight = Label(data->transform(), "", 22, style.text, false, engine::TextAnchor::MiddleLeft, {0, -90},
                   {640, 30});

    engine::GameObject* pay = Group("PanelPayment", c, 214, 230);
    panelPayment = pay;
    engine::Transform* p = pay->transform();
    basicValue = Line(p, UIText("payment_basic", "Basic Payment"), 0);
    puntualityValue = Line(p, UIText("bonus_in_time", "In time"), 40);
    safeValue = Line(p, UIText("bonus_safe_driving", "Safe driving"), 80);
    respectValue = Line(p, UIText("bonus_traffic_respect", "Traffic respect"), 120);
    UICanvas::Place(UICanvas::Rectangle(p, style.track)->gameObject(), {0.5f, 1.0f}, {0, -160}, {600, 2});
    totalValue = Line(p, UIText("payment_total", "Total Payment"), 176, true);

    engine::GameObject* xp = Group("PanelPointsXP", c, 78, 300);
    panelPointsXP = xp;
    engine::Transform* x = xp->transform();
    Label(x, UIText("experience_title", "Experience"), 24, style.accent, true,
          engine::TextAnchor::MiddleCenter, {0, 0}, {640, 32});
    basicXPValue = Line(x, UIText("bonus_basic_xp", "Basic experience"), 40);
    puntualityXPValue = Line(x, UIText("bonus_in_time", "In time"), 74);
    safeXPValue = Line(x, UIText("bonus_safe_driving", "Safe driving"), 108);
    respectXPValue = Line(x, UIText("bonus_traffic_respect", "Traffic respect"), 142);
    perfectLoadXPValue = Line(x, UIText("bonus_perfect_load", "Perfect park at loading"), 176);
    perfectUnloadXPValue = Line(x, UIText("bonus_perfect_unload", "Perfect park at unloading"), 210);
    totalXPValue = Line(x, UIText("bonus_total_xp", "Total experience"), 252, true);

    // Spans 400 to 520 from the top of the card, just clear of the buttons, whose upper edge is at
    // 530 (620 less 30 less 60).
    engine::GameObject* progress = Group("PanelProgress", c, 400, 120);
    panelProgress = progress;
    engine::Transform* g = progress->transform();
    currentLicense =
        Label(g, "-", 22, style.text, true, engine::TextAnchor::MiddleLeft, {-160, 0}, {320, 30});
    nextLicense = Label(g, "-", 22, style.text, true, engine::TextAnchor::MiddleRight, {160, 0}, {320, 30});
    currLicenseReqPoints =
        Label(g, "-", 18, style.textMuted, false, engine::TextAnchor::MiddleLeft, {-160, -28}, {320, 26});
    nextLicenseReqPoints =
        Label(g, "-", 18, style.textMuted, false, engine::TextAnchor::MiddleRight, {160, -28}, {320, 26});
    engine::Slider* slider = engine::DefaultControls::CreateSlider(g);
    UICanvas::Place(slider->gameObject(), {0.5f, 1.0f}, {0, -66}, {600, 22});
    // The bar only displays progress; the player can't drag it.
    slider->SetInteractable(false);
    licenseSlider = slider;
    currentXP = Label(g, "", 22, style.accent, true, engine::TextAnchor::MiddleCenter, {0, -96}, {320, 30});

    // Lies exactly over PanelProgress. Reveal shows one or the other, depending on whether there
    // is a further licence to progress towards.
    engine::GameObject* last = Group("PanelProgressLastLicense", c, 400, 120);
    panelProgressLastLicense = last;
    xpLastLicense = Label(last->transform(), "", 30, style.accent, true, engine::TextAnchor::MiddleCenter,
                          {0, -40}, {640, 40});

    // Both buttons take the same place at the foot of the card: Reveal hides this one before it
    // shows the accept button.
    btnShowXP = engine::DefaultControls::CreateButton(c, UIText("experience_title", "Experience"));
    UICanvas::Place(btnShowXP->gameObject(), {0.5f, 0.0f}, {0, 30}, {280, 60});
    btnShowXP->onClick += [this] { OnClickReward(); };
    btnAccept = engine::DefaultControls::CreateButton(c, UIText("accept", "Accept"));
    UICanvas::Place(btnAccept->gameObject(), {0.5f, 0.0f}, {0, 30}, {280, 60});
    btnAccept->onClick += [this] { OnClickAccept(); };

    // The build ends with everything optional hidden, so nothing shows before ShowRewards has
    // figures to put in it.
    Show(panelPointsXP, false);
    Show(panelProgress, false);
    Show(panelProgressLastLicense, false);
    Show(btnShowXP->gameObject(), false);
    Show(btnAccept->gameObject(), false);
    panel->SetActive(false);
}

// The total is left blank instead of "$0", so it appears only once its lines have been counted.
void UIJobFinish::ResetPanelPayment() {
    for (const auto* label : {&basicValue, &puntualityValue, &safeValue, &respectValue}) Set(*label, "$0");
    Set(totalValue, "");
}

void UIJobFinish::ResetPanelXP() {
    for (const auto* label : {&basicXPValue, &puntualityXPValue, &safeXPValue, &respectXPValue,
                              &perfectLoadXPValue, &perfectUnloadXPValue})
        Set(*label, "<sprite name=star> 0");
    Set(totalXPValue, "");
    for (const auto* label : {&currentLicense, &nextLicense, &currLicenseReqPoints, &nextLicenseReqPoints})
        Set(*label, "-");
    Set(currentXP, "<sprite name=star>");
    // Set without notifying, so listeners of the slider don't take the reset for a change by the
    // player.
    if (engine::Slider* s = licenseSlider.get()) s->SetValueWithoutNotify(0);
}

// The share of the way from the reference licence to the next one. With licences at 1000 and 3000
// points, 1500 XP gives 500 / 2000 = 0.25. Experience outside the span is clamped to an empty or
// full bar, and two licences with equal points give 0, which avoids a division by zero.
float UIJobFinish::GetSliderValue(float xp) const {
    const LicenseSpecs* r = referenceLicenseForUI;
    const LicenseSpecs* next = r ? r->nextLicense.get() : nullptr;
    if (!r || !next || next->requieredPoints == r->requieredPoints) return 0.0f;
    const float span = static_cast<float>(next->requieredPoints - r->requieredPoints);
    return std::clamp((xp - static_cast<float>(r->requieredPoints)) / span, 0.0f, 1.0f);
}

// Fills both ends of the bar from the reference licence. Without a next licence the labels keep
// what they had, so callers check for one or swap to the last-licence panel.
void UIJobFinish::ShowLicences(bool grouped) {
    const LicenseSpecs* r = referenceLicenseForUI;
    const LicenseSpecs* next = r ? r->nextLicense.get() : nullptr;
    if (!r || !next) return;
    auto points = [grouped](int value) { return grouped ? UIMoney::Grouped(value) : std::to_string(value); };
    Set(currentLicense, r->LicenseName);
    Set(nextLicense, next->LicenseName);
    Set(currLicenseReqPoints, points(r->requieredPoints));
    Set(nextLicenseReqPoints, points(next->requieredPoints));
}

void UIJobFinish::ShowRewards() {
    Build();
    if (FadeInOutManager* fader = FadeInOutManager::Existing()) fader->StartFadeToGame();
    // Has to precede ShowLicences below, or the reset would wipe the licence names back to "-".
    ResetPanelXP();
    const UIManager* hub = UIManager::Existing();
    // Without a hub the switches keep the defaults of their own type.
    JobBonusSwitches switches;
    if (hub) {
        switches.puntuality = hub->enablePuntualityBonus;
        switches.safe = hub->enableSafeBonus;
        switches.respect = hub->enableRespectBonus;
        switches.perfectLoad = hub->enablePerfectLoadBonus;
        switches.perfectUnload = hub->enablePerfectUnloadBonus;
    }
    // The job's texts are read before the settlement ends it.
    const bool tutorial = CurrentJob::IsTutorial();
    // The tutorial's job is kept apart from the profile's, and the same flag is passed to Settle
    // so that both work on the same job.
    currentJob = tutorial ? CurrentJob::Record() : CurrentJob::ProfileRecord();
    if (const CurrentJobSaveData* job = currentJob.get()) {
        Set(origin, job->fromCompany + " - " + job->fromRegion);
        Set(destination, job->toCompany + " - " + job->toRegion);
        Set(weight, UIMoney::Grouped(job->truckLoadWeight + job->trailerLoadWeight) + " Kg");
    }
    settlement = JobSettlement::Settle(switches, tutorial);
    // The bar starts from the licence held before the job, although the settlement may already
    // have promoted the player; Reveal moves the reference on once the bar has filled.
    referenceLicenseForUI = settlement.licenseBefore;
    nextLicenseReached = settlement.promotion.nextLicenseReached;
    isLastLicense = settlement.promotion.isLastLicense;
    lastXp = static_cast<float>(settlement.xpBefore);
    Show(btnAccept.get() ? btnAccept->gameObject() : nullptr, false);
    Show(btnShowXP.get() ? btnShowXP->gameObject() : nullptr, false);
    Show(panelPayment, true);
    Show(panelJobData, true);
    Show(panelPointsXP, false);
    Show(panelProgress, false);
    Show(panelProgressLastLicense, false);
    // With the last licence there is nothing to fill the bar towards, so it stays as reset and
    // Reveal shows the total alone.
    if (referenceLicenseForUI && referenceLicenseForUI->nextLicense) {
        if (engine::Slider* s = licenseSlider.get()) s->SetValueWithoutNotify(GetSliderValue(lastXp));
        Set(currentXP, "<sprite name=star>" + UIMoney::Grouped(settlement.xpBefore));
        ShowLicences(true);
    }
    if (CanvasManager* hud = CanvasManager::Existing()) hud->ShowPanelJobFinished(true);
    // Shown directly too, because without a HUD the call above doesn't happen.
    Show(root, true);
    ResetPanelPayment();
    revealing_ = true;
    // Ends a reveal still under way, since two of them would write to the same labels and both
    // advance lastXp.
    StopAllCoroutines();
    StartCoroutine(Reveal(), "Reveal");
}

std::string UIJobFinish::ExperienceText(float value) {
    // A short job earns fractions of a point: a bonus of 0.3 must not read 0 beside its whole total.
    const float rounded = std::round(value);
    // Tenths appear only below 100 and only when they'd be visible: 0.3 stays "0.3", 12.04 becomes
    // 12 and 250.4 becomes 250.
    if (std::fabs(value) >= 100.0f || std::fabs(value - rounded) < 0.05f) return Whole(value);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Shows random numbers for half a second, then the true value, then pauses half a second, so a
// line takes about one second. The random range is decoration and has no bearing on the value. A
// null label keeps the timing and the sounds. The label is held across the waits, so it must
// outlive the coroutine.
engine::Routine UIJobFinish::CountLine(engine::Text* label, const char* prefix, float value, int randomFrom,
                                       int randomTo, bool experience) {
    float timer = kLineSeconds;
    CashCount(true);
    while (timer > 0) {
        co_await engine::WaitForFixedUpdate();
        timer -= engine::Time::fixedDeltaTime();
        if (label) label->SetText(prefix + std::to_string(engine::Random::Range(randomFrom, randomTo)));
    }
    CashCount(false);
    CashDing();
    // Experience may keep a tenth, money is rounded to whole units.
    if (label) label->SetText(prefix + (experience ? ExperienceText(value) : Whole(value)));
    co_await engine::WaitForSeconds(kLineSeconds);
}

// Raises lastXp to the target at 500 XP per second times a speed taken from the size of the
// number. A speedFrom of 7500 gives 7500 / 1000 = 7, so 3500 XP per second; anything below 2000
// gives 1.
engine::Routine UIJobFinish::Progress(float target, int speedFrom, engine::Text* label, bool slider,
                                      const char* prefix) {
    const float speed = static_cast<float>(std::max(speedFrom / 1000, 1));
    CashCount(true);
    while (lastXp < target) {
        co_await engine::WaitForFixedUpdate();
        // The minimum stops the last step from running past the target, so the label ends on the
        // exact figure.
        lastXp = std::min(target, lastXp + engine::Time::fixedDeltaTime() * kProgressPerSecond * speed);
        if (label) label->SetText(prefix + Whole(lastXp));
        if (slider)
            if (engine::Slider* s = licenseSlider.get()) s->SetValueWithoutNotify(GetSliderValue(lastXp));
    }
    // The shown experience doesn't go down: a target at or below lastXp skips the loop and just
    // writes the current figure.
    lastXp = std::max(lastXp, target);
    if (label) label->SetText(prefix + Whole(lastXp));
    CashCount(false);
}

engine::Routine UIJobFinish::Reveal() {
    // A reference into the member, valid across the waits as long as the screen lives and no new
    // settlement replaces it.
    const JobResults& r = settlement.results;
    co_await engine::WaitForSeconds(kLineSeconds);
    co_await CountLine(basicValue.get(), "$", r.basicPay, 999, 9998);
    co_await CountLine(puntualityValue.get(), "$", r.puntualityPay, 999, 9998);
    co_await CountLine(safeValue.get(), "$", r.safePay, 999, 9998);
    co_await CountLine(respectValue.get(), "$", r.respectPay, 999, 9998);
    // The total is what was paid: the whole amount, not the rounded sum of the lines.
    Set(totalValue, Money(r.totalMoney));
    co_await engine::WaitForSeconds(kLineSeconds);
    Show(btnShowXP.get() ? btnShowXP->gameObject() : nullptr, true);
    // The experience half doesn't start by itself; OnClickReward sets this flag.
    co_await engine::WaitUntil([this] { return showRewardXP; });

    Show(panelPayment, false);
    Show(panelJobData, false);
    // Done after the panel is hidden, so the player doesn't see the amounts fall back to zero.
    ResetPanelPayment();
    Show(btnShowXP.get() ? btnShowXP->gameObject() : nullptr, false);
    Show(panelPointsXP, true);
    if (isLastLicense) {
        Show(panelProgressLastLicense, true);
        Set(xpLastLicense, "<sprite name=star>" + Whole(lastXp));
    } else {
        Show(panelProgress, true);
    }
    co_await engine::WaitForSeconds(kLineSeconds);
    co_await CountLine(basicXPValue.get(), kStar, r.basicXP, 99, 998, true);
    co_await CountLine(puntualityXPValue.get(), kStar, r.puntualityXP, 999, 9998, true);
    co_await CountLine(safeXPValue.get(), kStar, r.safeXP, 999, 9998, true);
    co_await CountLine(respectXPValue.get(), kStar, r.respectXP, 999, 9998, true);
    co_await CountLine(perfectLoadXPValue.get(), kStar, r.perfectLoadXP, 999, 9998, true);
    co_await CountLine(perfectUnloadXPValue.get(), kStar, r.perfectUnloadXP, 999, 9998, true);
    Set(totalXPValue, "<sprite name=star>" + UIMoney::Grouped(r.totalXP));
    co_await engine::WaitForSeconds(kLineSeconds);

    const PlayerManager* player = PlayerManager::Existing();
    const PlayerProfile* profile = player ? player->profile.get() : nullptr;
    const float xpNow = static_cast<float>(settlement.xpAfter);
    const int xpWhole = settlement.xpAfter;
    if (isLastLicense) {
        co_await Progress(xpNow, xpWhole, xpLastLicense.get(), false, kStar);
    } else if (nextLicenseReached && referenceLicenseForUI && referenceLicenseForUI->nextLicense) {
        // On a promotion the bar runs in two legs. From 900 XP to 1300 with the next licence at
        // 1000, it first counts to 1000 and fills up, then dings. If the new licence's successor
        // needs 3000, the second leg starts empty and ends at 300 / 2000 = 0.15.
        const int reached = referenceLicenseForUI->nextLicense->requieredPoints;
        co_await Progress(static_cast<float>(reached), reached, currentXP.get(), true, "<sprite name=star>");
        CashDing();
        co_await engine::WaitForSeconds(kLineSeconds);
        // Taken from the profile and not from the old reference's next licence, so the bar
        // continues from the licence the player actually holds now.
        LicenseSpecs* held = profile ? profile->license.get() : nullptr;
        if (held && held->nextLicense) {
            referenceLicenseForUI = held;
            ShowLicences(false);
            co_await engine::WaitForSeconds(kLineSeconds);
            co_await Progress(xpNow, xpWhole, currentXP.get(), true, "<sprite name=star>");
        } else {
            // The licence just reached has no successor, so the rest of the experience is counted
            // as a plain total in the other panel.
            Show(panelProgress, false);
            Show(panelProgressLastLicense, true);
            Set(xpLastLicense, kStar + Whole(lastXp));
            co_await Progress(xpNow, xpWhole, xpLastLicense.get(), false, kStar);
        }
    } else {
        co_await Progress(xpNow, xpWhole, currentXP.get(), true, "<sprite name=star>");
    }
    co_await engine::WaitForSeconds(kLineSeconds);
    // Accept appears only after the whole reveal, so the hand-over can't begin while lines are
    // still counting.
    Show(btnAccept.get() ? btnAccept->gameObject() : nullptr, true);
    revealing_ = false;
}

void UIJobFinish::OnClickAccept() {
    if (!onJobFinishAccept.empty()) onJobFinishAccept.Invoke();
    UIManager* hub = UIManager::Instance();
    // The fade runs on the hub and not as a coroutine of this screen, so StopAllCoroutines here
    // doesn't cut it short.
    hub->Run(hub->FadeInAcceptEndJob());
    Show(panelPointsXP, false);
}

}  // namespace game
