/*
 * Shows one toast at a time on a panel that slides in, stays and slides out. ToastManager first
 * calls ApplyContent to set text, colour and icon, then awaits PlayInAndOut, which fires the
 * animator's triggers and follows its states through WaitForState. Create builds a complete panel
 * in code with the shared controller; a panel laid out elsewhere works too, as Awake looks up
 * whatever parts were not assigned.
 */
#include "game/ui/notices/ToastView.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/hud/HudIcons.h"

namespace game {

namespace {

constexpr float kWidth = 560;     // canvas units
constexpr float kHeight = 76;     // canvas units
constexpr float kTopMargin = 96;  // canvas units from the top of the screen when shown: below the menu's toolbar
constexpr float kInSeconds = 0.35f;
constexpr float kOutSeconds = 0.3f;
// A panel whose animator never enters a state would hold every later toast: the wait gives up.
constexpr float kStateWaitLimit = 5.0f;  // s, real time

// Slides down from above the screen and fades in; goes back up fading out.
std::shared_ptr<engine::AnimatorController> ToastController() {
    // Built on the first call and then shared by every panel that Create makes.
    static std::shared_ptr<engine::AnimatorController> shared = [] {
        using engine::AnimatedProperty;
        using engine::AnimationCurve;
        auto in = std::make_shared<engine::AnimationClip>("In");
        // With pivot and anchor at the top edge, y runs from 76 + 10 = 86, where the panel's lower
        // edge is 10 units above the screen, to -96.
        in->AddTrack("", AnimatedProperty::AnchoredPositionY,
                     AnimationCurve::EaseInOut(0, kHeight + 10, kInSeconds, -kTopMargin));
        in->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, kInSeconds, 1));
        auto out = std::make_shared<engine::AnimationClip>("Out");
        out->AddTrack("", AnimatedProperty::AnchoredPositionY,
                      AnimationCurve::EaseInOut(0, -kTopMargin, kOutSeconds, kHeight + 10));
        out->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, kOutSeconds, 0));
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState(0, "Hidden");
        c->AddState(0, "In", in);
        c->AddState(0, "Shown");
        c->AddState(0, "Out", out);
        c->AddTriggerTransition(0, "Show", "In");
        c->AddTriggerTransition(0, "Hide", "Out");
        // "In" moves on to "Shown" by itself, while "Out" has no exit; WaitForState therefore
        // accepts both a state that was left and one that played to its end.
        c->AddExitTransition(0, "In", "Shown");
        return c;
    }();
    return shared;
}

// Searches breadth-first from `go` itself, so a component on the panel comes before those of its
// children, and shallow ones before deep ones. It yields at most one `T` per object and visits
// inactive objects as well. Awake depends on this order to tell the background from the icon.
template <class T>
std::vector<T*> InChildren(engine::GameObject* go) {
    std::vector<T*> found;
    std::vector<engine::Transform*> open{go->transform()};
    while (!open.empty()) {
        engine::Transform* t = open.front();
        open.erase(open.begin());
        if (T* c = t->gameObject()->GetComponent<T>()) found.push_back(c);
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
    }
    return found;
}

}  // namespace

void ToastView::Awake() {
    engine::GameObject* go = gameObject();
    // Only empty references are filled, so parts assigned beforehand win over the search.
    if (!root) root = dynamic_cast<engine::RectTransform*>(transform());
    if (!animator) animator = go->GetComponent<engine::Animator>();
    if (!canvasGroup) canvasGroup = go->GetComponent<engine::CanvasGroup>();
    if (!background) background = go->GetComponent<engine::Image>();
    if (!label) {
        std::vector<engine::Text*> labels = InChildren<engine::Text>(go);
        if (!labels.empty()) label = labels.front();
    }
    if (!icon) {
        // The first image is the background.
        std::vector<engine::Image*> images = InChildren<engine::Image>(go);
        // With a single image there is no icon, and ApplyContent leaves that part out.
        if (images.size() > 1) icon = images[1];
    }
}

// Info and any value outside the enum take the information colour; IconOf falls back in the same
// way.
engine::Color ToastView::ColorOf(ToastType type) const {
    switch (type) {
        case ToastType::Error:
            return colorError;
        case ToastType::Warning:
            return colorWarning;
        case ToastType::Success:
            return colorSuccess;
        default:
            return colorInfo;
    }
}

std::shared_ptr<engine::Sprite> ToastView::IconOf(ToastType type) const {
    switch (type) {
        case ToastType::Error:
            return iconError;
        case ToastType::Warning:
            return iconWarning;
        case ToastType::Success:
            return iconSuccess;
        default:
            return iconInfo;
    }
}

// Meant to run before PlayInAndOut, while the panel is still out of sight. Overrides win over the
// look of the type, and missing parts are skipped.
void ToastView::ApplyContent(const std::string& message, ToastType type,
                             std::shared_ptr<engine::Sprite> iconOverride,
                             std::optional<engine::Color> bgOverride) {
    if (engine::Text* text = label.get()) text->SetText(message);
    if (engine::Image* bg = background.get()) bg->SetColor(bgOverride ? *bgOverride : ColorOf(type));
    if (engine::Image* picture = icon.get()) {
        picture->SetSprite(iconOverride ? std::move(iconOverride) : IconOf(type));
        // A type without a sprite hides the icon object, and the next toast that has one brings it
        // back.
        picture->gameObject()->SetActive(picture->sprite() != nullptr);
    }
}

