#include "game/world/LaneTemplates.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/truck/TruckLayers.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/WaypointGame.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kHalf = MapPartCatalog::kCell / 2;
constexpr float kDegrees = 180.0f / float(std::numbers::pi);

// Target speeds, km/h.
constexpr int kHighwaySpeed = 100, kTwoLaneSpeed = 80, kDirtSpeed = 40;
constexpr int kHighwayCurveSpeed = 90, kTwoLaneCurveSpeed = 60, kDirtCurveSpeed = 30;
constexpr int kJunctionApproachSpeed = 50, kStraightOverSpeed = 40, kLeftTurnSpeed = 25, kRightTurnSpeed = 20;
constexpr int kRoundaboutSpeed = 30, kTollSpeed = 30, kRampSpeed = 40, kSlipRoadSpeed = 60;
constexpr int kDrivewaySpeed = 20, kLotSpeed = 10, kPumpSpeed = 5;
constexpr float kTurnSideAccel = 2.5f;  // m/s² across the lane that traffic takes a junction's turn at
constexpr int kSlowestTurnSpeed = 10;   // km/h

struct NodeStyle {
    int speed = kTwoLaneSpeed;
    OpcionDeGiro turn = OpcionDeGiro::None;
    bool onlyForCars = false, onlyForTrucks = false, cancelSpawn = false;
};

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

// Makes the nodes of one lane: a node on every point but the last, each with its connector on
// the next point. With `centre` every segment is an arc around it.
class LaneSketch {
  public:
    explicit LaneSketch(engine::Transform& parent) : parent_(parent) {}
    engine::Transform& parent() { return parent_; }

    std::vector<WaypointGame*> Lane(const std::vector<Vector3>& points, const NodeStyle& style,
                                    const std::optional<Vector3>& centre = std::nullopt) {
        std::vector<WaypointGame*> nodes;
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            nodes.push_back(Node(points[i], points[i + 1], style, centre));
        return nodes;
    }

    // A lane whose segments each have their own arc centre (none: straight) and speed.
    std::vector<WaypointGame*> Lane(const std::vector<Vector3>& points, const std::vector<NodeStyle>& styles,
                                    const std::vector<std::optional<Vector3>>& centres) {
        std::vector<WaypointGame*> nodes;
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            nodes.push_back(Node(points[i], points[i + 1], styles[i], centres[i]));
        return nodes;
    }

    // One segment from the end of an incoming lane to the start of an outgoing one: straight on,
    // or a quarter arc whose centre lies square to both lanes.
    WaypointGame* Turn(const Vector3& from, const Vector3& fromDirection, const Vector3& to,
                       const Vector3& toDirection, NodeStyle style) {
        if (Vector3::Dot(fromDirection, toDirection) > 0.9f) {
            style.speed = std::min(style.speed, kStraightOverSpeed);
            return Node(from, to, style, std::nullopt);
        }
        const Vector3 centre = from + toDirection * Vector3::Dot(to - from, toDirection);
        const bool right = fromDirection.z * toDirection.x - fromDirection.x * toDirection.z > 0;
        style.turn = right ? OpcionDeGiro::Right : OpcionDeGiro::Left;
        style.speed = std::min(style.speed, right ? kRightTurnSpeed : kLeftTurnSpeed);
        // A tight arc is taken slower still: a van at the right-turn speed on a 5 m radius slides wide.
        const float radius = Flat(from - centre).magnitude();
        style.speed = std::max(std::min(style.speed, int(std::sqrt(kTurnSideAccel * radius) * 3.6f)), kSlowestTurnSpeed);
        return Node(from, to, style, centre);
    }

