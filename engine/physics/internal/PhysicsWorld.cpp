/*
 * Keeps one Bullet world per scene in step with the engine's transforms and components. Changes to
 * colliders, bodies and joints are mostly queued, then built by Flush in a fixed order:
 * attachments, compounds, static objects, joints. A step flushes, copies moved transforms in,
 * flushes again, runs vehicles and the solver, writes poses out and ends with the contact and
 * joint callbacks. Transform version numbers tell the game's moves from the world's own writes. A
 * body's Bullet frame sits at its centre of mass, so poses pass through comFrame on the way in and
 * out. A world deletes itself once it is empty and not busy.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneMoves.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/DebugDrawer.h"
#include "engine/physics/internal/MassProperties.h"
#include "engine/physics/internal/PhysicsData.h"
#include "engine/physics/internal/PhysicsSettings.h"

namespace engine::physics_detail {

namespace {

// Both lists hold the same worlds: owned controls their lifetime, live is what loops and lookups
// walk. A world leaves live before its owner releases it.
struct WorldList {
    std::vector<std::unique_ptr<PhysicsWorld>> owned;
    std::vector<PhysicsWorld*> live;
};

// Of a body's half-size, how far its broadphase box reaches ahead of where it moves.
constexpr float kBoxLead = 0.25f;

WorldList& Worlds() {
    static WorldList list;
    return list;
}

// Both sides must accept the other's layers. The null test on a.body matters because two static
// objects both have a null body and would otherwise count as parts of the same one.
bool PairAllowed(const ObjectHandle& a, const ObjectHandle& b) {
    if (a.body && a.body == b.body) return false;
    if (!(a.layerBits & b.collidesWith) || !(b.layerBits & a.collidesWith)) return false;
    // Triggers need a body on one side; solid contacts need one side the solver moves.
    if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
    // A kinematic body against static ground, or against another kinematic body, makes no solid
    // pair.
    return a.dynamic || b.dynamic;
}

class OverlapFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* h0 = o0 ? static_cast<const ObjectHandle*>(o0->getUserPointer()) : nullptr;
        auto* h1 = o1 ? static_cast<const ObjectHandle*>(o1->getUserPointer()) : nullptr;
        // Objects without a handle fall back to Bullet's own group and mask test; once both have
        // handles, the groups given to addCollisionObject no longer decide.
        if (!h0 || !h1) {
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        }
        return PairAllowed(*h0, *h1);
    }
};

// Children of a compound carry their own layers: the broadphase only knows the union.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    // RebuildShape puts the collider in the shape's user pointer. A shape without one cannot be
    // judged by layer, so the pair is let through.
    if (!c0 || !c1) return true;
    return Settings().LayersCollide(c0->data().layer, c1->data().layer);
}

// The shape is asked first because a compound child's object carries a body handle, which names no
// collider. While Bullet tests a mesh it wraps single triangles in temporary shapes, so a static
// mesh is found through its object's handle instead. A null result makes CombineMaterials use the
// default material.
const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
    if (auto* c = static_cast<const Collider*>(w->getCollisionShape()->getUserPointer())) return c;
    auto* h = static_cast<const ObjectHandle*>(w->getCollisionObject()->getUserPointer());
    return h && h->kind == ObjectHandle::kCollider ? h->collider : nullptr;
}

// getVelocityInLocalPoint wants an offset from the centre of mass in world axes, not a world
// point. Plain collision objects are not rigid bodies and count as standing still.
btVector3 PointVelocity(const btCollisionObject* object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(object);
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// Surfaces that meet at rest hold with static friction, sliding ones with dynamic friction: Bullet
// keeps one coefficient per contact point, and sliding replaces the points as it goes.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    constexpr float kRestingSpeed = 0.1f;  // m/s along the surfaces
    const Collider* c0 = ColliderOfWrapper(w0);
    const Collider* c1 = ColliderOfWrapper(w1);
    const PhysicMaterial& m0 = c0 ? c0->effectiveMaterial() : PhysicMaterial::Default();
    const PhysicMaterial& m1 = c1 ? c1->effectiveMaterial() : PhysicMaterial::Default();
    btVector3 slide = PointVelocity(w0->getCollisionObject(), cp.getPositionWorldOnA()) -
                      PointVelocity(w1->getCollisionObject(), cp.getPositionWorldOnB());
    // Only the motion along the surface counts: a box falling straight down at 5 m/s leaves a
    // slide of 0 and lands with static friction.
    slide -= cp.m_normalWorldOnB * slide.dot(cp.m_normalWorldOnB);
    const bool resting = slide.length2() < kRestingSpeed * kRestingSpeed;
    cp.m_combinedFriction =
        PhysicMaterial::Combine(resting ? m0.staticFriction() : m0.dynamicFriction(), m0.frictionCombine(),
                                resting ? m1.staticFriction() : m1.dynamicFriction(), m1.frictionCombine());
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(m0.bounciness(), m0.bounceCombine(), m1.bounciness(), m1.bounceCombine());
    return true;
}

// These hooks are Bullet globals shared by all worlds, so one installation is enough. Bullet calls
// the contact hook only when one of the two objects has CF_CUSTOM_MATERIAL_CALLBACK, which is why
// both CreateOwnObject and AddBody set that flag.
void InstallGlobalCallbacks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    gContactAddedCallback = &CombineMaterials;
}

// Bullet's pose source for kinematic bodies: where the game wants the body at the end of the step.
class TargetMotionState : public btMotionState {
  public:
    // Refers to the BodyData that owns it, so that data must stay at the same address while the
    // body exists. The setter is empty because poses reach the transforms through SyncBodiesOut.
    explicit TargetMotionState(BodyData& data) : data_(data) {}
    void getWorldTransform(btTransform& t) const override { t = data_.kinematicTarget; }
    void setWorldTransform(const btTransform&) override {}

  private:
    BodyData& data_;
};

// The nearest body wins, starting on the collider's own object: with bodies on both a car and its
// door, a collider under the door gets the door's. Bodies awaiting destruction or registered in
// another world are passed over, and the search goes on upwards.
Rigidbody* FindBody(const Collider* c, const PhysicsWorld* world, const Rigidbody* exclude) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb != exclude && !rb->isPendingDestroy() && rb->data().world == world) return rb;
        }
    }
    return nullptr;
}

int BodyDepth(const Rigidbody* rb) {
    int depth = 0;
    for (Transform* t = rb->transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Rigidbody>()) ++depth;
    }
    return depth;
}

// Exact comparison without tolerance, so that even the slightest motion is still written out by
// SyncBodiesOut. A NaN never compares equal.
bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameBits(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Tolerant on purpose: recomputing a relative pose from world poses brings rounding noise, which
// should not cost a compound rebuild.
bool SameTransform(const btTransform& a, const btTransform& b) {
    const float kTol = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kTol * kTol) return false;
    for (int r = 0; r < 3; ++r) {
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > kTol * kTol) return false;
    }
    return true;
}

bool IsFiniteTransform(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

// Bullet damps v by (1 - d)^dt; a drag means v *= 1 - drag·dt per step.
float BulletDamping(float drag, float dt) {
    // With drag 1 and dt 0.02 a step keeps 0.98 of the speed; the result is 1 - 0.98^50, about
    // 0.636, and Bullet's (1 - 0.636)^0.02 gives 0.98 back. When drag times dt reaches 1 nothing
    // is kept, and the early return avoids a power of a negative number.
    if (drag <= 0 || dt <= 0) return 0;
    const float keep = 1.0f - drag * dt;
    if (keep <= 0) return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / dt);
}

template <typename T>
void EraseValue(std::vector<T*>& v, const T* value) {
    std::erase(v, value);
}

// The short-lived lists (made since the last step, waiting for the next flush) keep their order,
// which is the order the physics meets the objects in: one that leaves leaves a gap, skipped, and
// the gaps go when the list is emptied at the step or the flush.
void ListInOrder(std::vector<Collider*>& list, int ColliderData::*place, Collider* c) {
    c->data().*place = int(list.size());
    list.push_back(c);
}

void UnlistInOrder(std::vector<Collider*>& list, int ColliderData::*place, Collider* c) {
    // The slot is blanked only if it still holds this collider, so a stale index cannot knock out
    // another entry. Readers of these lists must expect null.
    int& at = c->data().*place;
    if (at >= 0 && at < int(list.size()) && list[at] == c) list[at] = nullptr;
    at = -1;
}

void ClearListed(std::vector<Collider*>& list, int ColliderData::*place) {
    for (Collider* c : list)
        if (c) c->data().*place = -1;
    list.clear();
}

// The world's long lists of colliders keep each one's place, so leaving one costs the same however
// many a map holds (a large map's parts go and come as the player drives).
void ListCollider(std::vector<Collider*>& list, int ColliderData::*place, Collider* c) {
    c->data().*place = int(list.size());
    list.push_back(c);
}

void UnlistCollider(std::vector<Collider*>& list, int ColliderData::*place, Collider* c) {
    int& at = c->data().*place;
    if (at == -1) return;  // not in the list
    if (at < 0 || at >= int(list.size()) || list[at] != c) {
        std::erase(list, c);
    } else {
        // The last entry fills the hole: removing B from A B C D leaves A D C. If c is itself the
        // last one, its place is rewritten here, so the reset to -1 has to come after this.
        Collider* last = list.back();
        list[at] = last;
        last->data().*place = at;
        list.pop_back();
    }
    at = -1;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene) : scene_(scene) {
    InstallGlobalCallbacks();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // A moving body's box is kept a little long in the way it goes: a car then leaves its box every
    // few steps instead of every step, and each leaving searches the map's thousand statics.
    static_cast<btDbvtBroadphase*>(broadphase_.get())->setVelocityPrediction(kBoxLead);
    filter_ = std::make_unique<OverlapFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    // Bullet then refreshes the boxes of active objects only. Code that moves a static object or a
    // sleeping body has to call updateSingleAabb itself, or the broadphase keeps the old box.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(Settings().gravity));
    // A copy to compare against in Step, which is how a changed gravity setting is noticed.
    gravity_ = ToBt(Settings().gravity);
    world_->setDebugDrawer(&DebugDrawer::Instance());
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive their world only when the process shuts down: detach them cleanly, without
    // this world deleting itself again.
    ++busy_;
    // The loops run over copies because each removal erases from the member list. Joints go first,
    // while the bodies their constraints point at still exist.
    for (Joint* j : std::vector<Joint*>(joints_)) RemoveJoint(j);
    for (Collider* c : std::vector<Collider*>(colliders_)) RemoveCollider(c);
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies_)) RemoveBody(rb);
}

// Creates the world on first request. The reference is good only while the world has members or is
// busy, because removing the last component deletes it.
PhysicsWorld& PhysicsWorld::For(Scene* scene) {
    WorldList& list = Worlds();
    for (PhysicsWorld* w : list.live) {
        if (w->scene_ == scene) return *w;
    }
    list.owned.push_back(std::make_unique<PhysicsWorld>(scene));
    list.live.push_back(list.owned.back().get());
    return *list.live.back();
}

const std::vector<PhysicsWorld*>& PhysicsWorld::worlds() {
    return Worlds().live;
}

// Deletes this object when nothing is registered, so callers have it as their last act and touch
// no member afterwards. A busy_ above zero holds it off during a step, a migration or the
// destructor.
void PhysicsWorld::DeleteIfEmpty() {
    if (busy_ > 0 || !colliders_.empty() || !bodies_.empty() || !joints_.empty()) return;
    WorldList& list = Worlds();
    std::erase(list.live, this);
    // Last statement: this object is gone afterwards.
    std::erase_if(list.owned, [this](const std::unique_ptr<PhysicsWorld>& w) { return w.get() == this; });
}

void PhysicsWorld::StepAll() {
    const float dt = Time::fixedDeltaTime();
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0)) return;
    DebugDrawer::Instance().BeginStep();
    // Callbacks may add or delete worlds: step the ones alive at the start that are still alive.
    static std::vector<PhysicsWorld*> worlds;
    worlds = Worlds().live;
    for (PhysicsWorld* w : worlds) {
        // Only the pointer value is compared, so a world deleted by an earlier one's callbacks is
        // skipped without being read.
        if (std::find(Worlds().live.begin(), Worlds().live.end(), w) == Worlds().live.end()) continue;
        w->Step(dt);
    }
}

// Flushing and syncing call no component back and delete no world, so the live list is walked as
// it is (every query flushes: a copy of the list would cost each one an allocation).
void PhysicsWorld::FlushAll() {
    const std::vector<PhysicsWorld*>& worlds = Worlds().live;
    for (size_t i = 0; i < worlds.size(); ++i) {
        // The flush has to come first: it creates the waiting static objects and puts them on the
        // recent list, which the next call then brings up to date. Older statics that moved are
        // left for SyncTransforms or the next step.
        worlds[i]->Flush();
        worlds[i]->SyncStaticsAndTriggers(true);
    }
}

void PhysicsWorld::SyncAll() {
    const std::vector<PhysicsWorld*>& worlds = Worlds().live;
    for (size_t i = 0; i < worlds.size(); ++i) worlds[i]->SyncTransforms();
}

void PhysicsWorld::FilterSettingsChanged() {
    for (PhysicsWorld* w : Worlds().live) {
        // Statics still waiting for their object need no visit, since CreateOwnObject reads the
        // settings when it makes them.
        for (Collider* c : w->statics_) w->UpdateFilter(c);
        for (Rigidbody* rb : w->bodies_) w->UpdateBodyFilter(rb);
    }
}

// ---- poses -------------------------------------------------------------------------------------

btTransform PhysicsWorld::TransformPose(const Transform* t) {
    return ToBt(t->position(), t->rotation());
}

btTransform PhysicsWorld::ShapeWorldTransform(const Collider* c) {
    const Transform* t = c->transform();
    // A Bullet transform carries no scale. TransformPoint applies it to the centre offset here,
    // and RebuildShape bakes it into the shape itself.
    return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(c->shapeCenter())));
}

btTransform PhysicsWorld::RootWorldTransform(const Rigidbody* rb) {
    const BodyData& d = rb->data();
    if (!d.body) return TransformPose(rb->transform());
    // Undoes the centre of mass offset: with an unrotated body and its centre 0.5 above the root,
    // a Bullet pose at height 2.5 gives a root at 2.
    return d.body->getWorldTransform() * d.comFrame.inverse();
}

// ---- colliders ---------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    ColliderData& d = c->data();
    d.world = this;
    d.attached = nullptr;
    d.inCompound = false;
    d.needsRebind = false;
    d.layer = c->gameObject()->layer();
    d.seenVersion = ~0ull;
    ListCollider(colliders_, &ColliderData::listIndex, c);
    Attach(c, FindBody(c, this, nullptr));
}

// Detach runs before the shape is released because the compound or the collision object still
// points at it. The world may be gone after the last line.
void PhysicsWorld::RemoveCollider(Collider* c) {
    ColliderData& d = c->data();
    if (d.world != this) return;
    Detach(c);
    UnlistCollider(colliders_, &ColliderData::listIndex, c);
    UnlistInOrder(recent_, &ColliderData::recentIndex, c);
    EraseValue(pendingRebind_, c);
    d.world = nullptr;
    d.shape.reset();
    DeleteIfEmpty();
}

void PhysicsWorld::RequestRebind(Collider* c) {
    ColliderData& d = c->data();
    if (d.world != this || d.needsRebind) return;
    // The flag keeps a collider from being queued twice. Removal clears the queue entry, and
    // AddCollider resets the flag on the next registration.
    d.needsRebind = true;
    pendingRebind_.push_back(c);
}

void PhysicsWorld::Rebind(Collider* c) {
    ColliderData& d = c->data();
    d.needsRebind = false;
    Rigidbody* rb = FindBody(c, this, nullptr);
    const bool isWheel = dynamic_cast<WheelCollider*>(c) != nullptr;
    const bool wantsCompound = rb && !c->isTrigger() && !isWheel;
    // Settled means the collider really has a place. After RemoveBody an orphan with no body above
    // it has a null attachment and wants no compound, just as before, but it has no object either;
    // without this test it would be taken as unchanged and never become static.
    const bool settled = isWheel || d.inCompound || d.object;
    if (rb == d.attached && wantsCompound == d.inCompound && settled) return;
    Detach(c);
    Attach(c, rb);
}

// Puts a collider in one of four places: a wheel on its body's list, a solid collider in the
// body's compound, a static one in the queue for the next flush, or a body's trigger in an object
// of its own. The collider must be detached first, as nothing here removes an older place.
void PhysicsWorld::Attach(Collider* c, Rigidbody* rb) {
    ColliderData& d = c->data();
    d.attached = rb;
    if (auto* wc = dynamic_cast<WheelCollider*>(c)) {
        WheelData& w = wc->wheel();
        w.body = rb;
        w.grounded = false;
        if (!rb) {
            if (!w.loggedNoBody) {
                Log::Errorf(
                    "[WheelCollider] '{}' has no Rigidbody on it or above it: the wheel does nothing.",
                    c->name());
                w.loggedNoBody = true;
            }
            return;
        }
        BodyData& b = rb->data();
        b.wheels.push_back(wc);
        // Settings made on the wheel before it had a body are handed over now; when several wheels
        // bring some, the last attached wins.
        if (w.substeps.set) b.substeps = w.substeps;
        // Vehicles run their own sleep rule (the kinematic switch); Bullet's would ignore drive torque.
        if (b.body && !rb->isKinematic()) b.body->setActivationState(DISABLE_DEACTIVATION);
        return;
    }
    if (rb && !c->isTrigger()) {
        BodyData& b = rb->data();
        b.children.push_back(c);
        d.inCompound = true;
        // Only marks the body, so adding ten colliders before a flush costs one compound rebuild.
        BodyChanged(rb);
        return;
    }
    if (!rb) {
        if (!d.pendingObject) {
            d.pendingObject = true;
            ListInOrder(pendingStatics_, &ColliderData::pendingIndex, c);
        }
        return;
    }
    CreateOwnObject(c);
    rb->data().triggers.push_back(c);
}

// The reverse of Attach, working from the recorded state and not from what the collider now wants.
// This lets ColliderChanged call it after the trigger flag has already flipped.
void PhysicsWorld::Detach(Collider* c) {
    ColliderData& d = c->data();
    Rigidbody* rb = d.attached;
    if (auto* wc = dynamic_cast<WheelCollider*>(c)) {
        if (rb) EraseValue(rb->data().wheels, wc);
        wc->wheel().body = nullptr;
        wc->wheel().grounded = false;
    } else if (d.inCompound && rb) {
        EraseValue(rb->data().children, c);
        d.inCompound = false;
        d.childIndex = -1;
        // The compound still points at this shape: rebuild it now, before the shape can go.
        RebuildCompound(rb);
    } else {
        if (rb) EraseValue(rb->data().triggers, c);
        DestroyOwnObject(c);
    }
    d.attached = nullptr;
}

void PhysicsWorld::RebuildShape(Collider* c) {
    ColliderData& d = c->data();
    const Vector3 ls = c->transform()->lossyScale();
    // Shapes are built from positive sizes, while builtScale keeps the signed scale so that later
    // comparisons with lossyScale match exactly.
    const Vector3 scale(std::fabs(ls.x), std::fabs(ls.y), std::fabs(ls.z));
    std::unique_ptr<btCollisionShape> shape = c->BuildShape(scale);
    if (shape) shape->setUserPointer(c);
    d.builtScale = ls;
    d.shapeDirty = false;
    if (d.object) {
        if (shape) {
            d.object->setCollisionShape(shape.get());
            world_->updateSingleAabb(d.object.get());
            // Cached algorithms still refer to the old shape.
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(d.object->getBroadphaseHandle(),
                                                                        dispatcher_.get());
        } else {
            // A collider that can no longer produce a shape loses its object, so callers must test
            // d.object again after this method.
            DestroyOwnObject(c);
        }
    }
    // The old shape is released only here, after the object has been pointed at the new one and
    // the cached pairs were dropped.
    d.shape = std::move(shape);
}

void PhysicsWorld::CreateOwnObject(Collider* c) {
    ColliderData& d = c->data();
    RebuildShape(c);
    // Without a usable shape there is no object; ColliderChanged tries again when the collider's
    // settings change.
    if (!d.shape) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(d.shape.get());
    object->setWorldTransform(ShapeWorldTransform(c));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body is kinematic because its transform is moved from outside the solver.
    flags |= d.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // Static objects never wake anything by themselves; triggers on bodies keep checking.
    object->forceActivationState(d.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    d.handle = ObjectHandle{};
    d.handle.kind = ObjectHandle::kCollider;
    d.handle.collider = c;
    d.handle.trigger = c->isTrigger();
    d.handle.body = d.attached;
    d.layer = c->gameObject()->layer();  // it may have changed while the object was pending
    d.handle.layerBits = LayerMask::Bit(d.layer);
    d.handle.collidesWith = Settings().CollidesWith(d.layer);
    // Must be set before the object is added: adding it to the broadphase can already run
    // OverlapFilter, which reads the handle. Bullet keeps this address, so the ColliderData must
    // not move while the object exists.
    object->setUserPointer(&d.handle);
    world_->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    d.object = std::move(object);
    // The pose was just read, so SyncStatic has nothing to do until the transform changes again.
    d.seenVersion = c->transform()->version();
    // Only colliders with an object of their own follow their transform through the changed list;
    // a body's compound and wheels are read from the body each step.
    c->transform()->Watch(Transform::Watcher::Physics);
    ListCollider(statics_, &ColliderData::staticIndex, c);
    ListInOrder(recent_, &ColliderData::recentIndex, c);
}

void PhysicsWorld::DestroyOwnObject(Collider* c) {
    ColliderData& d = c->data();
    // Handles a collider that is still waiting too: dropping it from the queue is all the undoing
    // it needs.
    if (d.pendingObject) {
        d.pendingObject = false;
        UnlistInOrder(pendingStatics_, &ColliderData::pendingIndex, c);
    }
    if (!d.object) return;
    world_->removeCollisionObject(d.object.get());
    d.object.reset();
    UnlistCollider(statics_, &ColliderData::staticIndex, c);
    UnlistInOrder(recent_, &ColliderData::recentIndex, c);
    constexpr uint8_t kBit = 1u << static_cast<int>(Transform::Watcher::Physics);
    // Colliders on the same GameObject share one transform watch, so it ends only when none of the
    // others still has an object. The cast relies on the Physics watcher bit being set on
    // colliders alone.
    for (const auto& comp : c->gameObject()->components()) {
        if (comp.get() != c && (comp->watcherBits() & kBit) &&
            static_cast<Collider*>(comp.get())->data().object)
            return;
    }
    c->transform()->Unwatch(Transform::Watcher::Physics);
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    ColliderData& d = c->data();
    if (d.world != this) return;
    d.shapeDirty = true;
    const bool wantsCompound = d.attached && !c->isTrigger() && !dynamic_cast<WheelCollider*>(c);
    // A change between solid and trigger moves the collider to another kind of place, or needs
    // other collision flags, so it is taken out and attached afresh instead of being patched.
    if (wantsCompound != d.inCompound || (d.handle.trigger != c->isTrigger() && d.object)) {
        Detach(c);
        Attach(c, FindBody(c, this, nullptr));
        return;
    }
    if (d.pendingObject) return;  // made in its final shape at the next flush
    if (d.inCompound) {
        BodyChanged(d.attached);
    } else if (d.object) {
        // The rebuild may remove the object when no shape comes back, hence the repeated tests
        // below.
        RebuildShape(c);
        if (d.object) d.object->setWorldTransform(ShapeWorldTransform(c));
        if (d.object) world_->updateSingleAabb(d.object.get());
    } else if (!dynamic_cast<WheelCollider*>(c)) {
        CreateOwnObject(c);  // it had no usable shape before
        if (d.attached && d.object) d.attached->data().triggers.push_back(c);
    }
}

void PhysicsWorld::UpdateFilter(Collider* c) {
    ColliderData& d = c->data();
    if (!d.object) return;
    ObjectHandle h = d.handle;
    h.layerBits = LayerMask::Bit(d.layer);
    h.collidesWith = Settings().CollidesWith(d.layer);
    h.trigger = c->isTrigger();
    h.body = d.attached;
    // Stopping when nothing changed matters, because the refresh below recreates the broadphase
    // proxy and drops its existing pairs.
    if (h.layerBits == d.handle.layerBits && h.collidesWith == d.handle.collidesWith &&
        h.trigger == d.handle.trigger && h.body == d.handle.body) {
        return;
    }
    d.handle = h;
    // Bullet asks the overlap filter only when a pair forms, so the proxy is made anew for the new
    // handle to be applied.
    world_->refreshBroadphaseProxy(d.object.get());
}

// ---- bodies ------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody* rb) {
    BodyData& d = rb->data();
    d.world = this;
    d.depth = BodyDepth(rb);
    d.compound = std::make_unique<btCompoundShape>();
    d.comFrame.setIdentity();
    // Set before the body is constructed, because btRigidBody reads its first pose from the motion
    // state, which returns this target.
    d.kinematicTarget = TransformPose(rb->transform());
    d.motion = std::make_unique<TargetMotionState>(d);
    // Zero mass is Bullet's way to say the solver must not move the body. The unit inertia only
    // serves until RebuildCompound below computes the real one.
    btRigidBody::btRigidBodyConstructionInfo info(rb->isKinematic() ? 0.0f : rb->mass(), d.motion.get(),
                                                  d.compound.get(), btVector3(1, 1, 1));
    d.body = std::make_unique<btRigidBody>(info);
    d.body->setWorldTransform(d.kinematicTarget);
    d.body->setInterpolationWorldTransform(d.kinematicTarget);
    // Without this flag Bullet overwrites the body's gravity with the world's on adding it,
    // undoing ApplyGravity for bodies that do not use gravity.
    d.body->setFlags(d.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    d.handle = ObjectHandle{};
    d.handle.kind = ObjectHandle::kBody;
    d.handle.body = rb;
    d.handle.dynamic = !rb->isKinematic();
    d.body->setUserPointer(&d.handle);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb->isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    d.body->setCollisionFlags(flags);
    if (rb->isKinematic()) d.body->setActivationState(DISABLE_DEACTIVATION);
    d.seenVersion = rb->transform()->version();
    // Keep bodies sorted by depth so poses are written parents first.
    auto pos = std::upper_bound(bodies_.begin(), bodies_.end(), d.depth,
                                [](int depth, const Rigidbody* b) { return depth < b->data().depth; });
    // Bodies of equal depth keep the order in which they were added.
    bodies_.insert(pos, rb);
    ApplyBodyFlags(rb);
    ApplyGravity(rb);
    AddBodyToBullet(rb);
    // Colliders below that belonged elsewhere now belong to this body.
    for (Collider* c : rb->GetComponentsInChildren<Collider>(true)) {
        if (c->data().world == this) Rebind(c);
    }
    // Called directly, even for a body without colliders, so that its mass and inertia are set
    // before anything uses it.
    RebuildCompound(rb);
    // Joints waiting for a body may connect now.
    for (Joint* j : joints_) JointChanged(j);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (d.world != this) return;
    // A copy, since destroying a constraint erases the joint from this very list. The joint is
    // queued again, so it can connect if a body returns.
    for (Joint* j : std::vector<Joint*>(d.joints)) {
        DestroyJointConstraint(j);
        JointChanged(j);
    }
    // Gathered before anything is cleared: children, triggers and wheels all lose their body and
    // have to look for another one.
    std::vector<Collider*> orphans = d.children;
    orphans.insert(orphans.end(), d.triggers.begin(), d.triggers.end());
    orphans.insert(orphans.end(), d.wheels.begin(), d.wheels.end());
    RemoveBodyFromBullet(rb);
    for (Collider* c : orphans) {
        ColliderData& cd = c->data();
        if (cd.inCompound) {
            // Unlike Detach, this does not rebuild the compound, which is about to be deleted as a
            // whole.
            cd.inCompound = false;
            cd.childIndex = -1;
        } else if (auto* wc = dynamic_cast<WheelCollider*>(c)) {
            wc->wheel().body = nullptr;
        } else {
            DestroyOwnObject(c);
        }
        cd.attached = nullptr;
        // Found again at the next flush: a body above, or static.
        RequestRebind(c);
    }
    d.children.clear();
    d.byChildIndex.clear();
    d.triggers.clear();
    d.wheels.clear();
    // The body goes before the compound and the motion state because it holds raw pointers to
    // both.
    d.body.reset();
    d.compound.reset();
    d.motion.reset();
    EraseValue(bodies_, rb);
    EraseValue(dirtyBodies_, rb);
    d.world = nullptr;
    DeleteIfEmpty();
}

void PhysicsWorld::AddBodyToBullet(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (d.inWorld || !d.body) return;
    world_->addRigidBody(d.body.get());
    d.inWorld = true;
    for (Joint* j : d.joints) {
        JointData& jd = j->data();
        if (!jd.constraint) continue;
        // A constraint may enter Bullet only when both ends are there; whichever body arrives
        // second adds it. A null bodyB means the joint holds to the world, which is always
        // present.
        const bool otherIn = !jd.bodyB || jd.bodyB == rb || jd.bodyB->data().inWorld;
        const bool selfIn = jd.bodyA == rb || jd.bodyA->data().inWorld;
        if (otherIn && selfIn) world_->addConstraint(jd.constraint.get(), !j->enableCollision());
    }
}

void PhysicsWorld::RemoveBodyFromBullet(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (!d.inWorld) return;
    // Constraints leave before the body they refer to. The objects themselves stay in JointData,
    // ready for AddBodyToBullet to put back.
    for (Joint* j : d.joints) {
        if (j->data().constraint) world_->removeConstraint(j->data().constraint.get());
    }
    world_->removeRigidBody(d.body.get());
    d.inWorld = false;
}

void PhysicsWorld::ReaddBody(Rigidbody* rb) {
    RemoveBodyFromBullet(rb);
    AddBodyToBullet(rb);
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
    if (!rb || rb->data().world != this) return;
    BodyData& d = rb->data();
    d.compoundDirty = true;
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), rb) == dirtyBodies_.end())
        dirtyBodies_.push_back(rb);
}

// Rebuilds a body's shape, mass and centre while its root stays where it is in the world. The
// first pass refreshes child shapes and collects mass parts, the second refills the compound
// relative to the new centre of mass; both must leave out the same children, or the mass would not
// match the shape.
void PhysicsWorld::RebuildCompound(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (!d.body) return;
    d.compoundDirty = false;
    EraseValue(dirtyBodies_, rb);
    // Has to be read before comFrame changes below, as the pose is derived from the old frame.
    // Child poses are measured from the transform instead, because that is what the children's
    // transforms hang from.
    const btTransform rootWorld = RootWorldTransform(rb);
    const btTransform rootInv = TransformPose(rb->transform()).inverse();
    std::vector<MassPart> parts;
    parts.reserve(d.children.size());
    for (Collider* c : d.children) {
        ColliderData& cd = c->data();
        const Vector3 ls = c->transform()->lossyScale();
        if (cd.shapeDirty || !cd.shape || !(ls == cd.builtScale)) RebuildShape(c);
        cd.relative = rootInv * ShapeWorldTransform(c);
        cd.seenVersion = c->transform()->version();
        cd.bodyVersionSeen = rb->transform()->version();
        // Stays -1 for a child left out of the compound, which UpdateBodyFilter uses to ignore its
        // layer.
        cd.childIndex = -1;
        if (!cd.shape) continue;
        if (!rb->isKinematic() && !c->allowedOnDynamicBody()) {
            if (!cd.refusedOnBody) {
                Log::Errorf(
                    "[MeshCollider] '{}': a non-convex mesh cannot move with a dynamic body; mark it "
                    "convex or make the body kinematic.",
                    c->name());
                cd.refusedOnBody = true;
            }
            continue;
        }
        parts.push_back({cd.shape.get(), cd.relative});
    }
    // Remembered for the velocity correction once the centre has moved.
    const btVector3 oldOrigin = d.body->getWorldTransform().getOrigin();
    const MassResult mass =
        ComputeMassProperties(parts, rb->mass(), d.customCenterOfMass,
                              ToBt(Vector3::Scale(d.customCenter, rb->transform()->lossyScale())));
    d.comFrame = mass.frame;
    d.principalInertia = mass.inertia;

    // Refill the compound in the new body frame.
    while (d.compound->getNumChildShapes() > 0)
        d.compound->removeChildShapeByIndex(d.compound->getNumChildShapes() - 1);
    const btTransform comInv = d.comFrame.inverse();
    d.byChildIndex.clear();
    for (Collider* c : d.children) {
        ColliderData& cd = c->data();
        if (!cd.shape || (!rb->isKinematic() && !c->allowedOnDynamicBody())) continue;
        // Children are stored relative to the centre of mass frame, so a child at (0, 1, 0) from
        // the root with the centre at (0, 0.4, 0) lands at (0, 0.6, 0) when the axes agree.
        d.compound->addChildShape(comInv * cd.relative, cd.shape.get());
        cd.childIndex = static_cast<int>(d.byChildIndex.size());
        d.byChildIndex.push_back(c);
    }
    d.compound->recalculateLocalAabb();

    // Same root pose, new centre of mass: the new centre moves with the body's spin.
    const btTransform bodyWorld = rootWorld * d.comFrame;
    const btVector3 w = d.body->getAngularVelocity();
    // Bullet's linear velocity is that of the centre of mass. With a spin of 2 rad/s about Y and a
    // centre shifted 1 m along X, the new centre also moves at -2 m/s along Z; without this the
    // root would jerk at each rebuild.
    d.body->setLinearVelocity(d.body->getLinearVelocity() + w.cross(bodyWorld.getOrigin() - oldOrigin));
    d.body->setWorldTransform(bodyWorld);
    d.body->setInterpolationWorldTransform(bodyWorld);
    d.kinematicTarget = bodyWorld;
    d.body->setCollisionShape(d.compound.get());
    if (rb->isKinematic()) {
        d.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        d.body->setMassProps(rb->mass(), d.principalInertia);
    }
    // The world-space inertia depends on both the pose and the moments, so it is refreshed after
    // both are set.
    d.body->updateInertiaTensor();
    UpdateBodyFilter(rb);
    ApplyBodyFlags(rb);
    if (d.inWorld) world_->updateSingleAabb(d.body.get());
    // Joint frames are kept relative to the roots; their Bullet frames follow the new centre.
    for (Joint* j : d.joints) JointChanged(j);
}

void PhysicsWorld::UpdateBodyFilter(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (!d.body) return;
    ObjectHandle h = d.handle;
    h.layerBits = 0;
    h.collidesWith = 0;
    // The handle carries the union over the children in use, so the broadphase may pass pairs that
    // ChildPairAllowed turns down later. A body with no usable child has no layers and meets
    // nothing.
    for (Collider* c : d.children) {
        if (c->data().childIndex < 0) continue;
        h.layerBits |= LayerMask::Bit(c->data().layer);
        h.collidesWith |= Settings().CollidesWith(c->data().layer);
    }
    h.dynamic = !rb->isKinematic();
    if (h.layerBits == d.handle.layerBits && h.collidesWith == d.handle.collidesWith &&
        h.dynamic == d.handle.dynamic) {
        return;
    }
    d.handle = h;
    if (d.inWorld) world_->refreshBroadphaseProxy(d.body.get());
}

void PhysicsWorld::ApplyBodyFlags(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (!d.body) return;
    // Before the first step no step length has been recorded, so the global one is used; Step
    // applies the flags again when its dt differs.
    const float dt = dampingDt_ > 0 ? dampingDt_ : Time::fixedDeltaTime();
    d.body->setDamping(BulletDamping(rb->drag(), dt), BulletDamping(rb->angularDrag(), dt));
    d.body->setSleepingThresholds(rb->sleepThreshold(), rb->sleepThreshold());
    const uint8_t k = rb->constraints();
    d.body->setLinearFactor(
        btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
    d.body->setAngularFactor(
        btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
    // Fast small bodies pass thin walls: sweep them.
    btVector3 mn, mx;
    d.compound->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 half = (mx - mn) * 0.5f;
    const float smallest =
        d.compound->getNumChildShapes() > 0 ? std::min({half.x(), half.y(), half.z()}) : 0.0f;
    const float largest =
        d.compound->getNumChildShapes() > 0 ? std::max({half.x(), half.y(), half.z()}) : 0.0f;
    // Bodies under one metre in their longest direction are swept even in Discrete mode. A box of
    // 0.4 x 0.4 x 0.8 has half sizes 0.2, 0.2 and 0.4: 0.8 is below 1, so it is swept after moving
    // 0.2 in a step, with a sphere of radius 0.16.
    const bool wantsCcd = smallest > 0 && (rb->collisionDetectionMode() != CollisionDetectionMode::Discrete ||
                                           largest * 2.0f < 1.0f);
    // A threshold of zero turns Bullet's continuous detection off.
    d.body->setCcdMotionThreshold(wantsCcd ? smallest : 0.0f);
    d.body->setCcdSweptSphereRadius(wantsCcd ? smallest * 0.8f : 0.0f);
}

void PhysicsWorld::ApplyGravity(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (!d.body) return;
    d.body->setGravity(rb->useGravity() && !rb->isKinematic() ? gravity_ : btVector3(0, 0, 0));
}

void PhysicsWorld::BodyGravityChanged(Rigidbody* rb) {
    if (rb->data().world == this) ApplyGravity(rb);
}

void PhysicsWorld::BodyFlagsChanged(Rigidbody* rb) {
    if (rb->data().world == this) ApplyBodyFlags(rb);
}

void PhysicsWorld::BodyKinematicChanged(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (d.world != this || !d.body) return;
    // The body leaves Bullet while its flags and mass change, because Bullet sorts a body into its
    // lists and filter groups when it is added.
    RemoveBodyFromBullet(rb);
    int flags = d.body->getCollisionFlags();
    if (rb->isKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        d.body->setLinearVelocity(btVector3(0, 0, 0));
        d.body->setAngularVelocity(btVector3(0, 0, 0));
        d.body->setMassProps(0, btVector3(0, 0, 0));
        // The target starts at the current pose; an old one would pull the body away at the next
        // step.
        d.kinematicTarget = d.body->getWorldTransform();
        d.body->setInterpolationWorldTransform(d.kinematicTarget);
        d.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // setMassProps(0) marked the body static while it was kinematic; the flags read above must
        // not bring that mark back, or the body never moves again.
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        d.body->setLinearVelocity(btVector3(0, 0, 0));
        d.body->setAngularVelocity(btVector3(0, 0, 0));
        d.body->setMassProps(rb->mass(), d.principalInertia);
        // Bodies with wheels must not fall asleep by Bullet's rule, the same condition Attach sets
        // up.
        d.body->forceActivationState(d.wheels.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        d.body->setDeactivationTime(0);
    }
    d.body->setCollisionFlags(flags);
    d.body->updateInertiaTensor();
    // Set before the body is added again, since the overlap filter reads it as pairs form.
    d.handle.dynamic = !rb->isKinematic();
    ApplyGravity(rb);
    AddBodyToBullet(rb);
    // A non-convex mesh may belong to a kinematic body only.
    for (Collider* c : d.children) {
        if (!c->allowedOnDynamicBody()) {
            // One such child is enough: the rebuild goes over all children and takes meshes in or
            // leaves them out for the new mode.
            BodyChanged(rb);
            break;
        }
    }
}

// ---- joints ------------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint* j) {
    j->data().world = this;
    joints_.push_back(j);
    JointChanged(j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    JointData& d = j->data();
    if (d.world != this) return;
    // The joint is also taken off the dirty and broken lists, which hold raw pointers that would
    // dangle otherwise.
    DestroyJointConstraint(j);
    EraseValue(joints_, j);
    EraseValue(dirtyJoints_, j);
    EraseValue(broken_, j);
    d.world = nullptr;
    DeleteIfEmpty();
}

void PhysicsWorld::JointChanged(Joint* j) {
    JointData& d = j->data();
    // A joint that has broken waits for its callback and destruction; queueing it here would build
    // it again first.
    if (d.world != this || d.brokenPending) return;
    d.dirty = true;
    if (std::find(dirtyJoints_.begin(), dirtyJoints_.end(), j) == dirtyJoints_.end())
        dirtyJoints_.push_back(j);
}

// Releases only the Bullet side. The measured frames stay in JointData, so a later BuildJoint
// restores the same joint pose instead of measuring the bodies where they have drifted to.
void PhysicsWorld::DestroyJointConstraint(Joint* j) {
    JointData& d = j->data();
    if (!d.constraint) return;
    world_->removeConstraint(d.constraint.get());
    if (d.bodyA) EraseValue(d.bodyA->data().joints, j);
    if (d.bodyB) EraseValue(d.bodyB->data().joints, j);
    d.constraint.reset();
    d.bodyA = nullptr;
    d.bodyB = nullptr;
}

// ---- flush and sync ----------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // The order of the four stages matters: rebinding marks bodies dirty and queues statics, and
    // joints come last because their frames need the final centre of mass of each body.
    if (!pendingRebind_.empty()) {
        std::vector<Collider*> pending;
        // Swapped out first, so requests made while rebinding go to a fresh list and do not
        // disturb this loop.
        pending.swap(pendingRebind_);
        for (Collider* c : pending) {
            if (c->data().world == this && c->data().needsRebind) Rebind(c);
        }
    }
    while (!dirtyBodies_.empty()) {
        Rigidbody* rb = dirtyBodies_.back();
        RebuildCompound(rb);  // removes rb from the list
    }
    if (!pendingStatics_.empty()) {
        std::vector<Collider*> pending;
        pending.swap(pendingStatics_);
        std::erase(pending, nullptr);
        // The stored places refer to the list that was just swapped out, so they are cleared
        // before any object is made and cannot be taken for places in the new one.
        for (Collider* c : pending) c->data().pendingIndex = -1;
        for (Collider* c : pending) {
            ColliderData& d = c->data();
            if (d.world != this || !d.pendingObject) continue;
            d.pendingObject = false;
            CreateOwnObject(c);
        }
    }
    if (!dirtyJoints_.empty()) {
        std::vector<Joint*> pending;
        pending.swap(dirtyJoints_);
        for (Joint* j : pending) {
            // BuildJoint clears the dirty flag even if it has to wait for a body; AddBody marks
            // the world's joints again when one arrives.
            if (j->data().world == this && j->data().dirty) BuildJoint(j);
        }
    }
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    SyncStaticsAndTriggers(false);
    SyncBodiesIn();
    // Copying the bodies in can mark compounds dirty when a child collider has moved against its
    // body.
    Flush();
}

void PhysicsWorld::SyncStaticsAndTriggers(bool onlyRecent) {
    if (!onlyRecent) {
        SyncChangedStatics();
        return;
    }
    // By index, and SyncStatic accepts the null gaps this list may contain.
    for (size_t i = 0; i < recent_.size(); ++i) SyncStatic(recent_[i]);
}

void PhysicsWorld::SyncChangedStatics() {
    static std::vector<Transform*> changed;
    // The changed transforms come from one list that is not tied to a world, so a call on one
    // world also syncs colliders belonging to others.
    Transform::TakeChanged(Transform::Watcher::Physics, changed);
    constexpr uint8_t kBit = 1u << static_cast<int>(Transform::Watcher::Physics);
    static std::vector<Collider*> statics;
    statics.clear();
    for (Transform* t : changed) {
        GameObject* go = t ? t->gameObject() : nullptr;
        if (!go) continue;
        for (const auto& comp : go->components()) {
            if (!(comp->watcherBits() & kBit)) continue;
            auto* c = static_cast<Collider*>(comp.get());
            if (c->data().world && c->data().object) statics.push_back(c);
        }
    }
    // In each world's own order of statics, as a walk of all of them would: the broadphase tree,
    // and with it the order of contacts and ray hits, depends on the order of box updates.
    std::sort(statics.begin(), statics.end(), [](const Collider* a, const Collider* b) {
        const ColliderData &da = a->data(), &db = b->data();
        if (da.world != db.world) return std::less<PhysicsWorld*>()(da.world, db.world);
        return da.staticIndex < db.staticIndex;
    });
    // Works on neighbours, which is enough because the sort brings a collider gathered twice
    // together.
    statics.erase(std::unique(statics.begin(), statics.end()), statics.end());
    for (Collider* c : statics) c->data().world->SyncStatic(c);
}

void PhysicsWorld::SyncStatic(Collider* c) {
    if (!c) return;  // left since it was listed
    ColliderData& d = c->data();
    if (!d.object) return;
    const int layer = c->gameObject()->layer();
    // Tested ahead of the version so that a change of layer alone still gets through.
    if (layer != d.layer) {
        d.layer = layer;
        UpdateFilter(c);
    }
    const Transform* t = c->transform();
    if (t->version() == d.seenVersion) return;
    // Recorded before the pose is checked, so a pose that is not finite is reported once per
    // change and not at every sync.
    d.seenVersion = t->version();
    if (!(t->lossyScale() == d.builtScale)) {
        RebuildShape(c);
        if (!d.object) return;
    }
    const btTransform pose = ShapeWorldTransform(c);
    if (!IsFiniteTransform(pose)) {
        Log::Errorf("[Collider] '{}' has a pose that is not finite; the collider stays where it was.",
                    c->name());
        return;
    }
    d.object->setWorldTransform(pose);
    if (d.attached) d.object->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(d.object.get());
}

// Brings the game's changes into Bullet before a step: moved transforms first, then requested
// moves, then colliders shifted within their body. A requested move therefore starts from the pose
// the transform has just given.
void PhysicsWorld::SyncBodiesIn() {
    for (Rigidbody* rb : bodies_) {
        BodyData& d = rb->data();
        if (!d.body) continue;
        Transform* t = rb->transform();
        if (t->version() != d.seenVersion) {
            // The game moved the transform: the body follows (speeds are kept).
            const btTransform root = TransformPose(t);
            if (!IsFiniteTransform(root)) {
                Log::Errorf("[Rigidbody] '{}' was given a pose that is not finite; the body keeps its own.",
                            rb->name());
                const btTransform back = RootWorldTransform(rb);
                t->SetPositionAndRotation(FromBt(back.getOrigin()), FromBt(back.getRotation()));
            } else {
                const btTransform bodyWorld = root * d.comFrame;
                d.body->setWorldTransform(bodyWorld);
                d.body->setInterpolationWorldTransform(bodyWorld);
                d.kinematicTarget = bodyWorld;
                d.body->updateInertiaTensor();
                if (!d.forcedSleep) d.body->activate(true);
                if (d.inWorld) world_->updateSingleAabb(d.body.get());
            }
            // Read after the branch above, because restoring a bad transform changes the version
            // as well.
            d.seenVersion = t->version();
        }
        if (d.movePositionPending || d.moveRotationPending) {
            // Starts from the present root pose, so a request for only a position keeps the
            // rotation, and the other way round.
            btTransform root = RootWorldTransform(rb);
            if (d.movePositionPending) root.setOrigin(ToBt(d.movePosition));
            if (d.moveRotationPending) root.setRotation(ToBt(d.moveRotation));
            const btTransform bodyWorld = root * d.comFrame;
            if (rb->isKinematic()) {
                // A kinematic body is not moved here: Bullet fetches the target during the step
                // and works out the speed from the distance, which lets the body push others. A
                // dynamic one is placed at once below.
                d.kinematicTarget = bodyWorld;
                d.hasMoveTarget = true;
            } else {
                d.body->setWorldTransform(bodyWorld);
                d.body->setInterpolationWorldTransform(bodyWorld);
                d.body->updateInertiaTensor();
                d.body->activate(true);
            }
            d.movePositionPending = d.moveRotationPending = false;
        } else if (rb->isKinematic()) {
            // With no request the target is where the body already stands, so it gets no speed
            // from an old one.
            d.kinematicTarget = d.body->getWorldTransform();
        }
        // Colliders moved relative to the body, or their layer changed: rebuild its compound.
        bool rebuild = false;
        bool refilter = false;
        for (Collider* c : d.children) {
            ColliderData& cd = c->data();
            const int layer = c->gameObject()->layer();
            if (layer != cd.layer) {
                cd.layer = layer;
                refilter = true;
            }
            if (c->transform() == t) continue;
            // Moving the body's transform also bumps the versions of its children. If the body
            // goes from 4 to 5 and the child from 10 to 11, both leads are 1 and nothing moved in
            // between; a child at 12 has a move of its own and is measured.
            const uint64_t own = c->transform()->version() - cd.seenVersion;
            const uint64_t body = t->version() - cd.bodyVersionSeen;
            if (own == body) continue;
            const btTransform rel = TransformPose(t).inverse() * ShapeWorldTransform(c);
            cd.seenVersion = c->transform()->version();
            cd.bodyVersionSeen = t->version();
            // Versions can also differ with no real change, so the pose and scale are compared
            // before paying for a rebuild.
            if (!SameTransform(rel, cd.relative) || !(c->transform()->lossyScale() == cd.builtScale))
                rebuild = true;
        }
        if (rebuild) {
            BodyChanged(rb);
        } else if (refilter) {
            UpdateBodyFilter(rb);
        }
        d.preStepVelocity = d.body->getLinearVelocity();
    }
}

void PhysicsWorld::SyncBodiesOut() {
    for (Rigidbody* rb : bodies_) {
        BodyData& d = rb->data();
        if (!d.body || !d.inWorld) continue;
        // Sleeping bodies are not written out. A kinematic one is written only after MovePosition
        // or MoveRotation, since otherwise its transform already leads.
        const bool moves =
            rb->isKinematic() ? d.hasMoveTarget : d.body->getActivationState() != ISLAND_SLEEPING;
        d.hasMoveTarget = false;
        if (!moves) continue;
        const btTransform root = RootWorldTransform(rb);
        const btVector3 v = d.body->getLinearVelocity(), w = d.body->getAngularVelocity();
        if (!IsFiniteTransform(root) || !std::isfinite(v.length2()) || !std::isfinite(w.length2())) {
            // Never hand a broken pose to the game: the body goes back to its last one, stopped.
            Log::Errorf(
                "[Rigidbody] '{}' left the step with a pose or speed that is not finite; it is put back "
                "where it was and stopped.",
                rb->name());
            // The transform has not been written in this step, so it still holds the last good
            // pose.
            const btTransform back = TransformPose(rb->transform()) * d.comFrame;
            d.body->setWorldTransform(back);
            d.body->setInterpolationWorldTransform(back);
            d.body->setLinearVelocity(btVector3(0, 0, 0));
            d.body->setAngularVelocity(btVector3(0, 0, 0));
            d.body->clearForces();
            d.body->updateInertiaTensor();
            world_->updateSingleAabb(d.body.get());
            continue;
        }
        Transform* t = rb->transform();
        const Vector3 p = FromBt(root.getOrigin());
        const Quaternion q = FromBt(root.getRotation());
        // A body at rest leaves its transform, and all that watches it, alone (a root keeps the
        // pose as given, its rotation normalised).
        if (!t->parent() && SameBits(t->localPosition(), p) &&
            SameBits(t->localRotation(), Quaternion::Normalize(q)))
            continue;
        // The list runs parents first, so a child body's world pose is written after its parent
        // has moved and is not dragged along afterwards.
        t->SetPositionAndRotation(p, q);
    }
    // Versions are read after every write: a parent body's move also bumps its children.
    for (Rigidbody* rb : bodies_) {
        BodyData& d = rb->data();
        // Without this, the next SyncBodiesIn would take the poses written above for moves by the
        // game and would wake and place each body again.
        d.seenVersion = rb->transform()->version();
        for (Collider* c : d.children) {
            c->data().seenVersion = c->transform()->version();
            c->data().bodyVersionSeen = d.seenVersion;
        }
    }
}

// Moves transform and body together at once, leaving speeds as they are. The kinematic target is
// moved too, or the next step would sweep a kinematic body back towards its old place.
void PhysicsWorld::PlaceBody(Rigidbody* rb, const Vector3& position, const Quaternion& rotation) {
    BodyData& d = rb->data();
    rb->transform()->SetPositionAndRotation(position, rotation);
    if (!d.body) return;
    const btTransform bodyWorld = ToBt(position, rotation) * d.comFrame;
    d.body->setWorldTransform(bodyWorld);
    d.body->setInterpolationWorldTransform(bodyWorld);
    d.kinematicTarget = bodyWorld;
    d.body->updateInertiaTensor();
    if (d.inWorld) world_->updateSingleAabb(d.body.get());
    // Children moved with the root: their version lead stays equal to the root's.
    d.seenVersion = rb->transform()->version();
}

void PhysicsWorld::ApplyTeleports() {
    // By index: a completion callback may add or remove bodies.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i];
        BodyData& d = rb->data();
        if (!d.teleportPending || !d.body) continue;
        d.teleportPending = false;
        PlaceBody(rb, d.teleportPosition, d.teleportRotation);
        // The callback is taken out and the pending flag cleared before the call, so a teleport
        // requested from inside it is kept.
        std::function<void()> done = std::move(d.teleportDone);
        d.teleportDone = nullptr;
        if (done) SafeInvoke(rb, "teleport callback", done);
    }
}

void PhysicsWorld::MigrateScenes() {
    // Nothing moved to another scene since the last look: no component to walk.
    if (SceneMoves::count() == sceneMovesSeen_) return;
    sceneMovesSeen_ = SceneMoves::count();
    std::vector<Collider*> movedColliders;
    std::vector<Rigidbody*> movedBodies;
    std::vector<Joint*> movedJoints;
    for (Collider* c : colliders_) {
        if (c->gameObject()->scene() != scene_) movedColliders.push_back(c);
    }
    for (Rigidbody* rb : bodies_) {
        if (rb->gameObject()->scene() != scene_) movedBodies.push_back(rb);
    }
    for (Joint* j : joints_) {
        if (j->gameObject()->scene() != scene_) movedJoints.push_back(j);
    }
    if (movedColliders.empty() && movedBodies.empty() && movedJoints.empty()) return;
    // Keeps this world alive if its last component leaves, as the loops below still run in it.
    ++busy_;
    for (Joint* j : movedJoints) RemoveJoint(j);
    for (Collider* c : movedColliders) RemoveCollider(c);
    for (Rigidbody* rb : movedBodies) RemoveBody(rb);
    // Bodies are added to their new worlds before colliders and joints, so that each collider
    // finds its body as it is registered.
    for (Rigidbody* rb : movedBodies) For(rb->gameObject()->scene()).AddBody(rb);
    for (Collider* c : movedColliders) For(c->gameObject()->scene()).AddCollider(c);
    for (Joint* j : movedJoints) For(j->gameObject()->scene()).AddJoint(j);
    --busy_;
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::ReadJointFeedback(float) {
    // The sums are cleared for all bodies first, because several joints may add to the same one.
    for (Rigidbody* rb : bodies_) {
        rb->data().jointForce.setZero();
        rb->data().jointTorque.setZero();
    }
    for (Joint* j : joints_) {
        JointData& d = j->data();
        if (!d.constraint || !d.bodyA) continue;
        const btJointFeedback& fb = d.feedback;
        const BodyData& a = d.bodyA->data();
        const btVector3 anchor = a.body->getWorldTransform() * d.constraint->getFrameOffsetA().getOrigin();
        const btVector3 lever = anchor - a.body->getWorldTransform().getOrigin();
        // Bullet reports the torque about the centre of mass; this shifts it to the anchor. With a
        // force of 10 along Y at an anchor 2 m along X, the force accounts for 20 about Z, so a
        // reported torque of 20 leaves 0 at the joint itself.
        const btVector3 torqueAtAnchor = fb.m_appliedTorqueBodyA - lever.cross(fb.m_appliedForceBodyA);
        d.lastForce = FromBt(fb.m_appliedForceBodyA);
        d.lastTorque = FromBt(torqueAtAnchor);
        d.bodyA->data().jointForce += fb.m_appliedForceBodyA;
        d.bodyA->data().jointTorque += fb.m_appliedTorqueBodyA;
        if (d.bodyB) {
            d.bodyB->data().jointForce += fb.m_appliedForceBodyB;
            d.bodyB->data().jointTorque += fb.m_appliedTorqueBodyB;
        }
        const float force = fb.m_appliedForceBodyA.length();
        const float torque = torqueAtAnchor.length();
        // The comparison is strict, so an infinite limit is never exceeded. The torque tested is
        // the one at the anchor, while the body sums above stay about the centre of mass.
        if (force > j->breakForce() || torque > j->breakTorque()) {
            d.brokenPending = true;
            d.brokenForce = force;
            // Erases the joint from the bodies' lists but not from joints_, so this loop stays
            // valid. The joint itself is destroyed in Step after the callbacks.
            DestroyJointConstraint(j);
            broken_.push_back(j);
        }
    }
}

void PhysicsWorld::Step(float dt) {
    // Callbacks in this step may remove the last component; the raised count puts off the world's
    // deletion until the end.
    ++busy_;
    MigrateScenes();
    const btVector3 g = ToBt(Settings().gravity);
    if (g != gravity_) {
        gravity_ = g;
        world_->setGravity(g);
        for (Rigidbody* rb : bodies_) ApplyGravity(rb);
    }
    // The damping values are computed for one step length, so a new one means computing them
    // again.
    if (dt != dampingDt_) {
        dampingDt_ = dt;
        for (Rigidbody* rb : bodies_) ApplyBodyFlags(rb);
    }
    Flush();
    SyncStaticsAndTriggers(false);
    // From here these objects are followed through the changed transforms, so the recent list
    // starts anew for those made after this point.
    ClearListed(recent_, &ColliderData::recentIndex);
    SyncBodiesIn();
    Flush();

    // Runs ahead of the solver, after the flush, so the wheels work with current poses and shapes.
    vehicles_.Step(*this, bodies_, dt);
    // One substep of exactly dt: the step is neither split nor interpolated by Bullet.
    world_->stepSimulation(dt, 1, dt);

    for (Rigidbody* rb : bodies_) {
        BodyData& d = rb->data();
        if (!d.body || rb->isKinematic()) continue;
        const btVector3 w = d.body->getAngularVelocity();
        const float max = rb->maxAngularVelocity();
        // Shortens the spin without turning its axis: a limit of 7 and a spin of 14 halve each
        // component.
        if (w.length2() > max * max) d.body->setAngularVelocity(w * (max / w.length()));
    }
    ReadJointFeedback(dt);
    // Comes after the spin limit and before teleports, so a teleported transform is not
    // overwritten by the solver's pose.
    SyncBodiesOut();
    ApplyTeleports();
    contacts_.Collect(*dispatcher_);
    if (DebugDrawer::Instance().active()) {
        DebugDrawer::Instance().DrawWorld(*world_);
        vehicles_.DrawWheels(bodies_);
    }

    // Callbacks last: game code may change anything from here on.
    // Held by Ref: a listener may destroy any joint, this one or the next.
    if (!broken_.empty()) {
        std::vector<Ref<Joint>> broken(broken_.begin(), broken_.end());
        // Emptied before the calls, so that a joint destroyed by a listener does not have to be
        // found in a list being walked.
        broken_.clear();
        for (const Ref<Joint>& j : broken) {
            if (!j) continue;
            const float force = j->data().brokenForce;
            j->broken.Invoke(*j, force);
            // The reference is tested again after each call because the listener before may have
            // destroyed the joint. The force was copied beforehand for the same reason.
            if (j) Joint::anyJointBroken.Invoke(*j, force);
            if (j) Object::DestroyImmediate(j.get());
        }
    }
    contacts_.Dispatch();
    --busy_;
    // This may delete the world, so nothing may follow it; StepAll does not touch the pointer
    // again after the call.
    DeleteIfEmpty();
}

}  // namespace engine::physics_detail
