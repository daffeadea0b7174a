#include <cstring>
#include <functional>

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
    t->SetLocalScale({1, 2, 1});
    EXPECT_GT(t->version(), v);
}

namespace {
// The world matrix worked out from the local values alone, for checking the cached one.
Matrix4x4 ChainMatrix(const Transform* t) {
    Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    for (const Transform* p = t->parent(); p; p = p->parent())
        m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

void ExpectFresh(const Transform* t, const std::string& where) {
    const Matrix4x4 want = ChainMatrix(t);
    const Matrix4x4& got = t->localToWorldMatrix();
    for (int i = 0; i < 16; ++i)
        ASSERT_NEAR(got[i], want[i], 1e-3f) << where << " " << t->name() << " [" << i << "]";
    ExpectNear(t->position(), want.MultiplyPoint3x4(Vector3::zero()));
    Quaternion rot = t->localRotation();
    for (const Transform* p = t->parent(); p; p = p->parent()) rot = p->localRotation() * rot;
    ExpectNear(t->rotation() * Vector3::forward(), rot * Vector3::forward());
    ExpectNear(t->rotation() * Vector3::up(), rot * Vector3::up());
}
}  // namespace

// Reads after moves in odd orders: a cached world matrix must never outlive a move above it, whether
// the reader came before or after, and whatever was read in between.
TEST_F(CoreTest, WorldReadsAfterMovesInAnyOrderAreFresh) {
    // A > B > C > E, and a second root D. Ops: upper case moves, lower case reads, 'r' reparents C
    // under D, 'R' puts it back under B, 'x' recentres every root (as the far-from-origin shift does),
    // 's' scales B, 'w' watches C for the render channel, 'v' checks that E's version grew when
    // something above it moved since the last 'v' (and only then), 'y' reads C's version alone,
    // 'f' reads F (C's sibling), 'k' destroys E.
    const char* cases[] = {
        "ABCabc", "CBAcba", "cAc",   "ecAe",  "eBAe",     "aAeBeCe",  "AAAe",     "rAeDe",   "reRAe",
        "xe",     "exAxe",  "sAe",   "wAce",  "bwcAe",    "wrDerRBe", "ecxcAcxe", "eBbAxae", "wsrDRe",
        "eAAe",   "eAbAe",  "vAvAv", "yAyAe", "vyAAv",    "cvAvBAev", "ebAAbBe",  "vrDvDev", "yAAyCe",
        "fAeAf",  "efAAfe", "rfAf",  "ekAc",  "eAekAAfc", "cekCc",    "fwAfBe",   "erfRAef",
    };
    for (const char* ops : cases) {
        ResetModules();
        Transform* a = GameObject::Create("A")->transform();
        Transform* b = GameObject::Create("B", a)->transform();
        Transform* c = GameObject::Create("C", b)->transform();
        Transform* e = GameObject::Create("E", c)->transform();
        Transform* d = GameObject::Create("D")->transform();
        Transform* f = GameObject::Create("F", b)->transform();
        e->SetLocalPosition({0, 0, 2});
        f->SetLocalPosition({1, 0, 0});
        float step = 1;
        uint64_t seenVersion = e->version();
        bool movedSinceSeen = false;
        for (const char* op = ops; *op; ++op, step += 1) {
            const std::string where = std::string(ops) + " @" + std::to_string(op - ops);
            if (std::strchr("ABCsrRx", *op) || (*op == 'D' && c->parent() == d)) movedSinceSeen = true;
            if (!e && std::strchr("ev", *op)) continue;
            switch (*op) {
                case 'A':
                    a->SetPositionAndRotation({step, 0, 0}, Quaternion::Euler(0, 30 * step, 0));
                    break;
                case 'B':
                    b->SetLocalPosition({0, step, 1});
                    break;
                case 'C':
                    c->SetLocalRotation(Quaternion::Euler(10 * step, 0, 0));
                    break;
                case 'D':
                    d->SetPosition({0, 0, -3 * step});
                    break;
                case 's':
                    b->SetLocalScale({2, 1, 0.5f});
                    break;
                case 'r':
                    c->SetParent(d, true);
                    break;
                case 'R':
                    c->SetParent(b, false);
                    break;
                case 'w':
                    c->Watch(Transform::Watcher::Render);
                    break;
                case 'x':
                    for (Transform* root : {a, d}) root->SetPosition(root->position() + Vector3(-100, 0, 50));
                    break;
                case 'a':
                    ExpectFresh(a, where);
                    break;
                case 'b':
                    ExpectFresh(b, where);
                    break;
                case 'c':
                    ExpectFresh(c, where);
                    break;
                case 'e':
                    ExpectFresh(e, where);
                    break;
                case 'v':
                    if (movedSinceSeen) {
                        EXPECT_GT(e->version(), seenVersion) << where;
                    } else {
                        EXPECT_EQ(e->version(), seenVersion) << where;
                    }
                    seenVersion = e->version();
                    movedSinceSeen = false;
                    break;
                case 'y':
                    (void)c->version();
                    break;
                case 'f':
                    ExpectFresh(f, where);
                    break;
                case 'k':
                    Object::DestroyImmediate(e->gameObject());
                    e = nullptr;
                    break;
                default:
                    FAIL() << "unknown op " << *op;
            }
            if (HasFatalFailure()) return;
        }
        for (Transform* t : {a, b, c, e, d, f})
            if (t) ExpectFresh(t, std::string(ops) + " at the end");
    }
}

// A moved parent reaches every watched transform below it, also through parts nobody read since
// their last move, and a watcher that leaves hears no more.
TEST_F(CoreTest, MovesReachWatchedTransformsBelowUnreadParts) {
    constexpr auto kRender = Transform::Watcher::Render;
    Transform* body = GameObject::Create("Body")->transform();
    Transform* mount = GameObject::Create("Mount", body)->transform();  // never read
    Transform* lamp = GameObject::Create("Lamp", mount)->transform();
    Transform* bare = GameObject::Create("Bare", mount)->transform();
    lamp->Watch(kRender);
    std::vector<Transform*> taken;
    Transform::TakeChanged(kRender, taken);
    for (int move = 0; move < 3; ++move) {
        body->SetPosition({float(move + 1), 0, 0});
        (void)lamp->position();  // cleans the chain above the lamp, not the bare part
        Transform::TakeChanged(kRender, taken);
        ASSERT_EQ(taken, std::vector<Transform*>{lamp}) << "move " << move;
        EXPECT_TRUE(lamp->movedOnly(kRender));
    }
    // The lamp moves under a new parent, and reaches its new chain's watch.
    Transform* other = GameObject::Create("Other")->transform();
    lamp->SetParent(other);
    Transform::TakeChanged(kRender, taken);
    body->SetPosition({9, 0, 0});
    Transform::TakeChanged(kRender, taken);
    EXPECT_TRUE(taken.empty()) << "the old parent no longer leads to the lamp";
    other->SetPosition({0, 5, 0});
    Transform::TakeChanged(kRender, taken);
    EXPECT_EQ(taken, std::vector<Transform*>{lamp});
    lamp->Unwatch(kRender);
    other->SetPosition({0, 6, 0});
    Transform::TakeChanged(kRender, taken);
    EXPECT_TRUE(taken.empty());
    ExpectNear(bare->position(), {9, 0, 0});
    ExpectNear(lamp->position(), {3, 6, 0});  // it kept its world place at the reparent
}

// Caches compare versions: a child's lead over its parent holds while only the parent moves, and a
// version never comes back to a value seen before, also after a move under a parent that changed
// less often.
TEST_F(CoreTest, VersionsGrowAndKeepTheirLeadOverTheParent) {
    Transform* busy = GameObject::Create("Busy")->transform();
    Transform* quiet = GameObject::Create("Quiet")->transform();
    Transform* part = GameObject::Create("Part", busy)->transform();
    for (int i = 0; i < 20; ++i) busy->SetPosition({float(i), 0, 0});
    const uint64_t lead = part->version() - busy->version();
    busy->SetPosition({0, 1, 0});
    EXPECT_EQ(part->version() - busy->version(), lead);
    part->SetHasChanged(false);
    busy->SetPosition({0, 2, 0});
    EXPECT_TRUE(part->hasChanged()) << "a parent's move changes the child";
    std::vector<uint64_t> seen{part->version()};
    part->SetParent(quiet);
    for (uint64_t v : seen) EXPECT_GT(part->version(), v);
    seen.push_back(part->version());
    part->SetParent(busy, false);
    for (uint64_t v : seen) EXPECT_GT(part->version(), v);

    // Sums kept down a chain follow a move at its top, whichever links were asked in between.
    Transform* leaf = GameObject::Create("Leaf", part)->transform();
    for (int step = 0; step < 4; ++step) {
        const uint64_t leafBefore = leaf->version(), partBefore = part->version();
        busy->SetPosition({0, float(step), 5});
        if (step % 2) EXPECT_GT(part->version(), partBefore) << step;
        EXPECT_GT(leaf->version(), leafBefore) << step;
        EXPECT_GT(part->version(), partBefore) << step;
    }
}

// A write of the pose a transform already has is no move: no version, no watcher's list, and the
// children stay as they were read; the least change is one.
TEST_F(CoreTest, WritingTheStoredPoseMarksNothing) {
    constexpr auto kRender = Transform::Watcher::Render;
    Transform* body = GameObject::Create("Body")->transform();
    Transform* needle = GameObject::Create("Needle", body)->transform();
    Transform* tip = GameObject::Create("Tip", needle)->transform();
    body->SetPositionAndRotation({3, 1, -2}, Quaternion::Euler(0, 40, 0));
    needle->SetLocalPositionAndRotation({0.5f, 0.2f, 0}, Quaternion::Euler(0, 0, 35));
    needle->SetLocalScale({1, 2, 1});
    tip->SetLocalPosition({0, 0.1f, 0});
    needle->Watch(kRender);
    struct Write {
        const char* what;
        std::function<void(float)> op;  // writes the stored pose, nudged by the argument
    };
    const Vector3 local = needle->localPosition();
    const Quaternion turn = needle->localRotation();
    const Vector3 scale = needle->localScale();
    const std::vector<Write> writes = {
        {"SetLocalPosition", [&](float d) { needle->SetLocalPosition(local + Vector3(d, 0, 0)); }},
        {"SetLocalRotation",
         [&](float d) { needle->SetLocalRotation(Quaternion(turn.x, turn.y, turn.z + d, turn.w)); }},
        {"SetLocalPositionAndRotation",
         [&](float d) {
             needle->SetLocalPositionAndRotation(local, Quaternion(turn.x + d, turn.y, turn.z, turn.w));
         }},
        {"SetLocalScale", [&](float d) { needle->SetLocalScale(scale + Vector3(0, d, 0)); }},
        {"Rotate by nothing", [&](float d) { needle->Rotate(Vector3(0, 0, 1), d * 1e4f); }},
    };
    for (const Write& w : writes) {
        std::vector<Transform*> taken;
        (void)tip->position();
        Transform::TakeChanged(kRender, taken);
        const uint64_t before = tip->version();
        const Vector3 tipAt = tip->position();
        w.op(0);
        EXPECT_EQ(tip->version(), before) << w.what;
        EXPECT_EQ(needle->localPosition().x, local.x) << w.what;
        Transform::TakeChanged(kRender, taken);
        EXPECT_TRUE(taken.empty()) << w.what;
        w.op(1e-3f);
        Transform::TakeChanged(kRender, taken);
        EXPECT_EQ(taken, std::vector<Transform*>{needle}) << w.what << ", nudged";
        EXPECT_GT(tip->version(), before) << w.what << ", nudged";
        EXPECT_GT(Vector3::Distance(tip->position(), tipAt), 1e-6f) << w.what << ", nudged";
        ExpectFresh(tip, w.what);
        // Back to the pose the next write starts from.
        needle->SetLocalPositionAndRotation(local, turn);
        needle->SetLocalScale(scale);
    }
    // A world write that lands on the stored local pose is no move either.
    const uint64_t before = tip->version();
    needle->SetPositionAndRotation(needle->position(), needle->rotation());
    needle->SetPosition(needle->position());
    body->SetPositionAndRotation(body->position(), body->rotation());
    EXPECT_EQ(tip->version(), before);
}
