#include "UITestFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// A toast's controller: Hidden, then "In" on Show, holding in "Shown"; "Out" on Hide.
std::shared_ptr<AnimatorController> ToastController() {
    auto in = std::make_shared<AnimationClip>("In");
    in->AddTrack("", AnimatedProperty::AnchoredPositionY, AnimationCurve::Linear(0, -100, 0.5f, 0));
    in->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.5f, 1));
    in->AddTrack("Icon", AnimatedProperty::Scale, AnimationCurve::Linear(0, 0.5f, 0.5f, 1));
    auto out = std::make_shared<AnimationClip>("Out");
    out->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.25f, 0));
    out->AddTrack("Icon", AnimatedProperty::ColorG, AnimationCurve::Linear(0, 1, 0.25f, 0));
    auto c = std::make_shared<AnimatorController>();
    c->AddState(0, "Hidden");
    c->AddState(0, "In", in);
    c->AddState(0, "Shown");
    c->AddState(0, "Out", out);
    c->AddTriggerTransition(0, "Show", "In");
    c->AddTriggerTransition(0, "Hide", "Out");
    c->AddExitTransition(0, "In", "Shown");
    // A second layer that only holds a state, to read per layer.
    c->AddState(1, "Idle");
    return c;
}

}  // namespace

TEST_F(UITest, AnimatorPlaysTriggeredStatesInGameOrRealTime) {
    Canvas* canvas = MakeCanvas();
    GameObject* toast = MakeUI("Toast", canvas->transform());
    auto* group = toast->AddComponent<CanvasGroup>();
    auto* icon = MakeUI("Icon", toast->transform())->AddComponent<Image>();
    auto* animator = toast->AddComponent<Animator>();
    animator->SetController(ToastController());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Idle"));

    animator->SetTrigger("Show");
    PlayerLoop::RunFrame(0.25f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("In"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(RT(toast)->anchoredPosition().y, -50, 1e-3f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(icon->transform()->localScale().x, 0.75f, 1e-4f);
    EXPECT_FALSE(animator->IsTriggerSet("Show"));  // used up by the transition

    // Paused game: a normal animator stands still, an unscaled one goes on.
    Time::SetTimeScale(0);
    PlayerLoop::RunFrame(0.25f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    PlayerLoop::RunFrame(0.25f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);
    // At its end "In" moves on to "Shown" on its own.
    PlayerLoop::RunFrame(0.02f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));

    animator->SetTrigger("Hide");
    PlayerLoop::RunFrame(0.125f);
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Out"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-3f);
    EXPECT_NEAR(icon->color().g, 0.5f, 1e-3f);
    // A clip that does not loop keeps counting past its end (waits for "normalised time >= 1").
    PlayerLoop::RunFrame(0.25f);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-4f);

    // Play jumps straight to a state; an unknown one is refused with a warning.
    LogCapture log;
    animator->Play("In", 0, 0.5f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    animator->Play("Nowhere");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Nowhere"), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("In"));
}
