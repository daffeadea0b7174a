/*
 * Feeds pointer and wheel input to the UI event system and checks which element hears it and how
 * buttons, sliders and scroll views respond. The tests inject input, call Process to have it
 * handled, then look at the result; two pointers injected before one Process act as two fingers in
 * the same frame. Recorder components write the events they get into the fixture's log, which the
 * tests count and clear between steps. Where positions depend on layout, the canvases are updated
 * by force before a position is read or pressed.
 */
#include <string>
#include <vector>

#include "UITestFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// Writes "<id>.<event><pointer>" for each pointer event it gets.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
  public:
    // Keeps only the address of the log, so the vector must outlive the component; the fixture
    // owns it.
    Recorder(std::vector<std::string>* log, std::string id) : log_(log), id_(std::move(id)) {}
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }

  private:
    // The pointer id follows the event name with nothing between: id "a", event "down" and pointer
    // -1 give "a.down-1". The tests compare this exact text, so a change of format here means
    // changing their strings too.
    void Note(const char* what, const PointerEventData& e) {
        log_->push_back(id_ + "." + what + std::to_string(e.pointerId));
    }
    std::vector<std::string>* log_;
    std::string id_;
};

// Matches whole entries only. A misspelt entry counts as 0, so a check for 0 passes by mistake if
// its text does not fit what Note writes.
size_t Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
}

}  // namespace

class EventSystemTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        es = MakeEventSystem();
    }

    // x and y are the lower left corner. The image gives the element something to hit, and the
    // recorder on the same object logs under the same id.
    Image* Box(const char* id, Transform* parent, float x, float y, float w, float h) {
        GameObject* go = MakeUI(id, parent);
        Place(RT(go), x, y, w, h);
        auto* img = go->AddComponent<Image>();
        go->AddComponent<Recorder>(&log, id);
        return img;
    }

    Canvas* canvas = nullptr;
    EventSystem* es = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, HitsGoToTheFrontElementThatTakesThem) {
    Image* back = Box("back", canvas->transform(), 100, 100, 200, 200);
    Image* front = Box("front", canvas->transform(), 150, 150, 200, 200);
    // back spans 100 to 300 and front 150 to 350 on both axes, so this point lies in both. front
    // was added later under the same parent, which puts it on top.
    const Vector2 overlap(200, 200);

    Tap(es, 0, overlap, overlap);
    EXPECT_EQ(Count(log, "front.click0"), 1u);
    EXPECT_EQ(Count(log, "back.click0"), 0u);

    // Not a raycast target: hits pass through to what is behind.
    log.clear();
    front->SetRaycastTarget(false);
    Tap(es, 0, overlap, overlap);
    EXPECT_EQ(Count(log, "back.click0"), 1u);

    // A group that does not block raycasts lets them through its whole subtree.
    log.clear();
    // Made a target again first, so that only the group can be the reason the hit passes through.
    front->SetRaycastTarget(true);
    front->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Tap(es, 0, overlap, overlap);
    EXPECT_EQ(Count(log, "back.click0"), 1u);
    EXPECT_EQ(Count(log, "front.click0"), 0u);

    // A canvas with a higher sorting order is in front even when created later or earlier.
    log.clear();
    Canvas* popup = MakeCanvas({1280, 720}, 0.5f, 10);
    Box("popup", popup->transform(), 0, 0, 400, 400);
    // 20 beats the popup's 10. front still lets hits through, so back answers for the main canvas.
    canvas->SetSortingOrder(20);
    Tap(es, 0, overlap, overlap);
    EXPECT_EQ(Count(log, "back.click0"), 1u);
    // Now 0 stands against 10, and the popup, which covers 0 to 400, takes the same point.
    canvas->SetSortingOrder(0);
    Tap(es, 0, overlap, overlap);
    EXPECT_EQ(Count(log, "popup.click0"), 1u);
    (void)back;
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameElement) {
    Box("a", canvas->transform(), 0, 0, 100, 100);
    Box("b", canvas->transform(), 200, 0, 100, 100);
    // The press lands in a, which ends at x = 100, and the release in b, which starts at 200.
    Tap(es, -1, {50, 50}, {250, 50});
    EXPECT_EQ(Count(log, "a.down-1"), 1u);
    // The release goes to the element that took the press, wherever the pointer is.
    EXPECT_EQ(Count(log, "a.up-1"), 1u);
    EXPECT_EQ(Count(log, "b.up-1"), 0u);
    EXPECT_EQ(Count(log, "a.click-1") + Count(log, "b.click-1"), 0u);

    log.clear();
    // A drift of 10 on both axes stays inside a, so a little movement does not cost the click.
    Tap(es, -1, {50, 50}, {60, 60});
    EXPECT_EQ(Count(log, "a.click-1"), 1u);
}

