/*
 * Works out suspension and tyre forces for bodies with wheels and hands them to Bullet as
 * impulses. StepBody runs one body's pass in a fixed order: aim the wheel rays, gather the ground
 * near them, cast, share out the sprung mass, then integrate in sub-steps. Rays are cast once per
 * step; within the sub-steps the ground is a plane whose distance follows a predicted body
 * velocity. wheels_ and ground_ are refilled for each body, so their contents hold for one body
 * only. Spin and stick drift last between steps in WheelData, the gathered static ground in
 * BodyData.
 */
#include "engine/physics/internal/VehicleSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/DebugDrawer.h"
#include "engine/physics/internal/ExactRay.h"
#include "engine/physics/internal/PhysicsData.h"
#include "engine/physics/internal/PhysicsSettings.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/QueryFilter.h"

namespace engine::physics_detail {

namespace {

// Below this ground speed (m/s) a tyre holds like static friction; above kStickSpeedHigh the slip
// curves alone act, blended in between. Slip ratios and angles divide by at least kSlipSpeedFloor.
constexpr float kStickSpeedLow = 0.5f;
// Must stay above kStickSpeedLow: Tyre divides by the difference of the two.
constexpr float kStickSpeedHigh = 1.5f;
constexpr float kSlipSpeedFloor = 0.5f;
// Share of the accumulated stick drift taken back per sub-step, and its bound (m).
constexpr float kStickBias = 0.2f;
// With the bias above, the drift asks for at most 0.2 * 0.05 / h of contact speed: 2 m/s for a
// sub-step of 0.005 s.
constexpr float kStickDriftMax = 0.05f;
// Beyond the travel the suspension meets a bump stop this many times stiffer than the spring.
constexpr float kBumpStiffness = 10.0f;
// Acts on compression only, so the stop does not hold the wheel back on the rebound.
constexpr float kBumpDamping = 3.0f;
// The ray must meet ground the suspension can push on.
constexpr float kMinUpDotNormal = 0.2f;

// Closest-hit ray that also remembers which collider was hit. Objects of a single collider are
// tried with the exact ray test first; bodies, and shapes that test does not handle, go through
// Bullet's narrow phase and addSingleResult.
class WheelRayCallback : public btCollisionWorld::ClosestRayResultCallback {
  public:
    WheelRayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestRayResultCallback(from, to), filter_(filter) {}

    // Returning false means Bullet need not test the object, either because it is filtered out or
    // because the answer is already recorded. The base declares this const, hence the const_cast
    // below when a hit is stored.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.PassObject(object)) return false;
        auto* h = static_cast<const ObjectHandle*>(object->getUserPointer());
        // The handle is not null here: PassObject has refused objects without one.
        if (h->kind != ObjectHandle::kCollider) return true;
        const ExactRayResult exact = ExactRayTest(*object, m_rayFromWorld, m_rayToWorld);
        if (!exact.handled) return true;
        // Only a strictly nearer hit replaces the best so far, so of two equal hits the first one
        // tested stays.
        if (exact.hit && exact.fraction < m_closestHitFraction && filter_.PassCollider(h->collider)) {
            // Answered here; Bullet's own narrow phase is skipped for this object.
            auto* self = const_cast<WheelRayCallback*>(this);
            self->m_closestHitFraction = exact.fraction;
            self->m_collisionObject = object;
            self->m_hitNormalWorld = exact.normal;
            self->m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, exact.fraction);
            self->collider = h->collider;
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Bullet's compound ray test reports the child's index in m_triangleIndex; with no shape
        // info, -1 leaves ColliderOfHit to its lone-child case.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOfHit(r.m_collisionObject, index);
        // Returning the old fraction without recording anything keeps a refused child from hiding
        // what lies behind it.
        if (!filter_.PassCollider(c)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }

    Collider* collider = nullptr;