  private:
    WaypointGame* Node(const Vector3& at, const Vector3& next, const NodeStyle& style,
                       const std::optional<Vector3>& centre) {
        engine::GameObject* go = engine::GameObject::Create("WaypointGame", &parent_);
        go->transform()->SetLocalPosition(at);
        go->SetTag(WaypointGame::kTag);
        // Made in the size and on the layer the node's set-up gives it: a map sets up tens of
        // thousands of nodes, and each change would rebuild a collider already in the world.
        go->SetLayer(TruckLayers::Layer(WaypointGame::kName));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        const float side = WaypointGame::kColliderSize;
        box->SetSize(Vector3(side, side, side));
        auto* node = go->AddComponent<WaypointGame>();
        node->velocidad = style.speed;
        node->direccionDeGiro = style.turn;
        node->onlyForCars = style.onlyForCars;
        node->onlyForTrucks = style.onlyForTrucks;
        node->cancelSpawn = style.cancelSpawn;
        // Every template is authored on its own surface.
        node->hasBakedHeight = true;
        node->height = at.y;

        // The connector faces along the lane where the segment ends: the arc's tangent on a curve.
        Vector3 along = Flat(next - at);
        if (centre) {
            const Vector3 radial = Flat(next - *centre);
            Vector3 tangent(radial.z, 0, -radial.x);
            if (Vector3::Dot(tangent, along) < 0) tangent = -tangent;
            along = tangent;
        }
        engine::GameObject* connector = engine::GameObject::Create("wpConnector", go->transform());
        connector->transform()->SetLocalPosition(next - at);
        if (along.sqrMagnitude() > 1e-6f)
            connector->transform()->SetLocalRotation(engine::Quaternion::LookRotation(along.normalized()));
        connector->AddComponent<WaypointConnectorGame>();
        node->wpConnector = connector->transform();

        engine::GameObject* pivot = engine::GameObject::Create("wpCurveCenter", go->transform());
        auto* arc = pivot->AddComponent<WaypointCurveCenter>();
        if (centre) {
            pivot->transform()->SetLocalPosition(*centre - at);
            arc->radius = Flat(at - *centre).magnitude();
            arc->angle = std::acos(std::clamp(
                             Vector3::Dot(Flat(at - *centre).normalized(), Flat(next - *centre).normalized()),
                             -1.0f, 1.0f)) *
                         kDegrees;
            arc->distance = arc->radius * arc->angle / kDegrees;
            node->isCurve = true;
            node->curveAmplitude = arc->angle;
        }
        node->wpCurveCenter = pivot->transform();
        node->direction = std::atan2(along.x, along.z) * kDegrees;
        return node;
    }

    engine::Transform& parent_;
};

int OpenRoadSpeed(RoadClass roadClass, bool curve) {
    switch (roadClass) {
        case RoadClass::Highway:
            return curve ? kHighwayCurveSpeed : kHighwaySpeed;
        case RoadClass::Dirt:
            return curve ? kDirtCurveSpeed : kDirtSpeed;
        case RoadClass::TwoLane:
            break;
    }
    return curve ? kTwoLaneCurveSpeed : kTwoLaneSpeed;
}

Vector3 Outward(float headingDegrees) {
    const float a = headingDegrees / kDegrees;
    return Vector3(std::round(std::sin(a) * 1e4f) / 1e4f, 0, std::round(std::cos(a) * 1e4f) / 1e4f);
}

Vector3 RightOf(const Vector3& direction) {
    return Vector3(direction.z, 0, -direction.x);
}

// The speed of an arc: the quarter curve of one cell (30 m) takes the class's curve speed, a
// wider bend the speed of the same side force, up to the open road's; a tighter one (a hairpin)
// is taken like a junction's turn.
int ArcSpeed(RoadClass roadClass, float radius) {
    constexpr float kCellCurveRadius = MapPartCatalog::kCell / 2;  // m
    if (radius < kCellCurveRadius - 0.5f)
        return std::max(int(std::sqrt(kTurnSideAccel * radius) * 3.6f), kSlowestTurnSpeed);
    const float wider = float(OpenRoadSpeed(roadClass, true)) * std::sqrt(radius / kCellCurveRadius);
    return std::min(int(wider), OpenRoadSpeed(roadClass, false));
}