// Waits in two stages, first until the animator enters `state`, then until that state has played
// through or been left. The name is taken by value because the routine outlives the caller's
// expression. Without an animator or a name it returns at once.
engine::Routine ToastView::WaitForState(std::string state) {
    engine::Animator* anim = animator.get();
    if (!anim || state.empty()) co_return;
    // One limit covers both stages: a state entered after 4 s has 1 s left to finish. Unscaled
    // time keeps it running while the game is paused.
    const float giveUpAt = engine::Time::unscaledTime() + kStateWaitLimit;
    const auto late = [&] {
        if (engine::Time::unscaledTime() < giveUpAt) return false;
        engine::Log::Warning("[ToastSystem] The toast panel never finished its state '" + state + "'.");
        return true;
    };
    // `animator` is tested again on each pass, since the panel may go away between two frames.
    // This stage is needed because a trigger set just before has not necessarily changed the state
    // yet.
    while (animator && !animator->GetCurrentAnimatorStateInfo(layerIndex).IsName(state)) {
        if (late()) co_return;
        co_await engine::NextFrame();
    }
    while (animator) {
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layerIndex);
        // `late()` comes last, so a state that finishes right at the limit logs no warning.
        if (!info.IsName(state) || info.normalizedTime >= 1.0f || late()) break;
        co_await engine::NextFrame();
    }
}

// Ends only after the slide out, which keeps ToastManager from changing the content of a visible
// toast. With the clips above and a stay of 2 s, that takes about 0.35 + 2 + 0.3 = 2.65 s. Without
// an animator, the panel is just active for the stay time.
engine::Routine ToastView::PlayInAndOut(float staySeconds) {
    gameObject()->SetActive(true);
    if (engine::Animator* anim = animator.get()) {
        // Lets the slides run while the game's time is stopped, in line with the real-time waits.
        anim->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
        // A trigger left over from an interrupted toast could otherwise send the panel straight
        // out again.
        anim->ResetTrigger(showTrigger);
        anim->ResetTrigger(hideTrigger);
        anim->SetTrigger(showTrigger);
    }
    co_await WaitForState(inStateName);
    // A stay of zero or less goes directly from the slide in to the slide out.
    if (staySeconds > 0) co_await engine::WaitForSecondsRealtime(staySeconds);
    if (engine::Animator* anim = animator.get()) {
        // If the wait above gave up, "Show" may still be pending and would compete with "Hide".
        anim->ResetTrigger(showTrigger);
        anim->SetTrigger(hideTrigger);
    }
    co_await WaitForState(outStateName);
}

// Returns a view ready for ToastManager, with the panel parked above the screen. The order of the
// parts matters, as Awake identifies them by their place in the hierarchy.
ToastView* ToastView::Create(engine::Transform* parent) {
    engine::GameObject* panel = UICanvas::Node("Toast", parent);
    auto* rt = static_cast<engine::RectTransform*>(panel->transform());
    rt->SetPivot({0.5f, 1.0f});
    rt->SetRect({0.5f, 1.0f}, {0.5f, 1.0f}, {0, kHeight + 10}, {kWidth, kHeight});
    // The background first: the view takes the first image as its background, the second as icon.
    engine::Image* bg = panel->AddComponent<engine::Image>();
    bg->SetSprite(engine::ProceduralSprites::RoundedRect(16));
    bg->SetType(engine::Image::Type::Sliced);
    // Neither the images, the text nor the group take part in raycasts, so a toast does not block
    // clicks on what lies under it.
    bg->SetRaycastTarget(false);
    panel->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);

    engine::GameObject* iconGo = UICanvas::Node("Icon", panel->transform());
    UICanvas::Place(iconGo, {0, 0.5f}, {18, 0}, {44, 44});
    engine::Image* iconImage = iconGo->AddComponent<engine::Image>();
    iconImage->SetRaycastTarget(false);
    iconImage->SetPreserveAspect(true);

    engine::Text* text =
        UICanvas::Label(panel->transform(), "", 24, engine::Color(0.97f, 0.98f, 0.99f, 1), true);
    auto* textRect = static_cast<engine::RectTransform*>(text->transform());
    // Stretched over the panel, less 108 in width and 12 in height: 560 x 76 leaves 452 x 64,
    // moved 34 to the right to make room for the icon.
    textRect->SetRect({0, 0}, {1, 1}, {34, 0}, {-108, -12});
    text->SetRaycastTarget(false);

    panel->AddComponent<engine::Animator>()->SetController(ToastController());
    // Added after the images, label, group and animator, because the view's Awake looks for them
    // on the panel.
    auto* view = panel->AddComponent<ToastView>();
    view->iconInfo = HudIcons::Get(HudIcon::Learn);
    view->iconSuccess = HudIcons::Get(HudIcon::Unlock);
    view->iconWarning = HudIcons::Get(HudIcon::Warning);
    view->iconError = HudIcons::Get(HudIcon::Prohibido);
    // Until the first toast the panel waits above the screen, invisible.
    panel->GetComponent<engine::CanvasGroup>()->SetAlpha(0);
    return view;
}

}  // namespace game
