/*
 * Sorts the contacts found by a physics step into pairs of colliders and tells behaviours which
 * pairs began, went on or ended. Collect turns the last list of pairs into the previous one and
 * builds a new list sorted by key; Dispatch then walks both lists side by side. Collect has to run
 * first, and a second Dispatch without it would repeat the same events. Contact points are stored
 * for the current pairs alone, so an Exit carries none. One Collision object is refilled for the
 * solid callbacks, so its contents last only until the next fill.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsData.h"

namespace engine::physics_detail {

namespace {
// Points closer than this count as touching (solid contacts rest slightly apart).
constexpr float kContactOffset = 0.01f;

// A handle stands either for one collider or for a body whose child shapes are looked up by index.
// An index outside the table, such as -1, gives null, and Collect then skips the point.
Collider* ColliderAt(const ObjectHandle& h, int index) {
    if (h.kind == ObjectHandle::kCollider) return h.collider;
    const std::vector<Collider*>& children = h.body->data().byChildIndex;
    return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
}

// Takes the velocity from before the step, since by the time contacts are read the solver has
// already changed it. A collider without a body counts as standing still.
btVector3 VelocityOf(const Collider* c) {
    const Rigidbody* rb = c->data().attached;
    return rb ? rb->data().preStepVelocity : btVector3(0, 0, 0);
}

// Puts the first id in the upper half and the second in the lower: ids 3 and 7 give
// 0x0000000300000007. The cast through uint32_t stops a negative second id from filling the upper
// half with ones. The order of the arguments matters, so callers pass the smaller id first.
uint64_t PairKey(const Collider* a, const Collider* b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a->GetInstanceID())) << 32) |
           static_cast<uint32_t>(b->GetInstanceID());
}
}  // namespace

// Forgets both steps, so pairs touching now get no Exit, and those still touching at the next
// Collect get Enter again. The tags and the order are left, as Collect rebuilds them.
void ContactTracker::Clear() {
    raw_.clear();
    points_.clear();
    current_.clear();
    previous_.clear();
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    raw_.clear();
    // The swap hands last step's pairs over without copying and reuses the memory. From here the
    // ranges of the previous pairs no longer match points_, which is refilled below.
    previous_.swap(current_);
    current_.clear();
    tags_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        auto* h0 = static_cast<const ObjectHandle*>(manifold->getBody0()->getUserPointer());
        auto* h1 = static_cast<const ObjectHandle*>(manifold->getBody1()->getUserPointer());
        if (!h0 || !h1) continue;
        for (int i = 0; i < count; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            Collider* c0 = ColliderAt(*h0, p.m_index0);
            Collider* c1 = ColliderAt(*h1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            // Bullet also keeps points whose shapes are still slightly apart, with a positive
            // distance. A gap of 0.005 counts as contact between solids but not for a trigger,
            // which needs the shapes to meet.
            if (p.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            // normalWorldOnB points from body 1 towards body 0.
            Point point{0,
                        p.getPositionWorldOnA(),
                        p.getPositionWorldOnB(),
                        p.m_normalWorldOnB,
                        p.getDistance(),
                        p.getAppliedImpulse()};
            // Bullet may list the two bodies either way round. Ordering by id gives a pair the
            // same key in both steps; the points and the normal must be swapped along with the
            // colliders, or normalB would no longer run from b to a.
            if (c0->GetInstanceID() > c1->GetInstanceID()) {
                std::swap(c0, c1);
                std::swap(point.onA, point.onB);
                point.normalB = -point.normalB;
            }
            point.key = PairKey(c0, c1);
            raw_.push_back(point);
            // Pushed together with the point above, because the sorted indices are used on both
            // vectors.
            tags_.push_back({c0, c1, trigger});
        }
    }
    // Sort indices by pair key, keeping Bullet's order within a pair.
    order_.resize(raw_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    // Ties keep Bullet's order (by index), so the sort needs no scratch memory and stays stable.
    std::sort(order_.begin(), order_.end(),
              [&](int x, int y) { return raw_[x].key != raw_[y].key ? raw_[x].key < raw_[y].key : x < y; });
    points_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        const Point& p = raw_[order_[i]];
        const Tag& t = tags_[order_[i]];
        // Equal keys are now neighbours, so a new key opens a new pair that starts at the current
        // end of points_. Keys 5, 5, 9 give one pair with first 0 and count 2, and one with first
        // 2 and count 1.
        if (current_.empty() || current_.back().key != p.key) {
            current_.push_back({p.key, Ref<Collider>(t.a), Ref<Collider>(t.b), t.trigger,
                                static_cast<int>(points_.size()), 0, VelocityOf(t.a), VelocityOf(t.b)});
        }
        current_.back().count++;
        points_.push_back(p);
    }
}

void ContactTracker::Dispatch() {
    for (int pass = 0; pass < 2; ++pass) {
        const bool triggers = pass == 0;
        size_t i = 0, j = 0;
        // A merge of two lists sorted by key: the smaller key is on one side only and has ended or
        // begun. Previous 3, 5 and current 5, 8 give Exit for 3, Stay for 5 and Enter for 8. The
        // walk relies on a key occurring once per list.
        while (i < previous_.size() || j < current_.size()) {
            if (j < current_.size() && (i >= previous_.size() || current_[j].key < previous_[i].key)) {
                if (current_[j].trigger == triggers) Send(current_[j], Phase::Enter, true);
                ++j;
            } else if (i < previous_.size() && (j >= current_.size() || previous_[i].key < current_[j].key)) {
                if (previous_[i].trigger == triggers) Send(previous_[i], Phase::Exit, false);
                ++i;
            } else {
                // The same pair in both steps; a pair that turned trigger ends and starts anew.
                const Pair& before = previous_[i];
                const Pair& now = current_[j];
                if (before.trigger == now.trigger) {
                    if (now.trigger == triggers) Send(now, Phase::Stay, true);
                } else {
                    // The two events belong to different passes. A pair that turns from solid to
                    // trigger therefore gets its trigger Enter before its collision Exit.
                    if (before.trigger == triggers) Send(before, Phase::Exit, false);
                    if (now.trigger == triggers) Send(now, Phase::Enter, true);
                }
                ++i;
                ++j;
            }
        }
    }
}

void ContactTracker::Send(const Pair& pair, Phase phase, bool withContacts) {
    // Every check after a callback reads the pair's Refs: a callback may destroy either collider.
    if (!pair.a || !pair.b) return;
    if (pair.trigger) {
        SendTrigger(pair.a, pair.b, phase);
        if (pair.a && pair.b) SendTrigger(pair.b, pair.a, phase);
        return;
    }
    FillCollision(pair, true, withContacts);
    SendCollision(pair.a, pair.b, phase);
    if (!pair.a || !pair.b) return;
    // The shared Collision is filled again because the second side sees the other collider,
    // opposite normals and the opposite relative velocity.
    FillCollision(pair, false, withContacts);
    SendCollision(pair.b, pair.a, phase);
}

std::shared_ptr<const std::vector<Ref<Behaviour>>> ContactTracker::Receivers(Collider& self) {
    ColliderData& d = self.data();
    GameObject* own = self.gameObject();
    // Left null when the body sits on the collider's own object, or the behaviours there would be
    // listed and called twice.
    GameObject* body = d.attached && d.attached->gameObject() != own ? d.attached->gameObject() : nullptr;
    const int bodyId = body ? body->GetInstanceID() : 0;
    const uint32_t bodyVersion = body ? body->componentsVersion() : 0;
    // The kept list holds while both component versions and the body's object id are unchanged; id
    // 0 stands for no separate body.
    if (d.receivers && d.receiversOwnVersion == own->componentsVersion() && d.receiversBodyObject == bodyId &&
        d.receiversBodyVersion == bodyVersion)
        return d.receivers;
    // A rebuild makes a new list instead of editing the old one, so a caller still looping over
    // the old list is not disturbed when a callback adds or removes components.
    auto list = std::make_shared<std::vector<Ref<Behaviour>>>();
    for (GameObject* go : {own, body}) {
        if (!go) continue;
        for (auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && (b->callbackMask() & kCallsContacts)) list->emplace_back(b);
        }
    }
    d.receivers = std::move(list);
    d.receiversOwnVersion = own->componentsVersion();
    d.receiversBodyObject = bodyId;
    d.receiversBodyVersion = bodyVersion;
    return d.receivers;
}

void ContactTracker::SendTrigger(const Ref<Collider>& self, const Ref<Collider>& other, Phase phase) {
    const auto receivers = Receivers(*self);
    for (const Ref<Behaviour>& receiver : *receivers) {
        Behaviour* b = receiver.get();
        // Tested for each receiver, as an earlier one may have destroyed this behaviour or the
        // other collider.
        if (!b || !other) continue;
        Collider& with = *other;
        switch (phase) {
            case Phase::Enter:
                SafeInvoke(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(with); });
                break;
            case Phase::Stay:
                SafeInvoke(b, "OnTriggerStay", [&] { b->OnTriggerStay(with); });
                break;
            case Phase::Exit:
                SafeInvoke(b, "OnTriggerExit", [&] { b->OnTriggerExit(with); });
                break;
        }
    }
}

void ContactTracker::SendCollision(const Ref<Collider>& self, const Ref<Collider>& other, Phase phase) {
    const auto receivers = Receivers(*self);
    for (const Ref<Behaviour>& receiver : *receivers) {
        Behaviour* b = receiver.get();
        // The collision names the other collider's objects: once it is gone they dangle.
        if (!b || !other) continue;
        switch (phase) {
            case Phase::Enter:
                SafeInvoke(b, "OnCollisionEnter", [&] { b->OnCollisionEnter(collision_); });
                break;
            case Phase::Stay:
                SafeInvoke(b, "OnCollisionStay", [&] { b->OnCollisionStay(collision_); });
                break;
            case Phase::Exit:
                SafeInvoke(b, "OnCollisionExit", [&] { b->OnCollisionExit(collision_); });
                break;
        }
    }
}

// Describes the contact as one side sees it: points lie on the other collider and normals point
// towards self. Both colliders must be alive, which Send checks before the call.
void ContactTracker::FillCollision(const Pair& pair, bool aSide, bool withContacts) {
    Collider* self = aSide ? pair.a.get() : pair.b.get();
    Collider* other = aSide ? pair.b.get() : pair.a.get();
    Collision& c = collision_;
    c.collider = other;
    c.rigidbody = other->data().attached;
    c.gameObject = other->gameObject();
    c.transform = c.rigidbody ? c.rigidbody->transform() : other->transform();
    c.contacts.clear();
    btVector3 impulse(0, 0, 0);
    if (withContacts) {
        for (int k = pair.first; k < pair.first + pair.count; ++k) {
            const Point& p = points_[k];
            const btVector3 normal = aSide ? p.normalB : -p.normalB;
            c.contacts.push_back({FromBt(aSide ? p.onB : p.onA), FromBt(normal), p.distance, self, other});
            // Adds up the impulses along the normals as seen by self. Two points of 3 and 5 with
            // normals straight up give (0, 8, 0) on this side and (0, -8, 0) on the other.
            impulse += normal * p.impulse;
        }
    }
    c.impulse = FromBt(impulse);
    const btVector3 selfV = aSide ? pair.velocityA : pair.velocityB;
    const btVector3 otherV = aSide ? pair.velocityB : pair.velocityA;
    // Other minus self: falling at (0, -5, 0) onto a resting collider gives (0, 5, 0). For an Exit
    // the velocities are those stored when the pair last touched.
    c.relativeVelocity = FromBt(otherV - selfV);
}

}  // namespace engine::physics_detail