TEST_F(EventSystemTest, APressedElementKeepsThePressWhenTheFingerLeaves) {
    Button* button = DefaultControls::CreateButton(canvas->transform(), "Hold");
    Place(RT(button), 100, 100, 200, 60);
    button->gameObject()->AddComponent<Recorder>(&log, "hold");
    int clicks = 0;
    button->onClick += [&] { ++clicks; };

    // An id other than 0 shows that state and log entries follow the pointer that pressed.
    es->InjectPointer(3, {150, 130}, TouchPhase::Began);
    es->Process();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    es->InjectPointer(3, {600, 500}, TouchPhase::Moved);
    es->Process();
    EXPECT_EQ(Count(log, "hold.exit3"), 1u);
    EXPECT_FALSE(es->IsPointerOverGameObject(3));
    // Still pressed, away from it, frame after frame.
    es->Process();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(Count(log, "hold.up3"), 0u);
    es->InjectPointer(3, {600, 500}, TouchPhase::Ended);
    es->Process();
    EXPECT_EQ(Count(log, "hold.up3"), 1u);
    // The button heard the release, but the pointer had left it by then, so no click follows.
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(button->currentSelectionState(), Selectable::SelectionState::Pressed);
}

TEST_F(EventSystemTest, OneFingerHoldsAButtonWhileAnotherDragsASlider) {
    Button* throttle = DefaultControls::CreateButton(canvas->transform(), "Throttle");
    Place(RT(throttle), 1000, 50, 200, 200);
    throttle->gameObject()->AddComponent<Recorder>(&log, "throttle");
    Slider* steer = DefaultControls::CreateSlider(canvas->transform());
    Place(RT(steer), 100, 100, 428, 40);  // the handle travels 400 units, from x = 114 to 514
    steer->SetMinValue(-1);
    steer->SetMaxValue(1);
    steer->SetValue(0);
    std::vector<float> values;
    steer->onValueChanged += [&](float v) { values.push_back(v); };

    // Both presses wait for the same Process, so neither finger has a frame to itself. The second
    // lands at x = 314, the middle of the travel, where the handle already rests at value 0.
    es->InjectPointer(0, {1100, 150}, TouchPhase::Began);
    es->InjectPointer(1, {314, 120}, TouchPhase::Began);
    es->Process();
    for (float x = 314; x <= 414; x += 25) {
        es->InjectPointer(0, {1100, 150}, TouchPhase::Stationary);
        es->InjectPointer(1, {x, 120}, TouchPhase::Moved);
        es->Process();
    }
    // The finger stops at x = 414, which is (414 - 114) / 400 = 0.75 of the travel, and -1 + 0.75
    // * 2 = 0.5.
    EXPECT_NEAR(steer->value(), 0.5f, 1e-3f);
    EXPECT_FALSE(values.empty());
    EXPECT_EQ(throttle->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_TRUE(es->IsPointerOverGameObject(0));
    EXPECT_TRUE(es->IsPointerOverGameObject(1));
    // Pointer 2 was never injected; asking about an unknown pointer answers false.
    EXPECT_FALSE(es->IsPointerOverGameObject(2));

    // Lifting the steering finger leaves the throttle held.
    es->InjectPointer(1, {414, 120}, TouchPhase::Ended);
    es->Process();
    EXPECT_EQ(throttle->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(Count(log, "throttle.up0"), 0u);
    es->InjectPointer(0, {1100, 150}, TouchPhase::Ended);
    es->Process();
    EXPECT_EQ(Count(log, "throttle.click0"), 1u);
    // The state of a lifted finger reads until the next frame, then it is forgotten.
    es->Process();
    EXPECT_EQ(es->GetPointerData(0), nullptr);
}

TEST_F(EventSystemTest, DraggingAListFromOneOfItsButtonsScrollsInsteadOfClicking) {
    ScrollRect* scroll = DefaultControls::CreateScrollView(canvas->transform());
    Place(RT(scroll), 100, 100, 400, 300);
    int clicks = 0;
    for (int i = 0; i < 20; ++i)
        DefaultControls::CreateButton(scroll->content(), "Row")->onClick += [&] { ++clicks; };
    // Lays out the twenty rows now, so the starting position is read from the finished list and
    // the press finds a row under it.
    Canvas::ForceUpdateCanvases();
    const float before = scroll->content()->anchoredPosition().y;

    es->InjectPointer(0, {300, 300}, TouchPhase::Began);
    es->Process();
    // Five moves of 20 take the finger from y = 300 to 400. The content follows one to one, hence
    // the 100 expected below.
    for (int step = 1; step <= 5; ++step) {
        es->InjectPointer(0, {300, 300.0f + step * 20}, TouchPhase::Moved);
        es->Process();
    }
    es->InjectPointer(0, {300, 400}, TouchPhase::Ended);
    es->Process();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y - before, 100, 1.0f);

    // A short tap still clicks.
    Tap(es, 0, {300, 300}, {302, 301});
    // Moving 2 across and 1 up is too little to become a drag, unlike the 100 above.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AScrollViewsBarShowsOnlyWhileItsListOverflowsAndScrollsIt) {
    ScrollRect* scroll = DefaultControls::CreateScrollView(canvas->transform());
    Place(RT(scroll), 100, 100, 400, 300);
    Scrollbar* bar = scroll->verticalScrollbar();
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 3; ++i) DefaultControls::CreateButton(scroll->content(), "Row");
    Canvas::ForceUpdateCanvases();
    // No frame loop runs in this test, so Step is called by hand after the layout to let the bar
    // catch up with the new sizes.
    scroll->Step(0.016f);
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "three rows fit";

    for (int i = 0; i < 17; ++i) DefaultControls::CreateButton(scroll->content(), "Row");
    Canvas::ForceUpdateCanvases();
    scroll->Step(0.016f);
    ASSERT_TRUE(bar->gameObject()->activeSelf());
    const float content = scroll->content()->rect().height;
    // The handle's size is the share of the list that shows: a viewport of 300 over 1200 of
    // content would give 0.25.
    EXPECT_NEAR(bar->size(), scroll->viewport()->rect().height / content, 0.01f);
    // The value runs from 1 at the top of the list down to 0 at its end.
    EXPECT_NEAR(bar->value(), 1.0f, 1e-3f) << "at the top";

    // The wheel moves the list and the bar follows.
    es->InjectScroll(-1, {300, 250}, {0, -2});
    es->Process();
    scroll->Step(0.016f);
    EXPECT_LT(bar->value(), 1.0f);
    EXPECT_NEAR(bar->value(), scroll->verticalNormalizedPosition(), 1e-3f);

    // The handle dragged all the way down shows the end of the list.
    Canvas::ForceUpdateCanvases();
    const auto corners = bar->handleRect()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the handle.
    const Vector2 grip((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    es->InjectPointer(0, grip, TouchPhase::Began);
    es->Process();
    // 400 is more than the whole 300-high view, so the drag overshoots the track and the value has
    // to stop at 0.
    es->InjectPointer(0, {grip.x, grip.y - 400}, TouchPhase::Moved);
    es->Process();
    es->InjectPointer(0, {grip.x, grip.y - 400}, TouchPhase::Ended);
    es->Process();
    EXPECT_NEAR(bar->value(), 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);

    // A press on the track above the handle goes up a page, not to the top.
    Canvas::ForceUpdateCanvases();
    const auto track = static_cast<RectTransform*>(bar->transform())->GetWorldCorners();
    // Corner 1 is the top left, so this point is just inside the track's upper edge, while the
    // handle rests at the bottom after the drag.
    Tap(es, 0, {grip.x, track[1].y - 4}, {grip.x, track[1].y - 4});
    // The two bounds tell a page step from no movement, which would leave 0, and from a jump to
    // the top, which would give 1.
    EXPECT_GT(bar->value(), 0.05f);
    EXPECT_LT(bar->value(), 0.9f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), bar->value(), 1e-3f);
}

TEST_F(EventSystemTest, WorldCanvasesAreHitThroughTheirCameraBehindScreenOverlays) {
    GameObject* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});

    // A 4 x 3 m screen in the cab, 10 m in front of the camera, turned a little.
    GameObject* worldGo = MakeUI("GPS", nullptr);
    worldGo->transform()->SetPosition({0.5f, 0, 0});
    // At 0.01 the 400 x 300 canvas units become 4 x 3 world units, while children keep working in
    // canvas units.
    worldGo->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    worldGo->transform()->SetRotation(Quaternion::Euler(0, 20, 0));
    RT(worldGo)->SetSizeDelta({400, 300});
    auto* world = worldGo->AddComponent<Canvas>();
    world->SetRenderMode(RenderMode::WorldSpace);
    world->SetWorldCamera(cam);
    worldGo->AddComponent<GraphicRaycaster>();
    GameObject* gps = MakeUI("gpsButton", worldGo->transform());
    RT(gps)->Stretch();
    gps->AddComponent<Image>();
    gps->AddComponent<Recorder>(&log, "gps");

    // Goes from a point in the button's own space to the screen. The tap has to travel the
    // opposite way through the camera, so the hit should come back as (100, 50).
    const Vector3 screenPoint = cam->WorldToScreenPoint(gps->transform()->TransformPoint({100, 50, 0}));
    Tap(es, 0, {screenPoint.x, screenPoint.y}, {screenPoint.x, screenPoint.y});
    EXPECT_EQ(Count(log, "gps.click0"), 1u);
    // Exactly there in the button's own space.
    const RaycastResult& hit = es->GetPointerData(0)->pointerCurrentRaycast;
    // hit refers into the pointer's data, which is forgotten in the frame after the lift, so it is
    // used before the next tap.
    const Vector3 local = gps->transform()->InverseTransformPoint(hit.worldPosition);
    EXPECT_NEAR(local.x, 100, 0.5f);
    EXPECT_NEAR(local.y, 50, 0.5f);

    // From behind, the canvas is not hit.
    worldGo->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    log.clear();
    // The canvas turns about this very position, so the point stays valid for the overlay check
    // after the rotation is reset.
    const Vector3 centre = cam->WorldToScreenPoint(worldGo->transform()->position());
    Tap(es, 0, {centre.x, centre.y}, {centre.x, centre.y});
    EXPECT_EQ(Count(log, "gps.click0"), 0u);

    // A screen overlay over the same point takes it.
    worldGo->transform()->SetRotation(Quaternion::identity());
    Box("hud", canvas->transform(), centre.x - 50, centre.y - 50, 100, 100);
    Tap(es, 0, {centre.x, centre.y}, {centre.x, centre.y});
    EXPECT_EQ(Count(log, "hud.click0"), 1u);
    // The log was last cleared before the tap from behind, so this 0 covers both taps.
    EXPECT_EQ(Count(log, "gps.click0"), 0u);
}

TEST_F(EventSystemTest, PressingSelectsAndPressingNothingDeselects) {
    Button* a = DefaultControls::CreateButton(canvas->transform(), "A");
    Place(RT(a), 0, 0, 100, 50);
    Tap(es, -1, {50, 25}, {50, 25});
    EXPECT_EQ(es->currentSelectedGameObject(), a->gameObject());
    EXPECT_EQ(a->currentSelectionState(), Selectable::SelectionState::Selected);
    // Nothing lies at this point, as the button covers only 0 to 100 by 0 to 50, and the press
    // clears the selection.
    Tap(es, -1, {900, 600}, {900, 600});
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(es->IsPointerOverGameObject(-1));
}