// One lane of a path in its driving direction (`direction` -1: from its last point back), offset
// from the centreline: its points, each segment's arc centre and speed. On an arc the lane keeps
// its offset square to it, ends included, and turns about the same centre; both lanes of a bend
// take the speed of its centreline.
struct LanePlan {
    std::vector<Vector3> points;
    std::vector<std::optional<Vector3>> centres;
    std::vector<NodeStyle> styles;
};

LanePlan OffsetLane(const RoadPath& path, float offset, int direction) {
    const RoadPath line = path.Offset(offset, direction < 0);
    LanePlan lane;
    lane.points = line.points;
    lane.centres = line.centres;
    lane.styles.resize(lane.centres.size());
    for (std::size_t i = 0; i < lane.centres.size(); ++i) {
        const Vector3 onCentreline = direction < 0 ? path.points[path.points.size() - 1 - i] : path.points[i];
        lane.styles[i].speed = lane.centres[i]
                                   ? ArcSpeed(path.roadClass, Flat(onCentreline - *lane.centres[i]).magnitude())
                                   : OpenRoadSpeed(path.roadClass, false);
    }
    return lane;
}

// Each lane of each path in both directions: straights, grades, curves, bends, hairpins, bridges
// and dirt tracks.
void PlainRoad(LaneSketch& sketch, const MapPartShape& shape) {
    for (const RoadPath& path : shape.roads)
        for (float offset : MapPartCatalog::LaneOffsets(path.roadClass))
            for (int direction : {1, -1}) {
                const LanePlan lane = OffsetLane(path, offset, direction);
                sketch.Lane(lane.points, lane.styles, lane.centres);
            }
}

// The toll plaza: the inner lanes pass between the middle booths, the outer lanes swing out to the
// gap beyond the next booth and back.
void Toll(LaneSketch& sketch) {
    const std::vector<float> lanes = MapPartCatalog::LaneOffsets(RoadClass::Highway);
    const float inner = lanes.front(), outer = lanes.back();
    constexpr float kOuterGap = 9.6f;  // m, between the booths at 7.2 m and 12 m
    constexpr float kBooths = 6.0f;    // m either side of the booths' middle
    NodeStyle style;
    style.speed = kTollSpeed;
    for (float side : {1.0f, -1.0f}) {
        std::vector<Vector3> in{{inner, 0, -kHalf},
                                {inner, 0, -kHalf / 2},
                                {inner, 0, 0},
                                {inner, 0, kHalf / 2},
                                {inner, 0, kHalf}};
        std::vector<Vector3> out{{outer, 0, -kHalf},      {outer, 0, -kHalf / 2}, {kOuterGap, 0, -kBooths},
                                 {kOuterGap, 0, kBooths}, {outer, 0, kHalf / 2},  {outer, 0, kHalf}};
        // Southbound is the northbound lane turned half round.
        for (std::vector<Vector3>* lane : {&in, &out})
            for (Vector3& p : *lane) p = Vector3(p.x * side, 0, p.z * side);
        sketch.Lane(in, style);
        sketch.Lane(out, style);
    }
}

// A junction of two-lane arms (the T and the crossing): each arm's lanes run between the edge and
// a stop line short of the crossing road; from each stop line a turning lane leads to every other
// arm's outgoing lane.
void Crossing(LaneSketch& sketch, const MapPartShape& shape) {
    const float offset = MapPartCatalog::LaneOffsets(RoadClass::TwoLane).front();
    const float stop = 2 * MapPartCatalog::HalfRoadWidth(RoadClass::TwoLane);
    const float middle = (stop + kHalf) / 2;
    NodeStyle approach;
    approach.speed = kJunctionApproachSpeed;
    struct Arm {
        Vector3 out, right;
    };
    std::vector<Arm> arms;
    for (const RoadEnd& end : shape.ends)
        arms.push_back({Outward(end.headingDegrees), RightOf(Outward(end.headingDegrees))});
    for (const Arm& arm : arms) {
        sketch.Lane({arm.out * stop + arm.right * offset, arm.out * middle + arm.right * offset,
                     arm.out * kHalf + arm.right * offset},
                    approach);
        sketch.Lane({arm.out * kHalf - arm.right * offset, arm.out * middle - arm.right * offset,
                     arm.out * stop - arm.right * offset},
                    approach);
    }
    for (const Arm& from : arms)
        for (const Arm& to : arms)
            if (&from != &to)
                sketch.Turn(from.out * stop - from.right * offset, -from.out,
                            to.out * stop + to.right * offset, to.out, approach);
}