  private:
    QueryFilter filter_;
};

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Speed gained along dir at offset r per unit of impulse along dir, with dir of unit length. With
// no lever arm it is just invMass: 0.001 for 1000 kg, so 1000 N s change the speed by 1 m/s. A
// lever arm adds the share that goes into turning the body.
float InverseMassAlong(float invMass, const btMatrix3x3& invInertia, const btVector3& r,
                       const btVector3& dir) {
    const btVector3 rxd = r.cross(dir);
    return invMass + rxd.dot(invInertia * rxd);
}

// A wheel without ground: only drive, damping and brake turn it.
void FreeSpin(WheelCollider& wc, WheelData& wd, float h) {
    // The wheel counts as a solid disc, half m r squared: 20 kg at 0.5 m gives 2.5 kg m², so invIw
    // is 0.4. The floor keeps a wheel without mass or radius from dividing by zero.
    const float invIw = 1.0f / std::max(1e-6f, 0.5f * wc.mass() * wc.radius() * wc.radius());
    // Damping is taken implicitly, as a divisor, so however strong it is it slows the wheel
    // without reversing it.
    float om = (wd.omega + h * wc.motorTorque() * invIw) / (1.0f + h * wc.wheelDampingRate() * invIw);
    const float brake = h * wc.brakeTorque() * invIw;
    // The brake takes spin towards zero and stops there: with brake 5, a spin of 3 becomes 0 and
    // -8 becomes -3.
    om = std::fabs(om) <= brake ? 0.0f : om - std::copysign(brake, om);
    wd.omega = om;
    // Drift from the last contact is dropped, or it would tug at the tyre on landing.
    wd.stickLong = 0;
    wd.stickLat = 0;
}

struct TyreForce {
    float fx;
    float fy;
};

// Tyre forces along the ground (fx forwards, fy to the right) and the wheel's new spin. Near
// standstill the tyre sticks: the force is the one that stops the contact sliding in this sub-step
// (shared among the body's grounded wheels), up to the curve's peak. At speed the slip curves give
// it, with the wheel's spin integrated implicitly against the tyre's stiffness.
TyreForce Tyre(WheelCollider& wc, WheelData& wd, const VehicleSolver::WheelStep& ws, float load, float vLong,
               float vLat, float h, int share, float& slipF, float& slipS) {
    const float r = wc.radius();
    const float invIw = 1.0f / std::max(1e-6f, 0.5f * wc.mass() * r * r);
    const float brakeTorque = wc.brakeTorque();
    const WheelFrictionCurve& cf = wc.forwardFriction();
    const WheelFrictionCurve& cs = wc.sidewaysFriction();
    const float om0 = wd.omega;
    // Spin after drive and damping alone; brake and tyre come in below.
    const float om1 = (om0 + h * wc.motorTorque() * invIw) / (1.0f + h * wc.wheelDampingRate() * invIw);
    const float speed = std::sqrt(vLong * vLong + vLat * vLat);
    // Weight of the sticking model: 1 up to 0.5 m/s, 0.5 at 1 m/s, 0 from 1.5 m/s on.
    const float stick = Clamp((kStickSpeedHigh - speed) / (kStickSpeedHigh - kStickSpeedLow), 0.0f, 1.0f);
    // The floor keeps slip finite at standstill: a tread speed of 1 m/s over still ground gives a
    // slip ratio of 1 / 0.5 = 2.
    const float den = std::max(std::fabs(vLong), kSlipSpeedFloor);
    const float maxFx = cf.peak() * load;
    const float maxFy = cs.peak() * load;
    // The inverse masses are scaled by the number of wheels sharing the work. Otherwise four
    // wheels would each cancel the whole sliding speed and together overshoot about fourfold.
    const float wf = ws.wFwd * static_cast<float>(share);
    const float wsd = ws.wSide * static_cast<float>(share);

    const float alpha = std::atan(vLat / den);
    // copysign throws away the sign of the curve's value, so the direction comes from alpha alone:
    // the force opposes the sideways slide.
    const float fyCurve = -std::copysign(cs.Evaluate(alpha) * load, alpha);
    // The force that cancels the sliding speed, plus a part of the drift, within one sub-step. At
    // 0.1 m/s with no drift, h 0.005, wSide 0.001 and four wheels it is -0.1 / (0.005 * 0.004) =
    // -5000 N, then bounded by the grip.
    const float fyStick = Clamp(-(vLat + kStickBias * wd.stickLat / h) / (h * wsd), -maxFy, maxFy);
    float fy = stick * fyStick + (1.0f - stick) * fyCurve;

    // Tyre force at a given spin, and through slope how fast it grows with tread speed. The slope
    // is floored at zero: past the peak the curve falls, and a negative value would shrink the
    // divisor of the implicit step below.
    auto curveAt = [&](float omega, float& slope) {
        const float s = (omega * r - vLong) / den;
        slope = std::max(0.0f, cf.Slope(s)) * load / den;
        return std::copysign(cf.Evaluate(s) * load, s);
    };

    bool locked = false;
    float brakeApplied = 0;
    float fx = 0;
    float omNew = 0;
    float omPred = om1;
    if (brakeTorque > 0) {
        // Can the brake hold the wheel still against the drive and the ground?
        float slope;
        const float lockCurve = curveAt(0.0f, slope);
        const float lockStick = Clamp(-(vLong + kStickBias * wd.stickLong / h) / (h * wf), -maxFx, maxFx);
        const float fxLock = stick * lockStick + (1.0f - stick) * lockCurve;
        // Brake torque needed to end this sub-step at zero spin: what stops the wheel, less what
        // the ground's force takes off it. With 2.5 kg m², om1 2 and h 0.005 the first part is
        // 1000 N m; a ground force of -2000 N at radius 0.5 adds another 1000. A brake of 2500
        // then locks the wheel, one of 1500 does not.
        const float required = om1 / (h * invIw) - fxLock * r;
        if (std::fabs(required) <= brakeTorque) {
            locked = true;
            fx = fxLock;
            omNew = 0;
        } else {
            // Too weak to lock, the brake acts in full, against the direction the wheel is being
            // driven in.
            brakeApplied = std::copysign(brakeTorque, required);
        }
    }
    if (!locked) {
        // Spin with drive, damping and brake but no tyre force yet; also the starting point when
        // the grip limit changes fx below.
        omPred = om1 - h * brakeApplied * invIw;
        const float slipVelocity = vLong - omPred * r;
        // A free wheel gives way as well: the force speeds up the body and slows the tread, so r *
        // r * invIw joins the divisor. The locked case above leaves it out because its spin is
        // fixed.
        const float fxStick = Clamp(
            -(slipVelocity + kStickBias * wd.stickLong / h) / (h * (wf + r * r * invIw)), -maxFx, maxFx);
        const float omStick = omPred - h * fxStick * r * invIw;
        // Drive, brake, damping and tyre in one implicit step, the tyre linearised about the current spin.
        float slope;
        const float f0 = curveAt(om0, slope);
        const float damping = wc.wheelDampingRate();
        // Starts from om0 and not om1: drive and damping are part of this step and would count
        // twice. The divisor is at least 1 as long as the damping rate is not negative.
        const float omCurve = om0 + h * invIw * (wc.motorTorque() - brakeApplied - f0 * r - damping * om0) /
                                        (1.0f + h * invIw * (slope * r * r + damping));
        // The force is read at the new spin on the same straight line, so force and spin agree
        // with each other.
        const float fxCurve = f0 + slope * r * (omCurve - om0);
        fx = stick * fxStick + (1.0f - stick) * fxCurve;
        omNew = stick * omStick + (1.0f - stick) * omCurve;
    }

    // Both directions share one grip: an ellipse through the two peaks.
    bool sliding = false;
    if (maxFx > 0 && maxFy > 0) {
        // Squared use of the grip, 1 being the limit. With both forces at their peaks q is 2, and
        // each is cut to 1 / sqrt(2), about 71 %.
        const float q = (fx / maxFx) * (fx / maxFx) + (fy / maxFy) * (fy / maxFy);
        if (q > 1.0f) {
            const float s = 1.0f / std::sqrt(q);
            fx *= s;
            fy *= s;
            sliding = true;
            // A smaller tyre force turns the wheel less, so the spin is worked out again; a locked
            // wheel stays at zero.
            if (!locked) omNew = omPred - h * fx * r * invIw;
        }
    } else {
        // No load or no peak means no grip at all, and the ellipse would divide by zero.
        fx = fy = 0;
        if (!locked) omNew = omPred;
    }
    // Drift is gathered only while the tyre grips. Once it slides or runs fast it has left its old
    // spot, and keeping the drift would pull it back there.
    if (stick > 0 && !sliding) {
        wd.stickLong = Clamp(wd.stickLong + h * (vLong - om0 * r), -kStickDriftMax, kStickDriftMax);
        wd.stickLat = Clamp(wd.stickLat + h * vLat, -kStickDriftMax, kStickDriftMax);
    } else {
        wd.stickLong = 0;
        wd.stickLat = 0;
    }
    wd.omega = omNew;
    // Reported slip uses the new spin; the sideways slip is the slip angle in radians.
    slipF = (omNew * r - vLong) / den;
    slipS = alpha;
    return {fx, fy};
}

}  // namespace

// Picks the sub-step count by the body's speed; exactly at the threshold stepsAbove applies. The
// clamp keeps the count from being zero, which StepBody divides by, and bounds the cost of a step.
int VehicleSolver::SubstepsFor(const Rigidbody& rb) {
    const BodyData& d = rb.data();
    const SubstepConfig& cfg = d.substeps;
    const float speed = d.body ? d.body->getLinearVelocity().length() : 0.0f;
    const int steps = speed < cfg.speedThreshold ? cfg.stepsBelow : cfg.stepsAbove;
    return std::clamp(steps, 1, 100);
}

// Splits the body's mass among its wheels from their positions about the centre of mass and stores
// the result in sprungMass. Disabled wheels in the list are counted too.
void VehicleSolver::UpdateSprungMasses(Rigidbody& rb) {
    BodyData& d = rb.data();
    std::vector<WheelCollider*>& wheels = d.wheels;
    if (wheels.empty() || !d.body) return;
    const float mass = rb.mass();
    const btVector3 com = d.body->getCenterOfMassPosition();
    const Quaternion rot = rb.transform()->rotation();
    const btVector3 right = ToBt(rot * Vector3::right());
    const btVector3 forward = ToBt(rot * Vector3::forward());
    const size_t n = wheels.size();
    // Shares that add up to the mass and balance about the centre of mass, as even as possible:
    // s = Wᵀ (W Wᵀ)⁻¹ (m, 0, 0) with W's rows 1, x and z of each wheel.
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    std::vector<btVector3>& offsets = offsets_;
    offsets.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Measured from the centre of mass, so that balance simply means the shares times the
        // offsets sum to zero.
        const btVector3 p = ToBt(wheels[i]->transform()->TransformPoint(wheels[i]->center())) - com;
        offsets[i] = btVector3(p.dot(right), 0, p.dot(forward));
        sx += offsets[i].x();
        sz += offsets[i].z();
        sxx += offsets[i].x() * offsets[i].x();
        szz += offsets[i].z() * offsets[i].z();
        sxz += offsets[i].x() * offsets[i].z();
    }
    const double a[3][3] = {{static_cast<double>(n), sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // The even split stands if neither solution below applies, as with one wheel or wheels at a
    // single point.
    double y0 = mass / static_cast<double>(n), y1 = 0, y2 = 0;
    const double scale = std::max(1.0, sxx + szz);
    // The limit grows with the wheels' spread, so the test for a degenerate layout does not depend
    // on the size of the vehicle.
    if (std::fabs(det) > 1e-9 * scale * scale * static_cast<double>(n)) {
        // First column of the inverse times m.
        y0 = mass * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
        y1 = mass * -(a[1][0] * a[2][2] - a[1][2] * a[2][0]) / det;
        y2 = mass * (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
    } else {
        // Wheels in a line: balance along that line only.
        const bool alongZ = szz - sz * sz / static_cast<double>(n) >= sxx - sx * sx / static_cast<double>(n);
        const double s1 = alongZ ? sz : sx, s2 = alongZ ? szz : sxx;
        const double det2 = static_cast<double>(n) * s2 - s1 * s1;
        if (std::fabs(det2) > 1e-9 * scale * static_cast<double>(n)) {
            y0 = mass * s2 / det2;
            (alongZ ? y2 : y1) = -mass * s1 / det2;
        }
    }
    double total = 0;
    std::vector<double>& shares = shares_;
    shares.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // A wheel cannot pull, so a negative share, possible when the centre of mass lies outside
        // the wheels, becomes zero. The rest are then scaled to add up to the mass again, at the
        // price of exact balance.
        shares[i] = std::max(0.0, y0 + y1 * offsets[i].x() + y2 * offsets[i].z());
        total += shares[i];
    }
    for (size_t i = 0; i < n; ++i) {
        wheels[i]->wheel().sprungMass =
            static_cast<float>(total > 0 ? shares[i] * mass / total : mass / static_cast<double>(n));
    }
}

void VehicleSolver::Step(PhysicsWorld& world, const std::vector<Rigidbody*>& bodies, float dt) {
    for (Rigidbody* rb : bodies) {
        if (!rb->data().wheels.empty()) StepBody(world, *rb, dt);
    }
}

// Fills in the wheel's ray and axes from the current transform. It must run before GatherGround,
// which needs the rays of the whole body; fwd and side are provisional until CastWheel lays them
// along the ground.
void VehicleSolver::AimWheel(Rigidbody& rb, WheelStep& ws) {
    WheelCollider& wc = *ws.wc;
    const Transform* t = wc.transform();
    const Vector3 upE = t->up();
    const btVector3 up = ToBt(upE);
    const btVector3 mount = ToBt(t->TransformPoint(wc.center()));
    const btVector3 steered = ToBt(Quaternion::AngleAxis(wc.steerAngle(), upE) * t->forward());
    const btVector3 com = rb.data().body->getCenterOfMassPosition();
    ws.up = up;
    ws.mountRel = mount - com;
    ws.fwd = steered;
    ws.side = up.cross(steered);
    ws.rayFrom = mount;
    // The ray reaches the lowest point of a fully extended wheel: travel 0.3 and radius 0.5 give
    // 0.8 m.
    ws.rayTo = mount - up * (wc.suspensionDistance() + wc.radius());
}

namespace {

// Collects the proxies of the tree's leaves, as the broadphase's own box test would.
struct GroundGather : btDbvt::ICollide {
    explicit GroundGather(std::vector<const btCollisionObject*>& out) : out_(out) {}
    void Process(const btDbvtNode* leaf) override {
        auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    std::vector<const btCollisionObject*>& out_;
};

// The same gathering through the general box test, for a broadphase that is not a
// btDbvtBroadphase.
struct AnyGather : btBroadphaseAabbCallback {
    explicit AnyGather(std::vector<const btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& out_;
};

// A hair around every box a wheel's ray is tested against, m.
constexpr float kBoxSlack = 1e-3f;
// Room around the rays' box when the static ground is gathered, m: at least, and at most.
constexpr float kGroundMargin = 1.0f;
constexpr float kGroundMarginMax = 8.0f;

// A wheel's ray meets no trigger and nothing without a handle (its filter's own rule).
bool MayBeGround(const ObjectHandle* h) {
    return h && (h->kind == ObjectHandle::kBody || !h->trigger);
}

// Whether the segment can touch the box (slabs, a hair wider than the box so that nothing the
// broadphase's own ray walk would try is left out; the narrow phase decides).
bool SegmentMayTouch(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi) {
    // t0 to t1 is the stretch of the segment inside the slabs seen so far; once it is empty the
    // box is missed.
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        const float a = from[i], d = to[i] - from[i];
        const float l = lo[i] - kBoxSlack, h = hi[i] + kBoxSlack;
        // Running parallel to a slab, the segment is inside it for its whole length or not at all,
        // and dividing by d would blow up.
        if (std::fabs(d) < 1e-9f) {
            if (a < l || a > h) return false;
            continue;
        }
        // A ray from y 1 down to 0.2 meets the widened top of a box at 0.5 at (0.501 - 1) / -0.8,
        // about 0.62. Pointing downwards it reaches the upper face first, hence the swap.
        float u0 = (l - a) / d, u1 = (h - a) / d;
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

// Fills ground_ with what this body's wheels could touch. Movable objects are looked up every
// step; static ones come from a list kept with the body and gathered again only when it no longer
// holds.
void VehicleSolver::GatherGround(PhysicsWorld& world, Rigidbody& rb, float dt) {
    ground_.clear();
    if (wheels_.empty()) return;
    btVector3 lo = wheels_.front().rayFrom, hi = lo;
    for (const WheelStep& ws : wheels_) {
        lo.setMin(ws.rayFrom);
        lo.setMin(ws.rayTo);
        hi.setMax(ws.rayFrom);
        hi.setMax(ws.rayTo);
    }
    StepWorld& bullet = world.bullet();
    // Moving objects are few: their boxes are tested one by one, as CastWheel's own test would. The
    // body's own objects and triggers never pass a wheel's filter.
    const btVector3 slack(kBoxSlack, kBoxSlack, kBoxSlack);
    for (btCollisionObject* object : bullet.movingObjects()) {
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!proxy || !TestAabbAgainstAabb2(lo - slack, hi + slack, proxy->m_aabbMin, proxy->m_aabbMax))
            continue;
        const auto* h = static_cast<const ObjectHandle*>(object->getUserPointer());
        if (MayBeGround(h) && h->body != &rb) ground_.push_back({object, proxy->m_aabbMin, proxy->m_aabbMax});
    }
    BodyData& bd = rb.data();
    // The kept list holds while the rays' box lies inside the box it was gathered for and no
    // static object has changed since.
    const bool inside = lo.x() >= bd.groundLo.x() && lo.y() >= bd.groundLo.y() && lo.z() >= bd.groundLo.z() &&
                        hi.x() <= bd.groundHi.x() && hi.y() <= bd.groundHi.y() && hi.z() <= bd.groundHi.z();
    if (!inside || bd.groundEpoch != bullet.staticsEpoch()) {
        // Room for the next few steps' travel: a truck at speed gathers again about every eight.
        const float speed = bd.body->getLinearVelocity().length();
        // At 20 m/s and a step of 0.02 s the margin is 1 + 8 * 20 * 0.02 = 4.2 m; the cap is
        // reached near 44 m/s.
        const float margin = std::min(kGroundMarginMax, kGroundMargin + 8.0f * speed * dt);
        const btVector3 room(margin, margin, margin);
        bd.groundLo = lo - room;
        bd.groundHi = hi + room;
        bd.groundEpoch = bullet.staticsEpoch();
        bd.groundStatics.clear();
        gathered_.clear();
        // The tree walk of btDbvtBroadphase::aabbTest (moving set, then fixed set) on a kept stack: the
        // broadphase's own test allocates a stack per call.
        if (auto* dbvt = dynamic_cast<btDbvtBroadphase*>(bullet.getBroadphase())) {
            const btDbvtVolume bounds = btDbvtVolume::FromMM(bd.groundLo, bd.groundHi);
            GroundGather gather(gathered_);
            for (const btDbvt& set : dbvt->m_sets)
                set.collideTVNoStackAlloc(set.m_root, bounds, stack_, gather);
        } else {
            AnyGather gather(gathered_);
            bullet.getBroadphase()->aabbTest(bd.groundLo, bd.groundHi, gather);
        }
        for (const btCollisionObject* object : gathered_) {
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            // Movable objects are dropped: they were listed above with this step's boxes and would
            // otherwise appear twice, or go stale in the kept list.
            if (proxy && !StepWorld::MayMove(object) &&
                MayBeGround(static_cast<const ObjectHandle*>(object->getUserPointer())))
                bd.groundStatics.push_back({object, proxy->m_aabbMin, proxy->m_aabbMax});
        }
    }
    ground_.insert(ground_.end(), bd.groundStatics.begin(), bd.groundStatics.end());
}

// Finds the ground under one wheel and describes it as a plane with axes, a velocity and the
// inverse masses Tyre needs. Needs AimWheel and GatherGround first.
void VehicleSolver::CastWheel(Rigidbody& rb, WheelStep& ws) {
    WheelCollider& wc = *ws.wc;
    btRigidBody* body = rb.data().body.get();
    const btVector3 com = body->getCenterOfMassPosition();
    const btVector3 up = ws.up;
    const btVector3 mount = ws.rayFrom;
    const btVector3 steered = ws.fwd;
    // Cleared up front, so that each early return below leaves a wheel in the air at full
    // extension.
    ws.hit = false;
    ws.groundBody = nullptr;
    ws.groundCollider = nullptr;
    ws.groundVelocity.setZero();
    ws.groundImpulse.setZero();
    ws.loadSum = 0;
    ws.groundedSteps = 0;
    ws.extension = wc.suspensionDistance();

    const btVector3 to = ws.rayTo;
    QueryFilter filter;
    filter.mask = Settings().CollidesWith(wc.gameObject()->layer());
    filter.triggers = false;  // GatherGround leaves them out already
    filter.ignoreBody = &rb;
    WheelRayCallback ray(mount, to, filter);
    // What the world's ray walk would do, over the body's gathered ground instead of the whole tree.
    btTransform from, end;
    from.setIdentity();
    from.setOrigin(mount);
    end.setIdentity();
    end.setOrigin(to);
    for (const GroundObject& ground : ground_) {
        // Nothing can be nearer than a hit at the mount itself.
        if (ray.m_closestHitFraction == 0) break;
        if (!SegmentMayTouch(mount, to, ground.lo, ground.hi)) continue;
        const btCollisionObject* object = ground.object;
        btBroadphaseProxy* proxy = const_cast<btCollisionObject*>(object)->getBroadphaseHandle();
        if (!ray.needsCollision(proxy)) continue;
        btCollisionWorld::rayTestSingle(from, end, const_cast<btCollisionObject*>(object),
                                        object->getCollisionShape(), object->getWorldTransform(), ray);
    }
    if (DebugDrawer::Instance().enabled && DebugDrawer::Instance().wheels) {
        DebugDrawer::Instance().Add(mount, ray.hasHit() ? ray.m_hitPointWorld : to, Color::yellow());
    }
    if (!ray.hasHit()) return;
    const btVector3 n = ray.m_hitNormalWorld.normalized();
    const float upDotN = up.dot(n);
    // Drops ground tilted more than about 78 degrees from the suspension axis. This also bounds
    // the later divisions by upDotN to a factor of five.
    if (upDotN < kMinUpDotNormal) return;
    ws.hit = true;
    ws.normal = n;
    ws.upDotN = upDotN;
    ws.hitPoint = ray.m_hitPointWorld;
    // Distance at right angles to the plane; divided by upDotN it is the length along the
    // suspension. 0.64 m at upDotN 0.8 means 0.8 m.
    ws.planeDistance = (mount - ws.hitPoint).dot(n);
    // The heading is laid into the ground plane, so that tyre forces have no part along the
    // normal.
    btVector3 fwd = steered - n * steered.dot(n);
    if (fwd.length2() < 1e-8f) fwd = n.cross(ws.side);
    ws.fwd = fwd.normalized();
    ws.side = n.cross(ws.fwd);
    ws.groundCollider = ray.collider;
    // A kinematic body carries the wheel along with its velocity but takes no push; only a dynamic
    // one is kept as groundBody for the reaction.
    if (const btRigidBody* ground = btRigidBody::upcast(ray.m_collisionObject);
        ground && !ground->isStaticObject()) {
        ws.groundVelocity = ground->getVelocityInLocalPoint(ws.hitPoint - ground->getCenterOfMassPosition());
        if (!ground->isKinematicObject() && ground->getInvMass() > 0)
            ws.groundBody = const_cast<btRigidBody*>(ground);
    }
    // Taken where StepBody applies the force, the contact raised by forceAppPointDistance, and
    // with the pose at the start of the step. Tyre uses these values for all sub-steps.
    const btVector3 rApp = ws.hitPoint + up * wc.forceAppPointDistance() - com;
    ws.wFwd = InverseMassAlong(body->getInvMass(), body->getInvInertiaTensorWorld(), rApp, ws.fwd);
    ws.wSide = InverseMassAlong(body->getInvMass(), body->getInvInertiaTensorWorld(), rApp, ws.side);
}

void VehicleSolver::RestingWheels(Rigidbody&, float) {
    // A kinematic or sleeping body: contacts and loads are reported, nothing is pushed.
    for (WheelStep& ws : wheels_) {
        WheelCollider& wc = *ws.wc;
        WheelData& wd = *ws.wd;
        wd.lastSubsteps = 0;
        wd.stickLong = wd.stickLat = 0;
        wd.hit = WheelHit{};
        wd.grounded = false;
        wd.extension = wc.suspensionDistance();
        if (!ws.hit) continue;
        const float e = ws.planeDistance / ws.upDotN - wc.radius();
        // The ground is further than the wheel can extend, so it hangs free even though the ray
        // hit.
        if (e > wc.suspensionDistance()) continue;
        const float x = wc.suspensionDistance() - e;
        const JointSpring& s = wc.suspensionSpring();
        wd.grounded = true;
        wd.extension = std::clamp(e, 0.0f, wc.suspensionDistance());
        wd.hit.point = FromBt(ws.hitPoint);
        wd.hit.normal = FromBt(ws.normal);
        wd.hit.forwardDir = FromBt(ws.fwd);
        wd.hit.sidewaysDir = FromBt(ws.side);
        // Spring force only, as no motion is considered here: spring 30000, travel 0.3, target 0.5
        // and compression 0.2 give 30000 * (0.2 - 0.15) = 1500 N.
        wd.hit.force = std::max(0.0f, s.spring * (x - s.targetPosition * wc.suspensionDistance()));
        wd.hit.collider = ws.groundCollider;
    }
}

// One step for one body. v and w are a local prediction that lets the sub-steps react to each
// other; the body itself gets just the summed wheel impulses at the end.
void VehicleSolver::StepBody(PhysicsWorld& world, Rigidbody& rb, float dt) {
    BodyData& bd = rb.data();
    btRigidBody* body = bd.body.get();
    if (!body || !bd.inWorld) {
        for (WheelCollider* wc : bd.wheels) wc->wheel().grounded = false;
        return;
    }
    wheels_.clear();
    for (WheelCollider* wc : bd.wheels) {
        if (!wc->isActiveAndEnabled()) {
            wc->wheel().grounded = false;
            continue;
        }
        WheelStep ws;
        ws.wc = wc;
        ws.wd = &wc->wheel();
        AimWheel(rb, ws);
        wheels_.push_back(ws);
    }
    GatherGround(world, rb, dt);
    for (WheelStep& ws : wheels_) CastWheel(rb, ws);
    UpdateSprungMasses(rb);
    // Checked after the casts and the mass split, so a resting body still reports its contacts.
    if (rb.isKinematic() || body->getActivationState() == ISLAND_SLEEPING) {
        RestingWheels(rb, dt);
        return;
    }

    const int steps = SubstepsFor(rb);
    const float h = dt / static_cast<float>(steps);
    btVector3 v = body->getLinearVelocity();
    btVector3 w = body->getAngularVelocity();
    const float invMass = body->getInvMass();
    const btMatrix3x3& invInertia = body->getInvInertiaTensorWorld();
    const btVector3 linearFactor = body->getLinearFactor();
    const btVector3 angularFactor = body->getAngularFactor();
    const btVector3 gravity = body->getGravity();
    // Used for the prediction only. Bullet applies these forces and gravity itself, so they must
    // stay out of the impulse handed over below or they would count twice.
    const btVector3 force = body->getTotalForce() + bd.jointForce;
    const btVector3 torque = body->getTotalTorque() + bd.jointTorque;
    btVector3 impulse(0, 0, 0), angularImpulse(0, 0, 0);
    int share = 0;
    // The first sub-step guesses the sharing wheels from the ray hits; later ones use the number
    // that really touched in the sub-step before.
    for (const WheelStep& ws : wheels_) share += ws.hit ? 1 : 0;
    share = std::max(share, 1);

    for (int k = 0; k < steps; ++k) {
        btVector3 sumF(0, 0, 0), sumT(0, 0, 0);
        int grounded = 0;
        for (WheelStep& ws : wheels_) {
            WheelCollider& wc = *ws.wc;
            WheelData& wd = *ws.wd;
            const float travel = wc.suspensionDistance();
            if (!ws.hit) {
                FreeSpin(wc, wd, h);
                ws.extension = travel;
                continue;
            }
            const float reach = ws.planeDistance / ws.upDotN;  // mount to ground along the suspension
            // With radius 0.5 and travel 0.3, a mount 0.9 m above the ground gives 0.4, out of
            // reach; at 0.7 m it gives 0.2, a compression of 0.1.
            const float e = reach - wc.radius();
            if (e > travel) {
                FreeSpin(wc, wd, h);
                ws.extension = travel;
                continue;
            }
            ++grounded;
            const JointSpring& spring = wc.suspensionSpring();
            const float x = travel - e;
            const btVector3 vMount = v + w.cross(ws.mountRel) - ws.groundVelocity;
            // Positive while the suspension is being compressed; the division turns speed along
            // the normal into speed along the strut.
            const float xdot = -vMount.dot(ws.normal) / ws.upDotN;
            float load = spring.spring * (x - spring.targetPosition * travel) + spring.damper * xdot;
            // Here e is negative: the wheel is pushed past its travel. The stop's force comes on
            // top of the normal spring and damper.
            if (x > travel) {
                load += kBumpStiffness * spring.spring * (x - travel) +
                        kBumpDamping * spring.damper * std::max(xdot, 0.0f);
            }
            // Fast rebound can make the damper outweigh the spring, but the ground cannot pull the
            // wheel down.
            load = std::max(load, 0.0f);
            const btVector3 rContact = ws.mountRel - ws.up * reach;
            const btVector3 vContact = v + w.cross(rContact) - ws.groundVelocity;
            float slipF = 0, slipS = 0;
            const TyreForce tyre =
                Tyre(wc, wd, ws, load, vContact.dot(ws.fwd), vContact.dot(ws.side), h, share, slipF, slipS);
            // The strut pushes along the ground normal: none of its force leaks along the ground.
            const btVector3 f = ws.normal * load + ws.fwd * tyre.fx + ws.side * tyre.fy;
            const btVector3 rApp = rContact + ws.up * wc.forceAppPointDistance();
            sumF += f;
            sumT += rApp.cross(f);
            ws.groundImpulse += f * h;
            ws.loadSum += load;
            ws.slipF = slipF;
            ws.slipS = slipS;
            ws.groundedSteps++;
            ws.extension = std::clamp(e, 0.0f, travel);
        }
        // Every wheel above saw the same body state; the body moves once for all of them.
        v += ((sumF + force) * invMass + gravity) * h * linearFactor;
        w += (invInertia * (sumT + torque)) * h * angularFactor;
        for (WheelStep& ws : wheels_) {
            // Advances the plane with the new velocity, so the next sub-step sees the compression
            // this one caused without another ray.
            if (ws.hit) ws.planeDistance += h * (v + w.cross(ws.mountRel) - ws.groundVelocity).dot(ws.normal);
        }
        // Wheel forces alone are summed.
        impulse += sumF * h;
        angularImpulse += sumT * h;
        share = std::max(grounded, 1);
    }
    body->applyCentralImpulse(impulse);
    body->applyTorqueImpulse(angularImpulse);

    for (WheelStep& ws : wheels_) {
        WheelData& wd = *ws.wd;
        if (ws.groundBody && ws.groundedSteps > 0) {
            // Woken before the push, as Bullet does not move a sleeping body. It gets the opposite
            // of the summed wheel force at the point hit by the ray.
            ws.groundBody->activate(true);
            ws.groundBody->applyImpulse(-ws.groundImpulse,
                                        ws.hitPoint - ws.groundBody->getCenterOfMassPosition());
        }
        wd.lastSubsteps = steps;
        // One touching sub-step is enough to count as grounded, while the extension is that of the
        // last sub-step.
        wd.grounded = ws.groundedSteps > 0;
        wd.extension = ws.extension;
        // Turns the whole step at the final spin; fmod keeps the sign, so the angle stays between
        // -360 and 360.
        wd.spinDegrees = std::fmod(wd.spinDegrees + wd.omega * dt * Mathf::Rad2Deg, 360.0f);
        if (wd.grounded) {
            wd.hit.point = FromBt(ws.hitPoint);
            wd.hit.normal = FromBt(ws.normal);
            wd.hit.forwardDir = FromBt(ws.fwd);
            wd.hit.sidewaysDir = FromBt(ws.side);
            // Averaged over all sub-steps, not just the grounded ones: 4000 N during half of them
            // is reported as 2000 N.
            wd.hit.force = ws.loadSum / static_cast<float>(steps);
            wd.hit.forwardSlip = ws.slipF;
            wd.hit.sidewaysSlip = ws.slipS;
            wd.hit.collider = ws.groundCollider;
        } else {
            wd.hit = WheelHit{};
        }
    }
}

void VehicleSolver::DrawWheels(const std::vector<Rigidbody*>& bodies) const {
    DebugDrawer& draw = DebugDrawer::Instance();
    if (!draw.wheels) return;
    for (const Rigidbody* rb : bodies) {
        for (const WheelCollider* wc : rb->data().wheels) {
            const WheelData& wd = wc->wheel();
            if (!wd.grounded) continue;
            const btVector3 p = ToBt(wd.hit.point);
            // The load line is 0.5 m long plus 1 cm per 1000 N, so 50000 N draws 1 m.
            draw.Add(p, p + ToBt(wd.hit.normal) * (0.5f + wd.hit.force * 1e-5f), Color::green());
            draw.Add(p, p + ToBt(wd.hit.forwardDir) * 0.5f, Color::blue());
            draw.Add(p, p + ToBt(wd.hit.sidewaysDir) * 0.3f, Color::red());
        }
    }
}

}  // namespace engine::physics_detail
