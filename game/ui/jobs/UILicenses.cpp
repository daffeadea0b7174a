/*
 * Builds and refreshes a screen with a row of licence cards above a row of driving lesson buttons.
 * The layout is made once, by Awake or by an earlier Open, and fills the license and lesson lists
 * that UpdateUI later walks. Open copies the player's experience into playerExp; the cards and the
 * progress line are worked out from that copy, while the lesson buttons read the profile's passed
 * flags directly. A click on a lesson leaves through the takeLesson callback with the truck and
 * trailer stored on its button.
 */
#include "game/ui/jobs/UILicenses.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/PlayerManager.h"
#include "game/core/TextArgs.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/ResourcesManager.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/jobs/UILicense.h"
#include "game/ui/translator/Traductor.h"
#include "game/ui/widgets/AmountBar.h"

namespace game {

namespace {

constexpr int kSortingOrder = 120;
// Sizes the three lesson tables below, so a new lesson needs an entry in each; a missing one would
// become a null text or a false flag. The button width in BuildLessons is worked out from literal
// numbers and has to be changed along with it.
constexpr int kLessons = 7;

// The cast is unchecked: the object must exist and carry a RectTransform as its transform.
engine::RectTransform* RT(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

// Lessons are numbered from 1 here and the table from 0, so the caller must pass 1 to kLessons;
// nothing checks it. The order must match LessonEnglish, since both results go into the same
// label.
const char* LessonTextId(int lesson) {
    static const char* const kIds[kLessons] = {"tut_1_description", "tut_2_description", "tut_3_description",
                                               "tut_4_description", "tut_5_description", "tut_6_description",
                                               "tut_7_description"};
    return kIds[lesson - 1];
}

const char* LessonEnglish(int lesson) {
    static const char* const kTexts[kLessons] = {
        "Lesson 1: Start and stop engine.", "Lesson 2: Camera movement.",
        "Lesson 3: Truck exit and enter.",  "Lesson 4: Basic Driving and Gas Station.",
        "Lesson 5: The Trailer.",           "Lesson 6: Your First Job.",
        "Lesson 7: Advanced Driving."};
    return kTexts[lesson - 1];
}

// Lines the separate profile flags up in lesson order so that a number can pick one. Lesson 3
// reads passed[2], which is isLesson3OK; lesson 0 would read before the array.
bool LessonPassed(const PlayerProfile& profile, int lesson) {
    const bool passed[kLessons] = {profile.isLesson1OK, profile.isLesson2OK, profile.isLesson3OK,
                                   profile.isLesson4OK, profile.isLesson5OK, profile.isLesson6OK,
                                   profile.isLesson7OK};
    return passed[lesson - 1];
}

}  // namespace

void UILicenses::Awake() {
    // BuildLayout appends to license and lesson, so a second run would double the entries; the
    // same test stands in Open.
    if (!root_) BuildLayout();
    root_->SetActive(false);
}

void UILicenses::OnDestroy() {
    if (engine::GameObject* canvas = ownCanvas_.get()) engine::Object::Destroy(canvas);
}

void UILicenses::OnEnable() {
    // The callback captures this, so the handle is kept for OnDisable to remove it. While the
    // screen is closed nothing is done, as Open writes the progress line anew anyway.
    languageChanged_ = Traductor::onLanguageChanged += [this](const GameLanguage&) {
        if (IsOpen()) ShowProgress();
    };
}

void UILicenses::OnDisable() {
    Traductor::onLanguageChanged -= languageChanged_;
}

void UILicenses::BuildLayout() {
    root_ = JobsLook::ScreenRoot(*this, "Licenses", kSortingOrder, ownCanvas_);
    BuildCards(root_->transform());
    BuildLessons(root_->transform());
}

void UILicenses::BuildCards(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* panel = UICanvas::SolidPanel(parent);
    panel->SetName("LicenseCards");
    // With the pivot and both anchors on the top edge, the panel hangs 112 below the parent's top
    // and is 300 high, 24 short of the parent on either side.
    RT(panel)->SetPivot({0.5f, 1});
    RT(panel)->SetRect({0, 1}, {1, 1}, {0, -112}, {-48, 300});
    std::vector<LicenseSpecs*> licences;
    for (const DataRef<LicenseSpecs>& ref : ResourcesManager::GetLicenses()) {
        if (ref) licences.push_back(ref.get());
    }
    // At least 1, so that an empty licence list does not divide by zero below.
    const float count = static_cast<float>(std::max<size_t>(1, licences.size()));
    const float gap = 14;
    // Shares the row between the cards after a margin of 20 at each end and the gaps. Four
    // licences give (1232 - 40 - 42) / 4 = 287.5 each, and the second card starts at 20 + 301.5 =
    // 321.5.
    const float width = (1232 - 40 - gap * (count - 1)) / count;
    for (size_t i = 0; i < licences.size(); ++i) {
        LicenseSpecs* specs = licences[i];
        engine::GameObject* card = UICanvas::Node("License" + specs->name(), panel->transform());
        UICanvas::Place(card, {0, 0.5f}, {20 + static_cast<float>(i) * (width + gap), 14}, {width, 236});
        auto* view = card->AddComponent<UILicense>();
        view->license = specs;
        engine::Image* bg = UICanvas::Rectangle(card->transform(), lockedColor, 16);
        JobsLook::Fill(bg->gameObject());
        view->background = bg;
        JobsLook::Label(card->transform(), specs->LicenseName, 28, style.text, {0.5f, 1}, {0, -18},
                        {width - 20, 40}, true);
        engine::Image* padlock =
            engine::DefaultControls::CreateImage(card->transform(), HudIcons::Get(HudIcon::Lock), style.text);
        UICanvas::Place(padlock->gameObject(), {0.5f, 1}, {0, -60}, {60, 60});
        view->candado = padlock;
        // The band's bar.
        engine::Image* track =
            JobsLook::Box(card->transform(), style.track, 7, {0.5f, 0}, {0, 58}, {width - 36, 14});
        // Same place and size as the track, so the part not yet filled shows the track behind it.
        engine::Image* fill =
            JobsLook::Box(card->transform(), style.accent, 7, {0.5f, 0}, {0, 58}, {width - 36, 14});
        fill->SetSprite(nullptr);
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
        fill->SetFillAmount(0);
        // The last licence has no band to fill.
        track->gameObject()->SetActive(specs->nextLicense.get() != nullptr);
        // UpdateUI relies on the same nextLicense test: it leaves the bar and the two point labels
        // of such a card untouched, so the labels stay blank.
        fill->gameObject()->SetActive(specs->nextLicense.get() != nullptr);
        auto* bar = card->AddComponent<AmountBar>();
        bar->barValue = fill;
        view->amountBar = bar;
        view->minXPReq = JobsLook::Label(card->transform(), "", 16, style.textMuted, {0, 0}, {18, 24},
                                         {(width - 36) / 2, 24}, false, -1);
        view->maxXPReq = JobsLook::Label(card->transform(), "", 16, style.textMuted, {1, 0}, {-18, 24},
                                         {(width - 36) / 2, 24}, false, 1);
        JobsLook::Label(card->transform(), "\u2605 " + UIMoney::Grouped(specs->requieredPoints), 18,
                        JobsLook::Star(), {0.5f, 1}, {0, -126}, {width - 20, 26}, true);
        engine::Image* lock = UICanvas::Rectangle(card->transform(), engine::Color(0, 0, 0, 0.35f), 16);
        JobsLook::Fill(lock->gameObject());
        // The shade covers the whole card, and without this it would catch the pointer.
        lock->SetRaycastTarget(false);
        view->lockImage = lock->gameObject();
        license.emplace_back(view);
    }
    // The cards' stars are what each licence needs; this line is what the player has.
    progressLabel = JobsLook::Label(panel->transform(), "", 18, style.text, {0.5f, 0}, {0, 8}, {1100, 28});
}

// Picks the lowest requirement strictly above playerExp, so the order of the licences does not
// matter. With 1500 points and requirements of 0, 1000, 3000 and 8000 it names the 3000 licence
// and says 1500 more. With no requirement above playerExp the second text is used.
void UILicenses::ShowProgress() {
    engine::Text* label = progressLabel.get();
    if (!label) return;
    const LicenseSpecs* next = nullptr;
    for (const DataRef<LicenseSpecs>& ref : ResourcesManager::GetLicenses()) {
        if (ref && ref->requieredPoints > playerExp && (!next || ref->requieredPoints < next->requieredPoints))
            next = ref.get();
    }
    const std::string xp = UIMoney::Grouped(playerExp);
    if (next) {
        label->SetText(TextArgs::Fill(
            UIText("licenses_progress", "Your experience: ★ {0}. {1} more for the {2} license."),
            {xp, UIMoney::Grouped(next->requieredPoints - playerExp), next->LicenseName}));
    } else {
        label->SetText(TextArgs::Fill(
            UIText("licenses_progress_all", "Your experience: ★ {0}. You hold every license."),
            {xp}));
    }
}

void UILicenses::BuildLessons(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* panel = UICanvas::SolidPanel(parent);
    panel->SetName("DrivingSchool");
    RT(panel)->SetPivot({0.5f, 0});
    RT(panel)->SetRect({0, 0}, {1, 0}, {0, 24}, {-48, 270});
    JobsLook::Label(
        panel->transform(),
        UIText("lessons_to_unlock", "Complete the lessons of the Driving School to unlock new licenses."), 18,
        style.textMuted, {0.5f, 1}, {0, -16}, {1100, 28});
    // Margins of 20 and six gaps of 12 leave 1120, so each button is 160 wide; lesson 5 starts at
    // 20 + 4 * 172 = 708.
    const float width = (1232 - 40 - 12 * 6) / 7.0f;
    for (int i = 1; i <= kLessons; ++i) {
        engine::GameObject* go = UICanvas::Node("Lesson" + std::to_string(i), panel->transform());
        UICanvas::Place(go, {0, 0}, {20 + static_cast<float>(i - 1) * (width + 12), 22}, {width, 190});
        auto* view = go->AddComponent<UILesson>();
        engine::Image* picture = UICanvas::Rectangle(go->transform(), lessonLockedColor, 14);
        JobsLook::Fill(picture->gameObject());
        engine::Button* button = picture->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(picture);
        // The number is captured by value, because i moves on and is gone by the time of a click.
        button->onClick += [this, i] { OnClickTakeLesson(i); };
        view->picture = picture;
        JobsLook::Label(go->transform(), std::to_string(i), 54, style.text, {0.5f, 1}, {0, -14}, {width, 64},
                        true);
        view->label = JobsLook::Label(go->transform(), UIText(LessonTextId(i), LessonEnglish(i)), 15,
                                      style.text, {0.5f, 0}, {0, 14}, {width - 16, 90});
        view->lessonMark = JobsLook::Badge(go->transform(), "!", style.accent, {1, 1}, {-8, -8}, 26);
        // The school's rig: the small tractor, with a curtain-sider from the trailer lesson on.
        view->truck = ResourcesManager::GetTruckSpec("Kordane_K420");
        // Lessons 1 to 4 keep the null trailer that UILesson starts with.
        if (i >= 5) view->trailer = ResourcesManager::GetTrailerSpec("Ferrant_Curtainline");
        // Lesson n lands at index n - 1, which UpdateUI and OnClickTakeLesson count on.
        lesson.emplace_back(view);
    }
}

// The order matters: the root is activated before UpdateUI, which overrides the lesson marks set
// by UILesson::OnEnable, and playerExp is read before anything is computed from it. Listeners of
// onOpen find the screen already filled in. Without a player or profile the experience counts as
// 0.
void UILicenses::Open() {
    engine::Log::Info("[UILicenses] Open");
    if (!root_) BuildLayout();
    root_->SetActive(true);
    if (hideMenuViewerAndPanels) hideMenuViewerAndPanels();
    PlayerManager* player = PlayerManager::Instance();
    playerExp = player && player->profile ? player->profile->xp : 0;
    UpdateUI();
    onOpen.Invoke();
}

void UILicenses::Close() {
    // Fired before the root is hidden, so IsOpen still returns true for listeners when the screen
    // was showing.
    onClose.Invoke();
    if (root_) root_->SetActive(false);
}

bool UILicenses::IsOpen() const {
    return root_ && root_->activeSelf();
}

void UILicenses::UpdateUI() {
    ShowProgress();
    for (const engine::Ref<UILicense>& ref : license) {
        UILicense* card = ref.get();
        if (!card || !card->license) continue;
        const LicenseSpecs& specs = *card->license;
        // Keeps the card's colour, shade and padlock picture in step, as all three tell the same
        // state.
        auto look = [&](bool unlocked) {
            card->background->SetColor(unlocked ? unlockedColor : lockedColor);
            card->lockImage->SetActive(!unlocked);
            card->candado->SetSprite(HudIcons::Get(unlocked ? HudIcon::Unlock : HudIcon::Lock));
        };
        const LicenseSpecs* next = specs.nextLicense.get();
        // The last licence has no upper bound to measure progress against, so reaching its own
        // requirement is enough.
        if (!next) {
            look(playerExp >= specs.requieredPoints);
            continue;
        }
        const int low = specs.requieredPoints;
        const int high = next->requieredPoints;
        // From 1000 to 3000, a player with 1500 gets 500 / 2000 = 0.25, shown as 25. Below the
        // band the clamp gives 0 and above it 1, and equal bounds give 0 instead of a division by
        // zero.
        const float progress =
            low == high ? 0.0f
                        : std::clamp(static_cast<float>(playerExp - low) / static_cast<float>(high - low),
                                     0.0f, 1.0f);
        card->amount = progress * 100.0f;
        card->minXPReq->SetText(UIMoney::Grouped(low));
        card->maxXPReq->SetText(UIMoney::Grouped(high));
        // A card is reached only past its first point.
        look(card->amount > 0.00001f);
        if (card->amountBar) card->amountBar->SetAmount(card->amount);
    }

    PlayerManager* player = PlayerManager::Instance();
    // With no profile only the first lesson is available, and the marks stay hidden.
    const PlayerProfile* profile = player ? player->profile.get() : nullptr;
    for (size_t i = 0; i < lesson.size(); ++i) {
        UILesson* button = lesson[i].get();
        if (!button) continue;
        button->picture->SetColor(lessonLockedColor);
        auto* press = button->picture->GetComponent<engine::Button>();
        // Here i counts from 0, so LessonPassed(i) asks about the lesson before this button's:
        // index 3 is lesson 4 and opens once lesson 3 is passed. The first test also keeps
        // LessonPassed from being called with 0.
        const bool available = i == 0 || (profile && LessonPassed(*profile, static_cast<int>(i)));
        if (press) press->SetInteractable(available);
        button->label->SetColor(available ? lessonTextUnlockedColor : lessonTextLockedColor);
        // Now the button's own lesson is asked about, hence i + 1. An available lesson not yet
        // passed keeps the locked picture colour set above and differs only in its text colour and
        // in being clickable.
        if (profile && LessonPassed(*profile, static_cast<int>(i) + 1))
            button->picture->SetColor(lessonUnlockedColor);
        if (button->lessonMark)
            button->lessonMark->SetActive(available && player && profile && !player->GetCurrentLicense());
    }
}

// Availability is not tested here; the interactable flag set in UpdateUI is what holds back clicks
// on later lessons. Numbers outside the built lessons are ignored, and if the button is gone the
// callback receives null for both truck and trailer.
void UILicenses::OnClickTakeLesson(int lessonNumber) {
    if (lessonNumber < 1 || lessonNumber > static_cast<int>(lesson.size())) return;
    UILesson* button = lesson[static_cast<size_t>(lessonNumber - 1)].get();
    if (takeLesson) takeLesson(lessonNumber, button ? button->truck : nullptr, button ? button->trailer : nullptr);
}

}  // namespace game