// The one-way ring, anticlockwise seen from above, on the ring road's centreline; each arm's
// incoming lane merges into it just before the arm and its outgoing lane leaves just after.
void Roundabout(LaneSketch& sketch, const MapPartShape& shape) {
    const RoadPath* ring = nullptr;
    for (const RoadPath& path : shape.roads)
        if (path.closed) ring = &path;
    if (!ring) return;
    const float radius = Flat(ring->points.front()).magnitude();
    const float offset = MapPartCatalog::LaneOffsets(RoadClass::TwoLane).front();
    const float delta = std::asin(offset / radius) * kDegrees;
    auto onRing = [&](float degrees) {
        const float a = degrees / kDegrees;
        return Vector3(radius * std::sin(a), 0, radius * std::cos(a));
    };
    std::vector<float> headings;
    for (const RoadEnd& end : shape.ends) headings.push_back(end.headingDegrees);
    // Driving anticlockwise, the angle about the centre falls.
    std::sort(headings.begin(), headings.end(), std::greater<>());
    std::vector<Vector3> loop;
    constexpr int kSegmentsBetweenArms = 4;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const float arm = headings[i];
        float next = headings[(i + 1) % headings.size()];
        if (next >= arm) next -= 360.0f;
        loop.push_back(onRing(arm + delta));  // where the arm's outgoing lane leaves
        const float from = arm - delta, to = next + delta;
        for (int k = 0; k < kSegmentsBetweenArms; ++k)
            loop.push_back(onRing(from + (to - from) * float(k) / kSegmentsBetweenArms));
    }
    loop.push_back(loop.front());
    NodeStyle ringStyle;
    ringStyle.speed = kRoundaboutSpeed;
    sketch.Lane(loop, ringStyle, Vector3::zero());
    const float middle = (radius + kHalf) / 2;
    for (float heading : headings) {
        const Vector3 out = Outward(heading), right = RightOf(out);
        std::vector<WaypointGame*> outgoing = sketch.Lane(
            {onRing(heading + delta), out * middle + right * offset, out * kHalf + right * offset},
            ringStyle);
        outgoing.front()->direccionDeGiro = OpcionDeGiro::Right;
        std::vector<WaypointGame*> incoming = sketch.Lane(
            {out * kHalf - right * offset, out * middle - right * offset, onRing(heading - delta)},
            ringStyle);
        incoming.back()->direccionDeGiro = OpcionDeGiro::Right;
    }
}

// The highway narrows to the two-lane road: both lanes of each carriageway merge into (or fan out
// from) the two-lane road's lane at the piece's middle.
void Transition(LaneSketch& sketch) {
    const std::vector<float> lanes = MapPartCatalog::LaneOffsets(RoadClass::Highway);
    const float offset = MapPartCatalog::LaneOffsets(RoadClass::TwoLane).front();
    NodeStyle style;
    style.speed = kTwoLaneSpeed;
    const Vector3 merge(offset, 0, 0), fan(-offset, 0, 0);
    for (float x : lanes) {
        std::vector<WaypointGame*> in = sketch.Lane({{x, 0, -kHalf}, {x, 0, -kHalf / 2}, merge}, style);
        if (x == lanes.back()) in.back()->direccionDeGiro = OpcionDeGiro::Left;
        std::vector<WaypointGame*> out = sketch.Lane({fan, {-x, 0, -kHalf / 2}, {-x, 0, -kHalf}}, style);
        if (x == lanes.back()) out.front()->direccionDeGiro = OpcionDeGiro::Right;
    }
    sketch.Lane({merge, {offset, 0, kHalf / 2}, {offset, 0, kHalf}}, style);
    sketch.Lane({{-offset, 0, kHalf}, {-offset, 0, kHalf / 2}, fan}, style);
}

