/*
 * Exercises the trigger and collision callbacks that physics steps send to behaviours. Each test
 * builds a small scene, attaches recorders that turn callbacks into text entries, runs a number of
 * fixed steps and then checks which entries arrived and in what order. Later tests add or remove
 * receivers while a contact lasts, and destroy objects or throw from inside a callback. Recorders
 * must be attached before the steps whose events they are to hear, and their logs keep growing
 * until the test ends.
 */
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics_test {
namespace {

// Writes down every contact callback it receives.
class Recorder : public Behaviour {
  public:
    // Entries have the form "kind, space, name of the other collider" and stay in arrival order,
    // so front() and back() tell what came first and last.
    std::vector<std::string> events;
    // Filled on enter alone, so its size is the number of collision enters, and the details can be
    // examined after the callback has returned.
    std::vector<Collision> collisions;
    // Optional hook that lets a test misbehave inside the callback; when left empty it is skipped.
    std::function<void(Collider&)> onTriggerEnter;

    void OnTriggerEnter(Collider& other) override {
        events.push_back("TriggerEnter " + other.name());
        // The entry is written before the hook runs, because the hook may throw or destroy this
        // very component. Nothing after the call touches a member.
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider& other) override { events.push_back("TriggerStay " + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit " + other.name()); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter " + c.collider->name());
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override {
        events.push_back("CollisionStay " + c.collider->name());
    }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("CollisionExit " + c.collider->name());
    }

    // Counts entries that start with the prefix, since rfind from position 0 can match only there.
    // "Collision" takes in enter, stay and exit alike, and "TriggerEnter Ball" would also match an
    // object called "Ball2", so names within a test should not be prefixes of each other.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// The builders return raw pointers and nothing here deletes the objects; the base fixture resets
// the modules around each test.
class ContactEventsTest : public PhysicsTest {
  protected:
    // A falling sphere of radius 0.25 with its mass left at the default. The object's name is what
    // shows up in the recorded entries.
    static Rigidbody* Ball(const Vector3& at, const char* name = "Ball") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(0.25f);
        return go->AddComponent<Rigidbody>();
    }
    // Has no Rigidbody, so it is a static trigger. The size is a full extent: placed at y = 5, the
    // volume spans y = 4 to 6.
    static BoxCollider* TriggerVolume(const Vector3& at, const char* name = "Zone") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        return box;
    }
};

TEST_F(ContactEventsTest, TriggersReportEnterAndExitOnceEachOnBothSides) {
    BoxCollider* zone = TriggerVolume({0, 5, 0});
    auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
    Rigidbody* ball = Ball({0, 8, 0});
    auto* ballLog = ball->gameObject()->AddComponent<Recorder>();
    // The ball touches the zone after falling 1.75 m (8 - 0.25 down to 6), about 0.6 s or 30 steps
    // of 0.02 s, and is clear of it after 4.25 m, about 47 steps. 100 steps therefore cover the
    // whole passage.
    Steps(100);  // falls through the zone and on
    EXPECT_EQ(zoneLog->Count("TriggerEnter Ball"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit Ball"), 1);
    EXPECT_GE(zoneLog->Count("TriggerStay Ball"), 1);
    EXPECT_EQ(zoneLog->events.front(), "TriggerEnter Ball");
    EXPECT_EQ(zoneLog->events.back(), "TriggerExit Ball");
    EXPECT_EQ(ballLog->Count("TriggerEnter Zone"), 1);
    EXPECT_EQ(ballLog->Count("TriggerExit Zone"), 1);
    // A trigger contact must not also be reported through the collision callbacks.
    EXPECT_EQ(zoneLog->Count("Collision"), 0);
}

// Only behaviours whose class answers a contact are told; one answering through its base class is.
TEST_F(ContactEventsTest, ABehaviourAnsweringContactsThroughItsBaseClassIsTold) {
    class Quiet : public Behaviour {};
    // Overrides nothing itself, so its mask can come only from what Recorder overrides.
    class Inherited : public Recorder {};
    BoxCollider* zone = TriggerVolume({0, 5, 0});
    // The mask is read before any step has run, so it has to be settled by the time AddComponent
    // returns.
    EXPECT_FALSE(zone->gameObject()->AddComponent<Quiet>()->callbackMask() & kCallsContacts);
    auto* log = zone->gameObject()->AddComponent<Inherited>();
    EXPECT_TRUE(log->callbackMask() & kCallsContacts);
    Ball({0, 8, 0});
    Steps(100);
    EXPECT_EQ(log->Count("TriggerEnter Ball"), 1);
    EXPECT_EQ(log->Count("TriggerExit Ball"), 1);
}

TEST_F(ContactEventsTest, StaticCollidersMeetingAStaticTriggerReportNothing) {
    // The ground spans y = -1.5 to 0.5 and the zone y = -1 to 1, so the two really overlap; the
    // log stays empty because neither has a body.
    Ground(0.5f);
    BoxCollider* zone = TriggerVolume({0, 0, 0});
    auto* log = zone->gameObject()->AddComponent<Recorder>();
    Steps(5);
    EXPECT_TRUE(log->events.empty());
    // A kinematic body moving in is reported.
    Rigidbody* cart = Ball({0, 0.2f, -5}, "Cart");
    cart->SetIsKinematic(true);
    for (int i = 1; i <= 10; ++i) {
        // One step follows each move, so the cart advances 0.5 m per step. It touches the zone's
        // face at z = -1 once its centre passes z = -1.25: at i = 7 it is at -1.5, at i = 8 at
        // -1.0. It stops at z = 0, still inside, so one enter is expected.
        cart->MovePosition({0, 0.2f, -5 + 0.5f * i});
        Steps(1);
    }
    EXPECT_EQ(log->Count("TriggerEnter Cart"), 1);
}

TEST_F(ContactEventsTest, CollisionEnterCarriesContactsImpulseAndRelativeVelocity) {
    Ground();
    Rigidbody* box = Box({0, 5.5f, 0}, {1, 1, 1}, 2.0f);
    auto* log = box->gameObject()->AddComponent<Recorder>();
    float lastSpeed = 0;
    // The box's underside starts 5 m up and lands after about 1 s, or 50 steps; 150 is just a
    // bound that ends the loop if no contact comes. The speed is read before each step, so on exit
    // it holds the value from the start of the contact step.
    for (int i = 0; i < 150 && log->collisions.empty(); ++i) {
        lastSpeed = box->velocity().y;
        Steps(1);
    }
    // Must stop the test on failure, as front() on an empty vector is undefined.
    ASSERT_EQ(log->collisions.size(), 1u);
    const Collision& c = log->collisions.front();
    EXPECT_EQ(c.collider->name(), "Ground");
    // The ground has a collider but no Rigidbody, hence the null.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.gameObject, c.collider->gameObject());
    // Ground minus box, as the step began: the box's fall speed, upwards.
    EXPECT_NEAR(c.relativeVelocity.y, -lastSpeed, 1e-4f);
    ASSERT_GE(c.contactCount(), 1);
    // The normal points from the ground towards the receiving box, and thisCollider is the
    // receiver's own side.
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.thisCollider, box->GetComponent<BoxCollider>());
    }
    // A plastic landing: the ground takes the fall's momentum, pushing up.
    EXPECT_GT(c.impulse.y, 0.0f);
    // The impulse is mass times the change of speed. After a 5 m fall that is about 2 kg · 9.9 m/s
    // = 19.8, and a quarter of it is allowed as tolerance.
    EXPECT_NEAR(c.impulse.y, 2.0f * c.relativeVelocity.y, 0.25f * 2.0f * c.relativeVelocity.y);
    Steps(20);
    EXPECT_GE(log->Count("CollisionStay Ground"), 10);
    box->SetVelocity({0, 5, 0});
    // At 5 m/s upwards the box rises about 0.45 m in these 0.1 s, enough to part from the ground
    // but not to come back and touch it again.
    Steps(5);
    EXPECT_EQ(log->Count("CollisionExit Ground"), 1);
}

TEST_F(ContactEventsTest, CallbacksReachTheBodysObjectFromAChildCollider) {
    Ground();
    GameObject* root = GameObject::Create("Truck");
    root->transform()->SetPosition({0, 2, 0});
    GameObject* part = GameObject::Create("Bumper", root->transform());
    // The only collider sits on the child and the only body on the root, so the root can hear of
    // the contact only by way of its body.
    part->AddComponent<BoxCollider>();
    root->AddComponent<Rigidbody>();
    auto* rootLog = root->AddComponent<Recorder>();
    auto* partLog = part->AddComponent<Recorder>();
    Steps(60);
    EXPECT_EQ(rootLog->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(partLog->Count("CollisionEnter Ground"), 1);
}

// The receivers of a collider are kept between steps: one added or taken off while a contact
// lasts, on the collider's object or on its body's, is heard from (or not) from the next step on,
// and a collider moved to another body tells that body's object.
TEST_F(ContactEventsTest, ReceiversAddedOrTakenOffDuringAContactAndANewBodyAreHeardFromTheNextStep) {
    BoxCollider* zone = TriggerVolume({0, 0, 0});
    // Wide enough to keep all the objects inside. They are created without a position and gravity
    // is switched off below, so the contact lasts until the test itself changes something.
    zone->SetSize({20, 2, 20});
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    GameObject* part = GameObject::Create("Part", first->transform());
    part->AddComponent<SphereCollider>()->SetRadius(0.25f);
    // Part is a child of First at this point, so its collider counts towards First's body.
    for (GameObject* body : {first, second}) body->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
    Steps(2);
    ASSERT_EQ(zoneLog->Count("TriggerEnter Part"), 1);
    // Added during the contact, on the collider's object and on its body's.
    auto* partLog = part->AddComponent<Recorder>();
    auto* firstLog = first->AddComponent<Recorder>();
    auto* lateZoneLog = zone->gameObject()->AddComponent<Recorder>();
    // Exactly one step, so each newcomer must have exactly one stay. An enter is not expected for
    // them, because the contact began before they were added.
    Steps(1);
    EXPECT_EQ(partLog->Count("TriggerStay Zone"), 1);
    EXPECT_EQ(firstLog->Count("TriggerStay Zone"), 1);
    EXPECT_EQ(lateZoneLog->Count("TriggerStay Part"), 1);
    // Taken off: the zone's first receiver no longer hears, the late one still does.
    Object::DestroyImmediate(zoneLog);
    // This step also gives First's recorder its second stay, which is the count that must no
    // longer grow after the move below.
    Steps(1);
    EXPECT_EQ(lateZoneLog->Count("TriggerStay Part"), 2);
    // The part moves to the second body: its object hears, the first one's no more.
    auto* secondLog = second->AddComponent<Recorder>();
    part->transform()->SetParent(second->transform(), true);
    Steps(2);
    EXPECT_EQ(firstLog->Count("TriggerStay Zone"), 2) << "not after the move";
    // The short prefix accepts enter as well as stay, so the test leaves open whether the move
    // counts as a new contact.
    EXPECT_GE(secondLog->Count("Trigger"), 1);
}

TEST_F(ContactEventsTest, DestroyingInsideACallbackIsSafe) {
    BoxCollider* zone = TriggerVolume({0, 5, 0});
    auto* log = zone->gameObject()->AddComponent<Recorder>();
    // Destroys the entering object while the step's callbacks are still being sent out.
    log->onTriggerEnter = [](Collider& other) { Object::DestroyImmediate(other.gameObject()); };
    Ball({0.5f, 8, 0}, "First");
    // Both balls start at the same height and reach the zone in the same step, so one is destroyed
    // while the other's enter is still due. Two enters show that the second is not lost, and no
    // exit is sent for an object that is gone.
    Ball({-0.5f, 8, 0}, "Second");
    Steps(100);
    EXPECT_EQ(log->Count("TriggerEnter"), 2);
    EXPECT_EQ(log->Count("TriggerExit"), 0);
    EXPECT_EQ(FindObjectsOfType<Rigidbody>().size(), 0u);
}

// Whatever a trigger callback destroys at once, the dispatcher reads no freed collider or
// behaviour (the sanitizer build reports it if it does).
TEST_F(ContactEventsTest, DestroyingEitherSideAtOnceInsideATriggerCallbackIsSafe) {
    // "Other" is the ball as the zone's recorder sees it, "own" is the zone that carries the
    // recorder. Destroying a collider alone leaves its object and recorders in place.
    enum class Victim { OtherObject, OtherCollider, OwnObject, OwnCollider };
    for (Victim victim :
         {Victim::OtherObject, Victim::OtherCollider, Victim::OwnObject, Victim::OwnCollider}) {
        SCOPED_TRACE(static_cast<int>(victim));
        BoxCollider* zone = TriggerVolume({0, 5, 0});
        // A Ref reads as null once its target is destroyed, so it can be tested after the steps
        // where a raw pointer could not.
        Ref<GameObject> zoneObject = zone->gameObject();
        auto* first = zone->gameObject()->AddComponent<Recorder>();
        // A second receiver on the same object would be called after the first destroyed things.
        auto* second = zone->gameObject()->AddComponent<Recorder>();
        first->onTriggerEnter = [victim, zone](Collider& other) {
            switch (victim) {
                case Victim::OtherObject:
                    Object::DestroyImmediate(other.gameObject());
                    break;
                case Victim::OtherCollider:
                    Object::DestroyImmediate(&other);
                    break;
                case Victim::OwnObject:
                    Object::DestroyImmediate(zone->gameObject());
                    break;
                case Victim::OwnCollider:
                    Object::DestroyImmediate(zone);
                    break;
            }
        };
        Ref<Recorder> firstRef = first;
        Ref<Recorder> secondRef = second;
        Ref<Rigidbody> ball = Ball({0, 8, 0});
        Ref<Recorder> ballLog = ball->gameObject()->AddComponent<Recorder>();
        Steps(100);
        // If the ball or its collider dies, there is nothing left to pass to the second receiver,
        // so it hears nothing. If only the zone's own collider dies, the ball still exists and the
        // second receiver gets its call.
        const bool otherDies = victim == Victim::OtherObject || victim == Victim::OtherCollider;
        if (victim == Victim::OwnObject) {
            EXPECT_FALSE(firstRef) << "destroyed with its object";
        } else {
            ASSERT_TRUE(firstRef && secondRef);
            EXPECT_EQ(firstRef->Count("TriggerEnter"), 1);
            // The second receiver's turn comes after the first one destroyed things.
            EXPECT_EQ(secondRef->Count("TriggerEnter"), otherDies ? 0 : 1);
        }
        // Null when the ball's object was the victim. In the other cases the recorder survives and
        // must have heard nothing.
        if (ballLog)
            EXPECT_EQ(ballLog->Count("TriggerEnter Zone"), 0) << "one side was gone before the ball's turn";
        if (!otherDies) {
            ASSERT_TRUE(ball);
            // Free fall over 2 s takes the ball to about y = -12, so anything below 3 shows it
            // passed the zone, whose underside is at 4.
            EXPECT_LT(ball->position().y, 3.0f) << "the ball falls on";
        }
        // The runtime is not reset between the cases, so survivors are removed here and two steps
        // run before the next zone and ball are built. Leftovers would otherwise meet the next
        // case's objects.
        if (zoneObject) Object::DestroyImmediate(zoneObject.get());
        if (ball) Object::DestroyImmediate(ball->gameObject());
        Steps(2);
    }
}

TEST_F(ContactEventsTest, DestroyingTheOtherBodyInsideACollisionCallbackIsSafe) {
    Ground();
    Rigidbody* ball = Ball({0, 2, 0});
    auto* log = ball->gameObject()->AddComponent<Recorder>();
    auto* second = ball->gameObject()->AddComponent<Recorder>();
    class Wrecker : public Behaviour {
      public:
        // Destroys the ground while the callback's Collision still refers to it.
        void OnCollisionEnter(const Collision& c) override { Object::DestroyImmediate(c.gameObject); }
    };
    // Added before the recorders' turn would come: after it the ground is gone.
    ball->gameObject()->AddComponent<Wrecker>();
    // The ball lands after 1.75 m, about 30 steps, which leaves some 1.4 s to fall on without the
    // ground. Both recorders were added ahead of the destroying behaviour and each has its enter.
    Steps(100);
    EXPECT_EQ(log->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(second->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(log->Count("CollisionStay"), 0) << "the ground is gone";
    EXPECT_LT(ball->position().y, -1.0f) << "and the ball falls through where it was";
}

TEST_F(ContactEventsTest, AThrowingCallbackIsLoggedAndTheStepGoesOn) {
    BoxCollider* zone = TriggerVolume({0, 5, 0});
    auto* log = zone->gameObject()->AddComponent<Recorder>();
    log->onTriggerEnter = [](Collider&) { throw std::runtime_error("boom"); };
    Rigidbody* ball = Ball({0, 8, 0});
    // Must exist before the steps run in order to catch the message logged during them.
    LogCapture capture;
    Steps(100);
    EXPECT_EQ(capture.Count(LogLevel::Error, "boom"), 1);
    EXPECT_LT(ball->position().y, 3.0f);
    // The exit arrives although the enter threw, so the receiver is not dropped after an
    // exception.
    EXPECT_EQ(log->Count("TriggerExit Ball"), 1);
}

}  // namespace
}  // namespace engine::physics_test
