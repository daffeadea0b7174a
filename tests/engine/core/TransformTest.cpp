#include "CoreFixture.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST_F(CoreTest, WorldPoseFollowsTheParentChain) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    Transform* p = parent->transform();
    Transform* c = child->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    c->SetLocalPosition({0, 0, 1});
    // One metre forward of a parent turned right, scaled twice: two metres along +X.
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->forward(), {1, 0, 0});
    ExpectNear(p->TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(p->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(p->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    p->SetPosition({0, 0, 0});
    ExpectNear(c->position(), {2, 0, 0});  // children follow a moved parent
}

TEST_F(CoreTest, SetParentKeepsWorldPoseOrLocalValues) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    a->SetPosition({5, 0, 0});
    a->SetRotation(Quaternion::Euler(0, 90, 0));
    b->SetPosition({5, 0, 3});
    b->SetParent(a, true);
    ExpectNear(b->position(), {5, 0, 3});
    ExpectNear(b->localPosition(), {-3, 0, 0});
    Transform* d = GameObject::Create("D")->transform();
    d->SetLocalPosition({0, 0, 1});
    d->SetParent(a, false);
    ExpectNear(d->localPosition(), {0, 0, 1});
    ExpectNear(d->position(), {6, 0, 0});
    LogCapture log;
    a->SetParent(d);
    EXPECT_EQ(a->parent(), nullptr) << "a cycle is refused";
    EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(CoreTest, FindByPathAndSiblingOrder) {
    Transform* truck = GameObject::Create("Truck")->transform();
    Transform* triggers = GameObject::Create("Triggers", truck)->transform();
    Transform* areas = GameObject::Create("Areas", triggers)->transform();
    Transform* first = GameObject::Create("First", truck)->transform();
    EXPECT_EQ(truck->Find("Triggers/Areas"), areas);
    EXPECT_EQ(truck->Find("Areas"), nullptr) << "paths name direct children";
    EXPECT_EQ(truck->FindDeep("Areas"), areas);
    EXPECT_EQ(truck->Find("Triggers/Nope"), nullptr);
    EXPECT_EQ(first->GetSiblingIndex(), 1);
    first->SetAsFirstSibling();
    EXPECT_EQ(truck->GetChild(0), first);
    EXPECT_EQ(triggers->GetSiblingIndex(), 1);
    EXPECT_TRUE(areas->IsChildOf(truck));
}

TEST_F(CoreTest, RotateLookAtAndEulerRange) {
    Transform* t = GameObject::Create("T")->transform();
    t->Rotate({0, -90, 0});
    Vector3 e = t->eulerAngles();
    EXPECT_NEAR(e.y, 270, 1e-3);
    t->SetRotation(Quaternion::identity());
    t->SetPosition({0, 0, 0});
    t->LookAt(Vector3{0, 0, -10});
    ExpectNear(t->forward(), {0, 0, -1});
    t->Translate({0, 0, 2});
    ExpectNear(t->position(), {0, 0, -2});  // self space moves along the facing
    uint64_t v = t->version();
    t->SetLocalScale({1, 1, 1});
    EXPECT_GT(t->version(), v);
}