// A highway with an at-grade slip road to the east: the outer northbound lane turns off right and
// the slip road joins it again; the southbound inner lane turns off left across the median, and
// the slip road turns left onto it.
void HighwayExit(LaneSketch& sketch) {
    const std::vector<float> lanes = MapPartCatalog::LaneOffsets(RoadClass::Highway);
    const float inner = lanes.front(), outer = lanes.back();
    const float offset = MapPartCatalog::LaneOffsets(RoadClass::TwoLane).front();
    const float turnOff = 8.0f;  // m before the slip road's centreline where the outer lane turns off
    const float slipStart = outer + turnOff - offset;  // m east: where the slip road's lanes begin
    const float crossing = slipStart + inner;          // m, radius of the left turns across the median
    NodeStyle highway;
    highway.speed = kHighwaySpeed;
    const Vector3 north(0, 0, 1), south(0, 0, -1), east(1, 0, 0), west(-1, 0, 0);
    const Vector3 exitBranch(outer, 0, -turnOff), rejoin(outer, 0, turnOff);
    const Vector3 southBranch(-inner, 0, crossing - offset), southRejoin(-inner, 0, -crossing + offset);
    const Vector3 slipOut(slipStart, 0, -offset), slipIn(slipStart, 0, offset);
    sketch.Lane(
        {{inner, 0, -kHalf}, {inner, 0, -kHalf / 2}, {inner, 0, 0}, {inner, 0, kHalf / 2}, {inner, 0, kHalf}},
        highway);
    sketch.Lane({{outer, 0, -kHalf},
                 {outer, 0, -kHalf / 2},
                 exitBranch,
                 rejoin,
                 {outer, 0, (rejoin.z + kHalf) / 2},
                 {outer, 0, kHalf}},
                highway);
    sketch.Lane({{-outer, 0, kHalf},
                 {-outer, 0, kHalf / 2},
                 {-outer, 0, 0},
                 {-outer, 0, -kHalf / 2},
                 {-outer, 0, -kHalf}},
                highway);
    sketch.Lane({{-inner, 0, kHalf}, southBranch, southRejoin, {-inner, 0, -kHalf}}, highway);
    NodeStyle ramp;
    ramp.speed = kRampSpeed;
    sketch.Turn(exitBranch, north, slipOut, east, ramp);
    sketch.Turn(southBranch, south, slipOut, east, ramp);
    sketch.Turn(slipIn, west, rejoin, north, ramp);
    sketch.Turn(slipIn, west, southRejoin, south, ramp);
    NodeStyle slip;
    slip.speed = kSlipRoadSpeed;
    sketch.Lane({slipOut, {(slipStart + kHalf) / 2, 0, -offset}, {kHalf, 0, -offset}}, slip);
    sketch.Lane({{kHalf, 0, offset}, {(slipStart + kHalf) / 2, 0, offset}, slipIn}, slip);
}

