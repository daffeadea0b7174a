/*
 * Checks the static helpers for transforms, lists, dropdowns, scroll views and rigid bodies on
 * small hierarchies built in the test. Some helpers act within the call, while others finish later
 * in the frame, so several tests assert the unchanged state first, run one frame and then assert
 * the result. The scrolling and teleport tests start a bootstrap manager beforehand, because it
 * hosts the routines that wait. The fixture resets the runtime around a test and gives it its own
 * data and documents folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ExtensionMethods.h"
#include "game/data/GearboxMode.h"
#include "game/core/QRN2Manager.h"

using engine::GameObject;
using engine::Vector3;
using game::ExtensionMethods;

namespace {

// Stands for the map parts' base component.
class MapPartRoot : public engine::Behaviour {};
// Put on just one of several children, to tell a child that has the type from those that lack it.
class Marker : public engine::Behaviour {};

// Small builders shared by the tests. The objects belong to the engine runtime, so the raw
// pointers handed out are valid until the object is destroyed or the runtime is reset.
class ExtensionMethodsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        const char* base = std::getenv("HV_TEST_TMP");
        // The folder carries the test's name, which keeps tests that run side by side out of each
        // other's files. An existing folder is accepted, so a repeated run works too.
        const auto dir = std::filesystem::path(base ? base : "/tmp") / "extension-methods" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath((dir / "data").string());
        engine::Application::SetDocumentsPath((dir / "documents").string());
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Application::SetPersistentDataPath("");
        engine::Application::SetDocumentsPath("");
    }

    static void Frame() { engine::PlayerLoop::RunFrame(0.02f); }

    // A bootstrap manager that has run its start sequence, to host routines.
    static game::QRN2Manager* Bootstrap() {
        auto* bootstrap = GameObject::Create("QRN2Manager")->AddComponent<game::QRN2Manager>();
        Frame();
        return bootstrap;
    }

    // Names the children Child0, Child1 and so on in creation order, and the child tests rely on
    // that order when they call GetChild(i).
    static GameObject* Parent(int children) {
        GameObject* parent = GameObject::Create("Parent");
        for (int i = 0; i < children; ++i)
            GameObject::Create("Child" + std::to_string(i), parent->transform());
        return parent;
    }
};

}  // namespace

TEST_F(ExtensionMethodsTest, PathToRootStopsBelowTheMapPart) {
    GameObject* world = GameObject::Create("World");
    GameObject* part = GameObject::Create("Part_12", world->transform());
    part->AddComponent<MapPartRoot>();
    GameObject* lights = GameObject::Create("Lights", part->transform());
    GameObject* lamp = GameObject::Create("Lamp_3", lights->transform());
    // The walk climbs from the given transform and stops at the first ancestor carrying the
    // component, whose own name is left out: World/Part_12/Lights/Lamp_3 becomes Lights/Lamp_3.
    EXPECT_EQ(ExtensionMethods::GetPathToRoot<MapPartRoot>(lamp->transform()), "Lights/Lamp_3");
    EXPECT_EQ(ExtensionMethods::GetPathToRoot<MapPartRoot>(lights->transform()), "Lights");
    // Starting on the part itself yields its own name instead of an empty path.
    EXPECT_EQ(ExtensionMethods::GetPathToRoot<MapPartRoot>(part->transform()), "Part_12");
    // A nested part stops the walk at the nearest one.
    GameObject* inner = GameObject::Create("Inner", lamp->transform());
    inner->AddComponent<MapPartRoot>();
    GameObject* bulb = GameObject::Create("Bulb", inner->transform());
    EXPECT_EQ(ExtensionMethods::GetPathToRoot<MapPartRoot>(bulb->transform()), "Bulb");
    // With no part anywhere above, the path begins at the topmost object.
    EXPECT_EQ(ExtensionMethods::GetPathToRoot<MapPartRoot>(world->transform()), "World");
}

TEST_F(ExtensionMethodsTest, ChildrenOfTypeIsNothingWithoutChildren) {
    // No children gives an empty optional, not an optional holding an empty list, so callers have
    // to test it before reading.
    EXPECT_FALSE(ExtensionMethods::GetChildsOfType<engine::Transform>(Parent(0)->transform()).has_value());

    GameObject* parent = Parent(3);
    parent->transform()->GetChild(1)->gameObject()->AddComponent<Marker>();
    const auto transforms = ExtensionMethods::GetChildsOfType<engine::Transform>(parent->transform());
    ASSERT_TRUE(transforms.has_value());
    ASSERT_EQ(transforms->size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*transforms)[i], parent->transform()->GetChild(i));
    // The result has one slot per child, with null where the component is missing. Indexes
    // therefore match GetChild(i), and entries need a null check.
    const auto markers = ExtensionMethods::GetChildsOfType<Marker>(parent->transform());
    ASSERT_EQ(markers->size(), 3u);
    EXPECT_EQ((*markers)[0], nullptr);
    EXPECT_NE((*markers)[1], nullptr);
    EXPECT_EQ((*markers)[2], nullptr);
}

TEST_F(ExtensionMethodsTest, ChildrenAreTurnedOffAndDestroyed) {
    GameObject* parent = Parent(3);
    ExtensionMethods::TurnOffChildrens(parent->transform());
    for (engine::Transform* child : parent->transform()->children())
        EXPECT_FALSE(child->gameObject()->activeSelf());
    EXPECT_TRUE(parent->activeSelf());

    // The immediate variant detaches the children within the call, so the count can be read
    // without running a frame.
    ExtensionMethods::DestroyChildrensImmediate(parent->transform());
    EXPECT_EQ(parent->transform()->childCount(), 0);
    ExtensionMethods::DestroyChildrens(parent->transform());  // nothing left: nothing happens

    GameObject* later = Parent(4);
    // The deferred variant leaves the children attached until the frame ends. Code that counts or
    // indexes them straight after the call still sees the old ones.
    ExtensionMethods::DestroyChildrens(later->transform());
    EXPECT_EQ(later->transform()->childCount(), 4) << "gone at the end of the frame";
    Frame();
    EXPECT_EQ(later->transform()->childCount(), 0);
}

TEST_F(ExtensionMethodsTest, MergeTakesOnlyTheGivenListsAndShuffleEmptiesItsInput) {
    // The first argument supplies no items: 99 must not turn up in the result. An empty list among
    // the others adds nothing and does no harm.
    const std::vector<int> own{99};
    EXPECT_EQ(ExtensionMethods::Merge(own, {{1, 2}, {}, {3}}), (std::vector<int>{1, 2, 3}));

    // A fixed seed makes the shuffles repeat from run to run, so the distribution check below
    // cannot fail by chance on some days.
    engine::Random::InitState(7);
    std::vector<std::string> three{"a", "b", "c"};
    std::vector<std::string> shuffled = ExtensionMethods::Shuffle(three);
    EXPECT_TRUE(three.empty());
    // Sorting removes the random order, leaving a check that no item was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<std::string>{"a", "b", "c"}));

    // Every item lands in every place.
    int firstPlace[4] = {};
    // Counts how often each value comes first. An even shuffle gives about 400 / 4 = 100 per value
    // with a standard deviation near 9, so a floor of 60 catches a strong bias and tolerates
    // normal spread.
    for (int run = 0; run < 400; ++run) {
        std::vector<int> items{0, 1, 2, 3};
        ++firstPlace[ExtensionMethods::Shuffle(items).front()];
    }
    for (int count : firstPlace) EXPECT_GT(count, 60);
}

TEST_F(ExtensionMethodsTest, DropdownsAreFilledInOrderWithoutTheHMode) {
    auto* dropdown =
        GameObject::CreateWith<engine::RectTransform>("Gearbox")->AddComponent<engine::Dropdown>();
    // An option put in beforehand shows that filling replaces the list. The array fill below
    // proves it again: three entries, not two plus three.
    dropdown->AddOptions(std::vector<std::string>{"stale"});
    ExtensionMethods::FillWithEnum(*dropdown, game::kGearboxModeNames);
    ASSERT_EQ(dropdown->options().size(), 2u);
    EXPECT_EQ(dropdown->options()[0].text, "Auto");
    EXPECT_EQ(dropdown->options()[1].text, "Secuential");

    ExtensionMethods::FillWithArray(*dropdown, std::vector<int>{30, 40, -1});
    ASSERT_EQ(dropdown->options().size(), 3u);
    EXPECT_EQ(dropdown->options()[2].text, "-1");
}

TEST_F(ExtensionMethodsTest, ScrollViewsAreClearedAndScrolledAtTheEndOfTheFrame) {
    Bootstrap();
    GameObject* view = GameObject::CreateWith<engine::RectTransform>("Scroll");
    static_cast<engine::RectTransform*>(view->transform())->SetSizeDelta({100, 100});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* content = static_cast<engine::RectTransform*>(
        GameObject::CreateWith<engine::RectTransform>("Content", view->transform())->transform());
    // Content 400 wide in a view 100 wide leaves 300 to scroll. Without that overflow a normalized
    // position would have no range to move in.
    content->SetSizeDelta({400, 100});
    scroll->SetContent(content);
    scroll->SetVertical(false);
    for (int i = 0; i < 3; ++i) GameObject::CreateWith<engine::RectTransform>("Row", content);
    ExtensionMethods::ClearContent(*scroll);
    Frame();
    EXPECT_EQ(content->childCount(), 0);

    // Starts from the left end so that the later move to 1 is a visible change.
    scroll->SetHorizontalNormalizedPosition(0);
    ASSERT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-3f);
    ExtensionMethods::HorizontalScrollTo(scroll, 1.0f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-3f) << "not before the frame ends";
    Frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-3f);

    // A scroll view destroyed before the frame ends is skipped.
    ExtensionMethods::HorizontalScrollTo(scroll, 0.5f);
    // Nothing is asserted afterwards: the test passes if the frame runs through with the pending
    // scroll's target gone.
    engine::Object::DestroyImmediate(view);
    Frame();
}

TEST_F(ExtensionMethodsTest, TeleportWaitsForThePhysicsStep) {
    Bootstrap();
    GameObject* truck = GameObject::Create("Truck");
    auto* body = truck->AddComponent<engine::Rigidbody>();
    int completed = 0;
    // Opened after the bootstrap frame, so its start messages are not captured and the teleport's
    // first message sits at index 0.
    engine::LogCapture capture;
    ExtensionMethods::TeleportAfterFixedUpdate(body, Vector3(10, 2, -5), Vector3(0, 90, 0),
                                               [&] { ++completed; });
    const auto lines = capture.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "[ExtensionMethods-Teleport] Inicia TeleportAfterFixedUpdate.");
    // This message falls between the other two, so the routine already runs up to its first wait
    // inside the call. The body has still not moved when the call returns.
    EXPECT_EQ(lines[1].text, "[ExtensionMethods-Teleport] Inicia corrutine HandleTeleportAfterFixedUpdate.");
    EXPECT_EQ(lines[2].text, "[ExtensionMethods-Teleport] Finaliza TeleportAfterFixedUpdate.");
    EXPECT_EQ(truck->transform()->position(), Vector3::zero());
    EXPECT_EQ(completed, 0);

    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(truck->transform()->position(), Vector3(10, 2, -5));
    EXPECT_NEAR(truck->transform()->eulerAngles().y, 90, 1e-3f);
}

TEST_F(ExtensionMethodsTest, TeleportOfABodyDestroyedMeanwhileIsDropped) {
    Bootstrap();
    GameObject* trailer = GameObject::Create("Trailer");
    auto* body = trailer->AddComponent<engine::Rigidbody>();
    bool completed = false;
    // Uses the overload that takes a quaternion. When the body is gone by the time the wait ends,
    // the completion callback is dropped too, so callers must not count on it for cleanup.
    ExtensionMethods::TeleportAfterFixedUpdate(body, Vector3(1, 1, 1), engine::Quaternion::identity(),
                                               [&] { completed = true; });
    engine::Object::DestroyImmediate(trailer);
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_FALSE(completed);
}
