#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace game {

// What each map-part template is, before any mesh exists: its footprint, the roads across it with
// the ends where the next piece joins, and where its asphalt lies. The template builder makes its
// objects from this, and the map generator and validator place and check parts by it, so a map
// that passes the validator joins up in the game too.
enum class MapPartCategory { Road, City, Building, Logistics, Terrain, Sign, Trees, Prop };

// Road kind at an end: a two-lane end (asphalt or dirt) joins only a two-lane end, a highway end a
// highway end.
enum class RoadClass { TwoLane, Highway, Dirt };

struct RoadEnd {
    engine::Vector3 position;  // m, local: the centreline where the next piece starts
    float headingDegrees = 0;  // outward direction about Y, 0 = +Z, 90 = +X
    RoadClass roadClass = RoadClass::TwoLane;
};

// One drivable centreline across the part. Its points carry the road's height: a climbing piece
// rises from one end to the other.
struct RoadPath {
    std::vector<engine::Vector3> points;  // m, local, in driving order of the right-hand lanes
    RoadClass roadClass = RoadClass::TwoLane;
    bool closed = false;  // a ring (roundabout)
    // m, local: the centre of the arc from point i to point i + 1, none where the segment is
    // straight; empty for a path without arcs.
    std::vector<std::optional<engine::Vector3>> centres;
    bool oneWay = false;  // driven only in the order of its points (a ramp, the ring)

    std::optional<engine::Vector3> CentreOf(std::size_t segment) const {
        return segment < centres.size() ? centres[segment] : std::nullopt;
    }
    // The line `offset` m right of this one for a driver going along it (from its last point back
    // when `reversed`), square to it at every point, its arcs about the same centres.
    RoadPath Offset(float offset, bool reversed) const;
};

// An axis-aligned rectangle of the part's ground, m, local.
struct GroundRect {
    float centreX = 0, centreZ = 0;
    float halfX = 0, halfZ = 0;
    bool Contains(float x, float z) const;
};

struct MapPartShape {
    std::string key;  // address key of the template
    MapPartCategory category = MapPartCategory::Prop;
    float sizeX = 0, sizeZ = 0;       // m, footprint centred on the part's origin
    std::vector<RoadPath> roads;      // centrelines (their points are the part's road nodes)
    std::vector<RoadEnd> ends;        // where lanes and road nodes meet the next piece
    std::vector<GroundRect> asphalt;  // ground a vehicle may be put on
    bool lit = false;                 // street lights along its roads
};

class MapPartCatalog {
  public:
    static constexpr float kCell = 60.0f;          // m, the grid the generator snaps parts to
    static constexpr float kTerrainTile = 240.0f;  // m, side of a terrain tile
    static constexpr float kCityCells = 3;         // a city covers 3 × 3 cells
    static constexpr int kExitPlates = 24;         // exit plates "PlacaCartel/salida_1" and on
    // A loading yard's two bays, in the yard's frame (+z from the gate towards the warehouse): a
    // checkpoint at the head of each, a lent rig's way to back under its trailer clear ahead of it
    // and the way out of the gate clear behind it.
    static constexpr float kBayAcross = 7.0f;   // m either side of the yard's middle
    static constexpr float kBayHead = 6.0f;     // m from the yard's centre towards its warehouse
    static constexpr float kDockFront = 20.8f;  // m, the warehouse dock's face
    // A raised road piece or site stands on a bank of earth down to the terrain at 0 m: the bank's
    // template is this prefix and the part's key, its slope drops 2 m for every 3 m out.
    static constexpr const char* kBankPrefix = "terraplen/";
    static constexpr float kBankDepth = 30.0f;  // m, the highest a bank reaches
    // Grades trucks are built for (heavy-truck roads climb at most 7 %), as a share of the run.
    static constexpr float kMinGrade = 0.03f, kMaxGrade = 0.07f;

    // The interchange "autopista_enlace": the two-lane road's junctions with the ramps, m east and
    // west of the highway; the height of its bridge's deck, m; the half span of the deck, m.
    static constexpr float kInterchangeJunction = 105.0f, kInterchangeDeck = 5.4f, kInterchangeSpan = 16.0f;

    static const std::vector<MapPartShape>& All();
    static const MapPartShape* Find(std::string_view key);
    // The catalogue key of a built part's object: its name without the "(Clone)" the builder adds.
    static std::string_view KeyOf(std::string_view objectName);

    // Half the width of the paved road of a class, m (lanes, no shoulder).
    static float HalfRoadWidth(RoadClass roadClass);
    // Lateral offsets of the lanes of a class from the centreline, m; positive is right of the
    // driving direction.
    static std::vector<float> LaneOffsets(RoadClass roadClass);
    // The tightest centreline radius of a class, m: a mountain hairpin on two-lane and dirt roads,
    // the quarter curve of one cell on the highway.
    static float MinRadius(RoadClass roadClass);
};

}  // namespace game