// The interchange (see `MapPartCatalog`): the highway's lanes straight through; the ramp off
// each carriageway branches from its outer lane at the piece's edge and runs on the ramp's right
// half to the stop line of its junction, the ramp on leaves the junction and merges into the outer
// lane short of the far edge. At each junction the two-lane road's lanes stop either side, and turning
// lanes lead from the road and the ramp off to every way out (the ramp on included).
void Interchange(LaneSketch& sketch, const MapPartShape& shape) {
    const std::vector<float> lanes = MapPartCatalog::LaneOffsets(RoadClass::Highway);
    const float offset = MapPartCatalog::LaneOffsets(RoadClass::TwoLane).front();
    const float stop = 2 * MapPartCatalog::HalfRoadWidth(RoadClass::TwoLane);
    const float halfZ = shape.sizeZ / 2, junction = MapPartCatalog::kInterchangeJunction;
    const RoadPath& cross = shape.roads[2];
    // The two-lane road's height at x, from its points.
    auto height = [&](float x) {
        for (std::size_t i = 0; i + 1 < cross.points.size(); ++i) {
            const Vector3 a = cross.points[i], b = cross.points[i + 1];
            if (x >= a.x && x <= b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
        return 0.0f;
    };
    NodeStyle highway, approach, slip;
    highway.speed = kHighwaySpeed;
    approach.speed = kJunctionApproachSpeed;
    slip.speed = kSlipRoadSpeed;
    // The northbound half with its ramps and the junction east of the highway; the southbound half
    // is the same turned half round.
    for (const float s : {1.0f, -1.0f}) {
        auto at = [s](float x, float y, float z) { return Vector3(s * x, y, s * z); };
        // The ramp on merges a few metres short of the edge, so one lane leaves the piece per lane.
        const float merge = halfZ - 6;
        sketch.Lane({at(lanes.front(), 0, -halfZ), at(lanes.front(), 0, -halfZ * 2 / 3), at(lanes.front(), 0, -halfZ / 3),
                     at(lanes.front(), 0, 0), at(lanes.front(), 0, halfZ / 3), at(lanes.front(), 0, halfZ * 2 / 3),
                     at(lanes.front(), 0, halfZ)},
                    highway);
        sketch.Lane({at(lanes.back(), 0, -halfZ), at(lanes.back(), 0, -halfZ * 2 / 3), at(lanes.back(), 0, -halfZ / 3),
                     at(lanes.back(), 0, 0), at(lanes.back(), 0, halfZ / 3), at(lanes.back(), 0, halfZ * 2 / 3),
                     at(lanes.back(), 0, merge), at(lanes.back(), 0, halfZ)},
                    highway);
        // The ramp's lane from the end of its first straight to the end of its last arc.
        auto rampLane = [&](const RoadPath& ramp, LanePlan& lane, std::size_t& first, std::size_t& last) {
            lane = OffsetLane(ramp, offset, 1);
            first = 0;
            while (first < lane.centres.size() && !lane.centres[first]) ++first;
            last = lane.centres.size();
            while (last > 0 && !lane.centres[last - 1]) --last;
        };
        LanePlan off, on;
        std::size_t offFirst, offLast, onFirst, onLast;
        rampLane(shape.roads[s > 0 ? 3 : 5], off, offFirst, offLast);
        rampLane(shape.roads[s > 0 ? 4 : 6], on, onFirst, onLast);
        {
            std::vector<Vector3> points{at(lanes.back(), 0, -halfZ)};
            std::vector<NodeStyle> styles{slip};
            std::vector<std::optional<Vector3>> centres{std::nullopt};
            for (std::size_t i = offFirst; i <= offLast; ++i) {
                points.push_back(off.points[i]);
                if (i < offLast) styles.push_back(off.styles[i]), centres.push_back(off.centres[i]);
            }
            sketch.Lane(points, styles, centres);
        }
        {
            // From the junction's north arm (the first arc's start) to the merge at the edge.
            std::vector<Vector3> points;
            std::vector<NodeStyle> styles;
            std::vector<std::optional<Vector3>> centres;
            for (std::size_t i = onFirst; i <= onLast; ++i) {
                points.push_back(on.points[i]);
                if (i < onLast) styles.push_back(on.styles[i]), centres.push_back(on.centres[i]);
            }
            points.push_back(at(lanes.back(), 0, merge));
            styles.push_back(slip);
            centres.push_back(std::nullopt);
            sketch.Lane(points, styles, centres);
        }
        // The two-lane road on this side: from the bridge's middle to the junction and on to the
        // edge, and back.
        std::vector<Vector3> east, west;
        for (const Vector3& p : cross.points)
            if (p.x >= 0 && p.x <= junction - stop + 0.01f) east.push_back(p);
        std::vector<Vector3> toBridge, toJunction, outward, inward;
        for (const Vector3& p : east) toJunction.push_back(at(p.x, p.y, -offset));
        for (auto p = east.rbegin(); p != east.rend(); ++p) toBridge.push_back(at(p->x, p->y, offset));
        for (const Vector3& p : cross.points)
            if (p.x >= junction + stop - 0.01f) outward.push_back(at(p.x, p.y, -offset));
        for (auto p = cross.points.rbegin(); p != cross.points.rend(); ++p)
            if (p->x >= junction + stop - 0.01f) inward.push_back(at(p->x, p->y, offset));
        sketch.Lane(toJunction, approach);
        sketch.Lane(outward, approach);
        sketch.Lane(inward, approach);
        sketch.Lane(toBridge, approach);
        // The junction: in from the bridge (west arm), from the edge (east arm) and off the ramp
        // (south arm); out to the edge, to the bridge and onto the ramp (north arm).
        const Vector3 eastward = at(1, 0, 0), westward = at(-1, 0, 0), northward = at(0, 0, 1);
        const float low = height(junction - stop);
        struct Way {
            Vector3 at, direction;
        };
        const Way in[] = {{at(junction - stop, low, -offset), eastward},
                          {at(junction + stop, 0, offset), westward},
                          {off.points[offLast], northward}};
        const Way out[] = {{at(junction + stop, 0, -offset), eastward},
                           {at(junction - stop, low, offset), westward},
                           {on.points[onFirst], northward}};
        for (const Way& from : in)
            for (const Way& to : out)
                if (Vector3::Dot(from.direction, to.direction) > -0.5f)
                    sketch.Turn(from.at, from.direction, to.at, to.direction, approach);
    }
}

// The car park east of a big station's forecourt, its nodes in a group of their own
// ("estacionamiento") that traffic makes a parking area of: one entry branching off the driveway
// clear of the lanes to the pumps, then a lane to each of four bays nosed in towards the shop. A
// car that reaches a bay stays there; the way on behind the bays back to the forecourt's exit
// only keeps the graph without dead ends.
void CarPark(LaneSketch& sketch, const Vector3& branch, const Vector3& gather, NodeStyle style) {
    engine::Transform* group = engine::GameObject::Create(LaneTemplates::kCarParkGroup, &sketch.parent())->transform();
    LaneSketch park(*group);
    style.onlyForCars = true;
    constexpr float kBehind = 12.5f;  // m, z of the way on behind the bays
    // It leaves the driveway before the forecourt, clear of the lanes to the pumps.
    const Vector3 entry(14, 0, -14);
    park.Lane({branch, {9, 0, -19}, entry}, style);
    std::vector<Vector3> behind;
    for (float x : LaneTemplates::kCarParkBays) {
        std::vector<WaypointGame*> bay = park.Lane(
            {entry, {x, 0, -3}, {x, 0, LaneTemplates::kCarParkBayZ}, {x, 0, kBehind}}, style);
        bay.back()->isParking = true;
        behind.insert(behind.begin(), Vector3(x, 0, kBehind));
    }
    behind.push_back({10, 0, kBehind});
    behind.push_back(gather);
    NodeStyle out = style;
    out.cancelSpawn = true;
    park.Lane(behind, out);
}

// A site's driveway from the road at its south edge and the lanes of its lot: pumps and parking at
// stations, a customer slot at workshops, a turning loop with truck parking at yards, a turning
// loop at the player's home that the traffic keeps out of.
void Site(LaneSketch& sketch, const MapPartShape& shape) {
    if (shape.roads.empty()) return;
    const float offset = MapPartCatalog::LaneOffsets(shape.roads.front().roadClass).front();
    const bool yard = shape.category == MapPartCategory::Logistics;
    const bool home = shape.key == "casa_jugador";
    NodeStyle drive;
    drive.speed = kDrivewaySpeed;
    drive.onlyForTrucks = yard;  // cars have no business in a freight yard
    drive.cancelSpawn = home;
    const Vector3 in(offset, 0, -14), out(-offset, 0, -14);
    sketch.Lane({{offset, 0, -kHalf}, {offset, 0, -22}, in}, drive);
    sketch.Lane({out, {-offset, 0, -22}, {-offset, 0, -kHalf}}, drive);
    NodeStyle lot = drive;
    lot.speed = kLotSpeed;
    if (shape.key.find("estacion_servicio") != std::string::npos) {
        // A lane along the right of each pump island, its stop at the pump; a slot before the
        // shop; all leave round the west side of the forecourt.
        const int pumps = shape.key == "estacion_servicio_chica" ? 2 : 3;
        const Vector3 gather(-13, 0, 6), leave(-13, 0, -8);
        for (int i = 0; i < pumps; ++i) {
            const float x = (float(i) - float(pumps - 1) / 2) * 7.0f + 3.0f;
            std::vector<WaypointGame*> lane =
                sketch.Lane({in, {x, 0, -10}, {x, 0, -4}, {x, 0, 3}, gather}, lot);
            WaypointGame* pump = lane[2];
            pump->chargeFuel = true;
            pump->minMaxChargeFuelTime = engine::Vector2(20, 60);
            pump->velocidad = kPumpSpeed;
        }
        // The slot is a car park of one bay: a car stays in it, and one that took its lane after it
        // would wait behind it for good, the queue backing out onto the road.
        engine::Transform* slot = engine::GameObject::Create(LaneTemplates::kCarParkGroup, &sketch.parent())->transform();
        LaneSketch slotSketch(*slot);
        NodeStyle cars = lot;
        cars.onlyForCars = true;
        // At the small station it leaves the driveway before the forecourt and runs up its east edge:
        // from the way in it crossed the lane to the east pump.
        const bool small = shape.key == "estacion_servicio_chica";
        const std::vector<Vector3> slotWay =
            small ? std::vector<Vector3>{{offset, 0, -22}, {13, 0, -16}, {13, 0, 2}, {6, 0, 11}, gather}
                  : std::vector<Vector3>{in, {13, 0, 2}, {6, 0, 11}, gather};
        std::vector<WaypointGame*> parking = slotSketch.Lane(slotWay, cars);
        const std::size_t bay = slotWay.size() - 2;
        parking[bay]->isParking = true;
        // Nothing spawns on the way in; a car may be placed in the bay itself.
        for (std::size_t i = 0; i < bay; ++i) parking[i]->cancelSpawn = true;
        sketch.Lane({gather, leave, out}, lot);
        if (shape.key == "estacion_servicio_grande") CarPark(sketch, {offset, 0, -22}, gather, lot);
    } else if (shape.key.find("taller") != std::string::npos) {
        std::vector<WaypointGame*> loop =
            sketch.Lane({in, {6, 0, -6}, {6, 0, 4}, {-6, 0, 4}, {-6, 0, -6}, out}, lot);
        loop[2]->isParking = true;
    } else if (yard) {
        // Round the apron in front of the loading bays, a parking slot on either side.
        std::vector<WaypointGame*> loop = sketch.Lane({in,
                                                       {10, 0, -12},
                                                       {20, 0, -10},
                                                       {18, 0, -5},
                                                       {0, 0, -5},
                                                       {-18, 0, -5},
                                                       {-20, 0, -10},
                                                       {-10, 0, -12},
                                                       out},
                                                      lot);
        loop[2]->isParking = true;
        loop[6]->isParking = true;
    } else {
        sketch.Lane({in, {4, 0, -9}, {0, 0, -5}, {-4, 0, -9}, out}, lot);
    }
}

}  // namespace

void LaneTemplates::Build(engine::Transform& waypoints, const MapPartShape& shape) {
    LaneSketch sketch(waypoints);
    switch (shape.category) {
        case MapPartCategory::Road:
            if (shape.key == "ruta_t" || shape.key == "ruta_cruce")
                Crossing(sketch, shape);
            else if (shape.key == "ruta_rotonda")
                Roundabout(sketch, shape);
            else if (shape.key == "autopista_transicion")
                Transition(sketch);
            else if (shape.key == "autopista_salida")
                HighwayExit(sketch);
            else if (shape.key == "autopista_peaje")
                Toll(sketch);
            else if (shape.key == "autopista_enlace")
                Interchange(sketch, shape);
            else
                PlainRoad(sketch, shape);
            break;
        case MapPartCategory::Building:
        case MapPartCategory::Logistics:
            Site(sketch, shape);
            break;
        default:
            break;
    }
}

}  // namespace game
