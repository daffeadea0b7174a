/*
 * Answers ray, sweep and overlap queries over the physics worlds and holds the global physics
 * settings. Arguments are checked first; then RayQuery, SweepQuery or Overlap flushes the worlds,
 * runs one Bullet collector per world and merges the results into one ordered list. Variants that
 * return a vector fill a new one, while the others work in static scratch lists that a later query
 * overwrites. The settings are one shared object, read when a query builds its filter, and a
 * change to the layer matrix has to be announced to the worlds. The loop hooks at the end make the
 * player loop step the worlds.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/StableSort.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/DebugDrawer.h"
#include "engine/physics/internal/ExactRay.h"
#include "engine/physics/internal/PhysicsSettings.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/QueryFilter.h"

namespace engine {

namespace physics_detail {
// A function-local static is built on first use, so code that runs during static initialisation
// can already use the settings.
PhysicsSettings& Settings() {
    static PhysicsSettings settings;
    return settings;
}
}  // namespace physics_detail

using physics_detail::ColliderOfHit;
using physics_detail::DebugDrawer;
using physics_detail::FromBt;
using physics_detail::IsFinite;
using physics_detail::PhysicsWorld;
using physics_detail::QueryFilter;
using physics_detail::Settings;
using physics_detail::ToBt;

namespace {

// Rays and sweeps without an end stop here, m.
constexpr float kQueryReach = 100000.0f;
// Overlap queries count touching within this distance, m.
constexpr float kTouchSlop = 1e-4f;

// UseGlobal is resolved to a plain yes or no here, so a change of queriesHitTriggers affects later
// queries and not a filter already made. A value other than Collide and UseGlobal leaves triggers
// out.
QueryFilter MakeFilter(uint32_t mask, QueryTriggerInteraction triggers) {
    QueryFilter f;
    f.mask = mask;
    f.triggers = triggers == QueryTriggerInteraction::Collide ||
                 (triggers == QueryTriggerInteraction::UseGlobal && Settings().queriesHitTriggers);
    return f;
}

// Shared first step of rays and sweeps: gives a unit direction and a bounded length. Input that is
// not finite is logged, while a zero direction or a distance of 0 or less is a silent miss. The
// caller may use dir and length only when this returns true.
bool PrepareCast(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& dir,
                 float& length) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error("[Physics] A query with a position or direction that is not finite was ignored.");
        return false;
    }
    dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    // Bullet casts between two points, so an end is needed: infinity and 250000 both become
    // 100000, while 50 stays 50.
    length = std::isfinite(maxDistance) ? std::min(maxDistance, kQueryReach) : kQueryReach;
    // Last, so that a refused query costs no flush, but still before the caller looks into the
    // worlds.
    PhysicsWorld::FlushAll();
    return true;
}

// Bullet's index is a triangle number only when the object holds a single non-convex mesh
// collider. For other objects it may number a child shape, so -1 is given instead.
int TriangleOf(const Collider* c, const btCollisionObject* object, int index) {
    auto* h = static_cast<const physics_detail::ObjectHandle*>(object->getUserPointer());
    auto* mesh = dynamic_cast<const MeshCollider*>(c);
    return h && h->kind == physics_detail::ObjectHandle::kCollider && mesh && !mesh->convex() ? index : -1;
}

// Completes a public hit from a collector's result. If the collider has an attached body,
// hit.transform is the body's transform and not the collider's own.
void FillHit(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float distance,
             int triangle) {
    hit.point = FromBt(point);
    // A zero normal is passed on as it is, because normalizing it would divide by zero.
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->data().attached;
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
    hit.triangleIndex = triangle;
}

// Green for a hit and red for a miss; nothing is recorded unless both flags of the drawer are on.
void DrawRay(const Vector3& from, const Vector3& to, bool hit) {
    DebugDrawer& d = DebugDrawer::Instance();
    if (d.enabled && d.queries) d.Add(ToBt(from), ToBt(to), hit ? Color::green() : Color::red());
}

// Every accepted hit along a ray, the nearest one per collider.
class RayCollector : public btCollisionWorld::RayResultCallback {
  public:
    // fraction runs from 0 at the start of the ray to 1 at its end. index is what Bullet reported
    // for the part that was hit, or -1 when there is none.
    struct Hit {
        Collider* collider;
        const btCollisionObject* object;
        float fraction;
        btVector3 normal;
        int index;
    };

    // `hits` is emptied and filled; it is the caller's, so that its space is kept between queries.
    RayCollector(const QueryFilter& filter, bool all, const btVector3& from, const btVector3& to,
                 std::vector<Hit>& hits)
        : hits(hits), filter_(filter), all_(all), from_(from), to_(to) {
        hits.clear();
    }

    std::vector<Hit>& hits;

    // More than a filter: for an object with a single collider it may also record the hit. Bullet
    // declares this callback const, hence the const_cast below. Once ExactRayTest has handled an
    // object the answer is false even for a hit, otherwise Bullet would test and report it a
    // second time.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.PassObject(object)) return false;
        auto* h = static_cast<const physics_detail::ObjectHandle*>(object->getUserPointer());
        if (h->kind != physics_detail::ObjectHandle::kCollider) return true;
        const physics_detail::ExactRayResult exact = physics_detail::ExactRayTest(*object, from_, to_);
        if (!exact.handled) return true;
        // Answered here; Bullet's own narrow phase is skipped for this object.
        if (exact.hit)
            const_cast<RayCollector*>(this)->Add(h->collider, object, exact.fraction, exact.normal, -1);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // A normal in object space only needs the object's rotation; its position does not matter
        // for a direction.
        const btVector3 normal =
            normalInWorld ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return Add(ColliderOfHit(r.m_collisionObject, index), r.m_collisionObject, r.m_hitFraction, normal,
                   index);
    }

  private:
    // Hits from the exact test and from Bullet's narrow phase meet here. The returned fraction
    // tells Bullet how much of the ray still matters. In nearest-only mode it shrinks with each
    // closer hit, so farther objects can be skipped; in all mode it keeps its starting value of 1,
    // so nothing behind a hit is cut off.
    btScalar Add(Collider* c, const btCollisionObject* object, float fraction, const btVector3& normal,
                 int index) {
        if (!filter_.PassCollider(c)) return m_closestHitFraction;
        const Hit hit{c, object, fraction, normal, index};
        if (!all_) {
            // Hits of the exact test arrive in no particular order, so farther ones are dropped
            // here: after a hit at 0.3, one at 0.5 changes nothing, and neither does another at
            // 0.3.
            if (fraction >= m_closestHitFraction) return m_closestHitFraction;
            hits.assign(1, hit);
            m_collisionObject = object;
            m_closestHitFraction = fraction;
            return fraction;
        }
        // A mesh can report many triangles. Hits at 0.6 and then 0.4 on one collider leave a
        // single entry at 0.4. The search is linear in the number of colliders already hit.
        for (Hit& h : hits) {
            if (h.collider == c) {
                if (fraction < h.fraction) h = hit;
                return m_closestHitFraction;
            }
        }
        hits.push_back(hit);
        m_collisionObject = object;
        return m_closestHitFraction;
    }

    QueryFilter filter_;
    bool all_;
    btVector3 from_;
    btVector3 to_;
};

// The same for a swept convex shape.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
  public:
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 point;
        btVector3 normal;
    };

    // `hits` as for RayCollector.
    SweepCollector(const QueryFilter& filter, bool all, std::vector<Hit>& hits)
        : hits(hits), filter_(filter), all_(all) {
        hits.clear();
    }

    std::vector<Hit>& hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.PassObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOfHit(r.m_hitCollisionObject, index);
        // A sweep that starts inside a collider does not see it.
        if (!filter_.PassCollider(c) || r.m_hitFraction <= 0) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorld ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, Bullet gives m_hitPointLocal of a sweep in world space, so unlike the
        // normal it needs no conversion.
        const Hit hit{c, r.m_hitFraction, r.m_hitPointLocal, normal};
        if (!all_) {
            // No comparison is needed: Bullet checks a sweep hit against m_closestHitFraction
            // before it reports it, so the latest report is the nearest so far.
            hits.assign(1, hit);
            m_closestHitFraction = r.m_hitFraction;
            return r.m_hitFraction;
        }
        // As with rays, one entry per collider is kept, and the unchanged fraction lets the sweep
        // go on to the colliders behind.
        for (Hit& h : hits) {
            if (h.collider == c) {
                if (r.m_hitFraction < h.fraction) h = hit;
                return m_closestHitFraction;
            }
        }
        hits.push_back(hit);
        return m_closestHitFraction;
    }

  private:
    QueryFilter filter_;
    bool all_;
};

// Colliders touching a probe shape.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
  public:
    // Appends to `out` without emptying it, so that the results of several worlds gather in one
    // list; Overlap empties it beforehand.
    OverlapCollector(const QueryFilter& filter, const btCollisionObject* probe, std::vector<Collider*>& out)
        : filter_(filter), probe_(probe), out_(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.PassObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Penetration has a negative distance and passes, so only points with a gap wider than the
        // slop are dropped.
        if (cp.getDistance() > kTouchSlop) return 0;
        // Bullet may put the probe on either side of the pair, so the other object and its index
        // are picked by comparing with probe_.
        const bool firstIsProbe = w0->getCollisionObject() == probe_;
        Collider* c = firstIsProbe ? ColliderOfHit(w1->getCollisionObject(), index1)
                                   : ColliderOfHit(w0->getCollisionObject(), index0);
        // One collider can give several contact points, hence the search before it is added.
        if (filter_.PassCollider(c) && std::find(out_.begin(), out_.end(), c) == out_.end())
            out_.push_back(c);
        return 0;
    }

  private:
    QueryFilter filter_;
    const btCollisionObject* probe_;
    std::vector<Collider*>& out_;
};

// Scratch space of the queries, kept between calls so that queries do not allocate. Queries run no
// game code while they collect, so one list of each is enough.
std::vector<Collider*>& OverlapScratch() {
    static std::vector<Collider*> scratch;
    return scratch;
}
// Kept apart from HitScratch, because RayQuery reads this list while it writes hits into the
// caller's, which may be HitScratch.
std::vector<RayCollector::Hit>& RayHitScratch() {
    static std::vector<RayCollector::Hit> scratch;
    return scratch;
}
std::vector<SweepCollector::Hit>& SweepHitScratch() {
    static std::vector<SweepCollector::Hit> scratch;
    return scratch;
}

// Nearest first, equal distances in the order found.
void SortByDistance(std::vector<RaycastHit>::iterator first, std::vector<RaycastHit>::iterator last) {
    StableSort(first, last, [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Ordering by instance ID makes the result independent of the order in which Bullet finds the
// colliders. Overlap lists each collider once, so a plain sort is enough.
void SortStable(std::vector<Collider*>& colliders) {
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

// Fills `out` with each touching collider once. The probe is a temporary object that is not added
// to a world, and its address tells the collector which side of a contact to ignore. The
// const_cast is there because setCollisionShape takes a non-const pointer.
void Overlap(const btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
             std::vector<Collider*>& out) {
    out.clear();
    PhysicsWorld::FlushAll();
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    for (PhysicsWorld* w : PhysicsWorld::worlds()) {
        OverlapCollector collector(filter, &probe, out);
        w->bullet().contactTest(&probe, collector);
    }
    SortStable(out);
}

// Casts one ray through each world and leaves the merged hits in `out`, nearest first. With `all`
// false a world gives at most one hit, and the sort and resize then pick the nearest of them.
// Refused input and a miss look the same to the caller: false and an empty list.
bool RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask,
              QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 dir;
    float length;
    if (!PrepareCast(origin, direction, maxDistance, dir, length)) return false;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * length);
    const QueryFilter filter = MakeFilter(mask, triggers);
    for (PhysicsWorld* w : PhysicsWorld::worlds()) {
        // The constructor empties the shared scratch list, so the hits of one world must be moved
        // to `out` before the next collector is made.
        RayCollector collector(filter, all, from, to, RayHitScratch());
        w->bullet().rayTest(from, to, collector);
        for (const RayCollector::Hit& h : collector.hits) {
            // Point and distance come from the same fraction: on a ray of length 50, a fraction of
            // 0.2 lies at distance 10.
            RaycastHit hit;
            FillHit(hit, h.collider, from.lerp(to, h.fraction), h.normal, h.fraction * length,
                    TriangleOf(h.collider, h.object, h.index));
            out.push_back(hit);
        }
    }
    SortByDistance(out.begin(), out.end());
    if (!all && out.size() > 1) out.resize(1);
    // A miss is drawn for 1000 m at most, although the ray itself may reach 100000 m.
    DrawRay(origin, out.empty() ? origin + dir * std::min(length, 1000.0f) : out.front().point, !out.empty());
    return !out.empty();
}

// Moves a convex shape along a line and collects what it meets. With `all` true, colliders the
// shape starts in are listed too, which takes an extra overlap pass per query; with `all` false
// they are not reported.
bool SweepQuery(const btConvexShape& shape, const Vector3& origin, const Quaternion& orientation,
                const Vector3& direction, float maxDistance, uint32_t mask, QueryTriggerInteraction triggers,
                bool all, std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 dir;
    float length;
    if (!PrepareCast(origin, direction, maxDistance, dir, length)) return false;
    if (!physics_detail::IsUsableRotation(orientation)) {
        Log::Error("[Physics] A sweep with an orientation that is not a rotation was ignored.");
        return false;
    }
    const btQuaternion q = ToBt(Quaternion::Normalize(orientation));
    // Both ends share one rotation, so the shape slides without turning.
    const btTransform from(q, ToBt(origin));
    const btTransform to(q, ToBt(origin + dir * length));
    const QueryFilter filter = MakeFilter(mask, triggers);
    if (all) {
        // Colliders the shape starts in come first, at distance 0.
        std::vector<Collider*>& inside = OverlapScratch();
        Overlap(shape, from, filter, inside);
        for (Collider* c : inside) {
            RaycastHit hit;
            // A shape that starts inside a collider has no point of entry: the point is the world
            // origin, the normal faces back along the sweep and the distance is 0. A caller should
            // check the distance before it uses the point.
            FillHit(hit, c, btVector3(0, 0, 0), ToBt(-dir), 0.0f, -1);
            out.push_back(hit);
        }
    }
    // Entries before this index are the starting overlaps. The sweep can meet the same collider
    // again, for example another triangle of a mesh farther on, and such a hit is skipped below.
    const size_t overlaps = out.size();
    for (PhysicsWorld* w : PhysicsWorld::worlds()) {
        SweepCollector collector(filter, all, SweepHitScratch());
        w->bullet().convexSweepTest(&shape, from, to, collector, 0.0f);
        for (const SweepCollector::Hit& h : collector.hits) {
            const bool seen = std::any_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(overlaps),
                                          [&](const RaycastHit& o) { return o.collider == h.collider; });
            if (seen) continue;
            RaycastHit hit;
            FillHit(hit, h.collider, h.point, h.normal, h.fraction * length, -1);
            out.push_back(hit);
        }
    }
    // Only the swept hits are sorted, so the starting overlaps stay in front in instance ID order.
    // With `all` false there are none, and the whole list is sorted.
    SortByDistance(out.begin() + static_cast<std::ptrdiff_t>(overlaps), out.end());
    if (!all && out.size() > 1) out.resize(1);
    // Drawn along the path of the shape's centre, so the line ends where the centre stops and not
    // at the contact point.
    DrawRay(origin,
            out.empty() ? origin + dir * std::min(length, 1000.0f) : origin + dir * out.front().distance,
            !out.empty());
    return !out.empty();
}

// Result list of the single-hit and NonAlloc casts. Its content lasts until the next of them, so
// callers copy out what they need before they return.
std::vector<RaycastHit>& HitScratch() {
    static std::vector<RaycastHit> scratch;
    return scratch;
}

// Expects a query that ran into HitScratch; the query is an argument, so it has finished before
// this body starts. On a miss `hit` keeps its old content.
bool SingleHit(bool found, RaycastHit& hit) {
    if (found) hit = HitScratch().front();
    return found;
}

// Half extents of 0 are accepted, so a flat box is a valid probe. The public box queries call this
// before they build the shape.
bool ValidBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation) {
    if (IsFinite(center) && IsFinite(halfExtents) && halfExtents.x >= 0 && halfExtents.y >= 0 &&
        halfExtents.z >= 0 && physics_detail::IsUsableRotation(orientation)) {
        return true;
    }
    Log::Error("[Physics] A box query with a centre, size or orientation that is not usable was ignored.");
    return false;
}

// A radius of 0 passes, which makes the probe a point.
bool ValidSphere(const Vector3& position, float radius) {
    if (IsFinite(position) && std::isfinite(radius) && radius >= 0) return true;
    Log::Error("[Physics] A sphere query with a position or radius that is not usable was ignored.");
    return false;
}

// Copies what fits and returns that number: 5 found with room for 3 gives 3, those with the lowest
// instance IDs. Slots past the count are left as they were.
int CopyOut(const std::vector<Collider*>& found, std::span<Collider*> results) {
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

}  // namespace

Vector3 Physics::gravity() {
    return Settings().gravity;
}

void Physics::SetGravity(const Vector3& g) {
    if (!IsFinite(g)) {
        Log::Error("[Physics] Gravity must be finite; refused.");
        return;
    }
    Settings().gravity = g;
}

bool Physics::queriesHitTriggers() {
    return Settings().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    Settings().queriesHitTriggers = hit;
}

// A set bit means that two layers collide. Both rows are written to keep the matrix symmetric: for
// layers 3 and 5, bit 5 of row 3 and bit 3 of row 5 change. With equal layers the same bit is
// written twice, which does no harm.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Must come before the shifts: shifting a 32-bit value by 32 or more, or by a negative count,
    // is undefined.
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Log::Errorf("[Physics] IgnoreLayerCollision: layers are 0 to 31, got {} and {}.", layer1, layer2);
        return;
    }
    auto& m = Settings().layerCollisions;
    if (ignore) {
        m[layer1] &= ~(1u << layer2);
        m[layer2] &= ~(1u << layer1);
    } else {
        m[layer1] |= 1u << layer2;
        m[layer2] |= 1u << layer1;
    }
    // Called once both rows are written, so the worlds do not see a half-changed matrix.
    PhysicsWorld::FilterSettingsChanged();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Unlike the setter, this answers false for a bad layer without logging.
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return !Settings().LayersCollide(layer1, layer2);
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
    return Settings().CollidesWith(layer);
}

// Does the same work as the overload with a hit and only drops the details.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return RayQuery(origin, direction, maxDistance, layerMask, triggers, false, HitScratch());
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return SingleHit(RayQuery(origin, direction, maxDistance, layerMask, triggers, false, HitScratch()), hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RayQuery(origin, direction, maxDistance, layerMask, triggers, true, hits);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

// Collects and sorts all hits before copying, so a short span receives the nearest ones: 5 hits
// with room for 2 gives the nearest two and returns 2. A full span therefore does not tell whether
// there were more.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit>& hits = HitScratch();
    RayQuery(ray.origin, ray.direction, maxDistance, layerMask, triggers, true, hits);
    const size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

// Nearest hit only. The shape can live on the stack because it is used only while the query runs.
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!ValidSphere(origin, radius)) return false;
    btSphereShape sphere(radius);
    return SingleHit(SweepQuery(sphere, origin, Quaternion::identity(), direction, maxDistance, layerMask,
                                triggers, false, HitScratch()),
                     hit);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    if (!ValidBox(center, halfExtents, orientation)) return false;
    btBoxShape box(ToBt(halfExtents));
    return SingleHit(SweepQuery(box, center, orientation, direction, maxDistance, layerMask, triggers, false,
                                HitScratch()),
                     hit);
}

// Colliders the sphere starts in come first, so they also take the first slots when the span is
// short.
int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    if (!ValidSphere(origin, radius)) return 0;
    btSphereShape sphere(radius);
    std::vector<RaycastHit>& hits = HitScratch();
    SweepQuery(sphere, origin, Quaternion::identity(), direction, maxDistance, layerMask, triggers, true,
               hits);
    const size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

// An empty list can mean refused input as well as no hit; only the log tells them apart.
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!ValidSphere(origin, radius)) return hits;
    btSphereShape sphere(radius);
    SweepQuery(sphere, origin, Quaternion::identity(), direction, maxDistance, layerMask, triggers, true,
               hits);
    return hits;
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!ValidBox(center, halfExtents, orientation)) return hits;
    btBoxShape box(ToBt(halfExtents));
    SweepQuery(box, center, orientation, direction, maxDistance, layerMask, triggers, true, hits);
    return hits;
}

// Results come in instance ID order, not by distance from the centre.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (!ValidSphere(position, radius)) return found;
    btSphereShape sphere(radius);
    Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), MakeFilter(layerMask, triggers),
            found);
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!ValidSphere(position, radius)) return 0;
    btSphereShape sphere(radius);
    std::vector<Collider*>& found = OverlapScratch();
    Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), MakeFilter(layerMask, triggers),
            found);
    return CopyOut(found, results);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (!ValidBox(center, halfExtents, orientation)) return found;
    btBoxShape box(ToBt(halfExtents));
    // Overlap takes a finished pose, so the orientation is normalized here; for the box casts
    // SweepQuery does it.
    Overlap(box, ToBt(center, Quaternion::Normalize(orientation)), MakeFilter(layerMask, triggers), found);
    return found;
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation,
                                uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!ValidBox(center, halfExtents, orientation)) return 0;
    btBoxShape box(ToBt(halfExtents));
    std::vector<Collider*>& found = OverlapScratch();
    Overlap(box, ToBt(center, Quaternion::Normalize(orientation)), MakeFilter(layerMask, triggers), found);
    return CopyOut(found, results);
}

// Runs the whole overlap and does not stop at the first collider, so it costs as much as
// OverlapSphereNonAlloc.
bool Physics::CheckSphere(const Vector3& position, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    if (!ValidSphere(position, radius)) return false;
    btSphereShape sphere(radius);
    std::vector<Collider*>& found = OverlapScratch();
    Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), MakeFilter(layerMask, triggers),
            found);
    return !found.empty();
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!ValidBox(center, halfExtents, orientation)) return false;
    btBoxShape box(ToBt(halfExtents));
    std::vector<Collider*>& found = OverlapScratch();
    Overlap(box, ToBt(center, Quaternion::Normalize(orientation)), MakeFilter(layerMask, triggers), found);
    return !found.empty();
}

void Physics::SyncTransforms() {
    PhysicsWorld::SyncAll();
}

// A value to compare with an earlier one, not a count. The flush comes first so that waiting
// changes are included. Multiplying after each XOR makes the order of the worlds matter too.
uint64_t Physics::staticsEpoch() {
    PhysicsWorld::FlushAll();
    // Each world's count is unique across worlds, so any change in any world changes the mix.
    uint64_t mixed = 1469598103934665603ull;
    for (PhysicsWorld* w : PhysicsWorld::worlds()) mixed = (mixed ^ w->bullet().staticsEpoch()) * 1099511628211ull;
    return mixed;
}

namespace {
// Empty while no hook is registered; the two functions below rely on that.
LoopHook loopHook;
}  // namespace

// A second call does nothing while the hook is set; two hooks would call StepAll twice in one
// loop.
void Physics::RegisterLoopHooks() {
    if (!loopHook) loopHook = PlayerLoop::AddHook(LoopPhase::Physics, [] { PhysicsWorld::StepAll(); });
}

void Physics::UnregisterLoopHooks() {
    PlayerLoop::RemoveHook(loopHook);
    // Emptied so that a later RegisterLoopHooks adds the hook again.
    loopHook = {};
}

// Puts back gravity, the trigger default and the layer matrix, and then tells the worlds as
// IgnoreLayerCollision does. The loop hook is not touched.
void Physics::ResetSettings() {
    Settings().gravity = Vector3(0.0f, -9.81f, 0.0f);
    Settings().queriesHitTriggers = true;
    Settings().ResetMatrix();
    PhysicsWorld::FilterSettingsChanged();
}

}  // namespace engine
