#include "game/world/MapPartCatalog.h"

#include <cmath>
#include <algorithm>
#include <numbers>

namespace game {

using engine::Vector3;

bool GroundRect::Contains(float x, float z) const {
    return std::fabs(x - centreX) <= halfX && std::fabs(z - centreZ) <= halfZ;
}

RoadPath RoadPath::Offset(float offset, bool reversed) const {
    const std::size_t n = points.size();
    RoadPath moved{points, roadClass, closed, {}, oneWay};
    moved.centres.resize(n > 0 ? n - 1 : 0);
    for (std::size_t i = 0; i + 1 < n; ++i) moved.centres[i] = CentreOf(i);
    if (reversed) {
        std::reverse(moved.points.begin(), moved.points.end());
        std::reverse(moved.centres.begin(), moved.centres.end());
    }
    const std::vector<Vector3> centreline = moved.points;
    auto flat = [](Vector3 v) {
        v.y = 0;
        return v;
    };
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 along = flat(centreline[std::min(i + 1, n - 1)] - centreline[i > 0 ? i - 1 : 0]);
        const std::optional<Vector3> centre =
            n < 2 ? std::nullopt : (i + 1 < n ? moved.centres[i] : moved.centres[i - 1]);
        if (centre) {
            const Vector3 radial = flat(centreline[i] - *centre);
            const Vector3 tangent(radial.z, 0, -radial.x);
            along = Vector3::Dot(tangent, along) < 0 ? -tangent : tangent;
        }
        along = along.normalized();
        moved.points[i] = centreline[i] + Vector3(along.z, 0, -along.x) * offset;
    }
    return moved;
}

float MapPartCatalog::HalfRoadWidth(RoadClass roadClass) {
    // Highway: two 3.6 m lanes each way and a 4 m median; two-lane: 3.5 m lanes; dirt: one track.
    switch (roadClass) {
        case RoadClass::Highway:
            return 9.2f;
        case RoadClass::TwoLane:
            return 3.5f;
        case RoadClass::Dirt:
            return 3.0f;
    }
    return 3.5f;
}

std::vector<float> MapPartCatalog::LaneOffsets(RoadClass roadClass) {
    if (roadClass == RoadClass::Highway) return {3.8f, 7.4f};
    return {1.75f};
}

float MapPartCatalog::MinRadius(RoadClass roadClass) {
    return roadClass == RoadClass::Highway ? 30.0f : 15.0f;
}

namespace {

constexpr float kHalf = MapPartCatalog::kCell / 2;

RoadEnd End(char side, RoadClass roadClass) {
    switch (side) {
        case 'N':
            return {Vector3(0, 0, kHalf), 0, roadClass};
        case 'E':
            return {Vector3(kHalf, 0, 0), 90, roadClass};
        case 'S':
            return {Vector3(0, 0, -kHalf), 180, roadClass};
        default:
            return {Vector3(-kHalf, 0, 0), 270, roadClass};
    }
}

RoadPath Line(Vector3 from, Vector3 to, RoadClass roadClass, int steps = 4) {
    RoadPath path{{}, roadClass, false, {}};
    for (int i = 0; i <= steps; ++i) path.points.push_back(Vector3::Lerp(from, to, float(i) / float(steps)));
    return path;
}

// Appends an arc about `centre` from angle `from` to `to` (degrees in the x-z plane, 0 = +X,
// 90 = +Z) in `steps` segments; the arc's first point is left out when the path already ends there.
void Arc(RoadPath& path, const Vector3& centre, float radius, float from, float to, int steps) {
    const float k = float(std::numbers::pi) / 180.0f;
    for (int i = path.points.empty() ? 0 : 1; i <= steps; ++i) {
        const float a = (from + (to - from) * float(i) / float(steps)) * k;
        path.points.push_back(centre + Vector3(radius * std::cos(a), 0, radius * std::sin(a)));
    }
    path.centres.resize(path.points.size() - 1, centre);
}

// A quarter circle across a square of `cells` × `cells` from the middle of its south-west cell's
// south edge to the middle of its north-east cell's east edge, about the square's south-east
// corner: one cell is the plain curve (30 m), wider squares are sweeping bends.
RoadPath QuarterCurve(RoadClass roadClass, int cells = 1) {
    RoadPath path{{}, roadClass, false, {}};
    const float half = kHalf * float(cells);
    Arc(path, Vector3(half, 0, -half), 2 * half - kHalf, 180, 90, 12 * cells);
    return path;
}

// The ends of that quarter circle.
std::vector<RoadEnd> QuarterCurveEnds(RoadClass roadClass, int cells = 1) {
    const float half = kHalf * float(cells);
    return {{Vector3(kHalf - half, 0, -half), 180, roadClass}, {Vector3(half, 0, half - kHalf), 90, roadClass}};
}

// A mountain hairpin across two cells side by side, both ends on the south edge: from the west
// end the road bends gently in towards the middle, turns about a tight apex and bends out again
// to the east end.
RoadPath Hairpin(RoadClass roadClass, float apexRadius) {
    RoadPath path{{}, roadClass, false, {}};
    const float k = float(std::numbers::pi) / 180.0f;
    // The gentle bends turn 45° each and meet the apex where its 90° start.
    const float apexX = apexRadius * std::sin(45 * k);
    const float bend = (kHalf - apexX) / (1 - std::cos(45 * k));
    const float apexZ = -kHalf + bend * std::sin(45 * k) - apexRadius * std::cos(45 * k);
    Arc(path, Vector3(-kHalf + bend, 0, -kHalf), bend, 180, 135, 8);
    Arc(path, Vector3(0, 0, apexZ), apexRadius, 135, 45, 10);
    Arc(path, Vector3(kHalf - bend, 0, -kHalf), bend, 45, 0, 8);
    return path;
}

// Appends a straight run to `to` in `steps` segments, none of them an arc.
void Straight(RoadPath& path, const Vector3& to, int steps) {
    const Vector3 from = path.points.back();
    for (int i = 1; i <= steps; ++i) path.points.push_back(Vector3::Lerp(from, to, float(i) / float(steps)));
    path.centres.resize(path.points.size() - 1);
}

// A path turned about the piece's centre (`half` a turn) or mirrored north to south, driven the
// other way round when `reverse`.
RoadPath Moved(const RoadPath& path, bool half, bool mirror, bool reverse) {
    auto move = [&](Vector3 p) {
        if (half) p = Vector3(-p.x, p.y, -p.z);
        if (mirror) p.z = -p.z;
        return p;
    };
    RoadPath moved{{}, path.roadClass, path.closed, {}, path.oneWay};
    for (const Vector3& p : path.points) moved.points.push_back(move(p));
    for (const auto& centre : path.centres) moved.centres.push_back(centre ? std::optional(move(*centre)) : std::nullopt);
    if (reverse) {
        std::reverse(moved.points.begin(), moved.points.end());
        std::reverse(moved.centres.begin(), moved.centres.end());
    }
    return moved;
}

// A one-way ring driven anticlockwise seen from above, as right-hand traffic goes round.
RoadPath Ring(float radius, RoadClass roadClass) {
    RoadPath path{{}, roadClass, true, {}, true};
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const float a = 2.0f * float(std::numbers::pi) * float(i) / float(kSteps);
        path.points.push_back(Vector3(-radius * std::sin(a), 0, radius * std::cos(a)));
    }
    return path;
}

GroundRect Rect(float cx, float cz, float hx, float hz) {
    return {cx, cz, hx, hz};
}

MapPartShape Road(std::string key, std::vector<RoadPath> roads, std::vector<RoadEnd> ends,
                  std::vector<GroundRect> asphalt, bool lit) {
    MapPartShape shape;
    shape.key = std::move(key);
    shape.category = MapPartCategory::Road;
    shape.sizeX = shape.sizeZ = MapPartCatalog::kCell;
    shape.roads = std::move(roads);
    shape.ends = std::move(ends);
    shape.asphalt = std::move(asphalt);
    shape.lit = lit;
    return shape;
}

// A road piece of `cellsX` × `cellsZ` cells.
MapPartShape WideRoad(std::string key, int cellsX, int cellsZ, std::vector<RoadPath> roads,
                      std::vector<RoadEnd> ends, std::vector<GroundRect> asphalt, bool lit) {
    MapPartShape shape = Road(std::move(key), std::move(roads), std::move(ends), std::move(asphalt), lit);
    shape.sizeX = MapPartCatalog::kCell * float(cellsX);
    shape.sizeZ = MapPartCatalog::kCell * float(cellsZ);
    return shape;
}

// A straight piece climbing from its south end to its north end at `percent` %.
MapPartShape Grade(const std::string& base, RoadClass roadClass, int percent, float halfWidth) {
    const float rise = MapPartCatalog::kCell * float(percent) / 100.0f;
    RoadEnd top = End('N', roadClass);
    top.position.y = rise;
    return Road(base + "_pendiente_" + std::to_string(percent),
                {Line(Vector3(0, 0, -kHalf), top.position, roadClass, 6)}, {top, End('S', roadClass)},
                {Rect(0, 0, halfWidth, kHalf)}, false);
}

// A grade-separated interchange of 5 × 3 cells: the highway runs north to south under a two-lane
// road that climbs over it on a bridge. Before the bridge a ramp leaves each carriageway on the
// right for a junction with the two-lane road on the level ground beyond the climb; from the same
// junction a ramp joins the carriageway again after the bridge. Its roads in order: the highway's
// southern and northern halves, the two-lane road west to east, then the ramps off and on the
// northbound carriageway and off and on the southbound one.
MapPartShape Interchange() {
    using RC = RoadClass;
    const float halfX = 2.5f * MapPartCatalog::kCell, halfZ = 1.5f * MapPartCatalog::kCell;
    const float junction = MapPartCatalog::kInterchangeJunction, deck = MapPartCatalog::kInterchangeDeck;
    const float span = MapPartCatalog::kInterchangeSpan;
    RoadPath south{{{0, 0, -halfZ}, {0, 0, -halfZ + 2}, {0, 0, -halfZ / 2}, {0, 0, 0}}, RC::Highway, false, {}};
    RoadPath north{{{0, 0, 0}, {0, 0, halfZ / 2}, {0, 0, halfZ - 2}, {0, 0, halfZ}}, RC::Highway, false, {}};
    // The two-lane road climbs at one grade from the junctions to the bridge's span.
    RoadPath cross{{}, RC::TwoLane, false, {}};
    for (float x : {-150.0f, -131.0f, -112.0f, -105.0f, -98.0f, -78.0f, -58.0f, -38.0f, -16.0f, 0.0f, 16.0f, 38.0f,
                    58.0f, 78.0f, 98.0f, 105.0f, 112.0f, 131.0f, 150.0f})
        cross.points.push_back(Vector3(x, deck * std::clamp((junction - std::fabs(x)) / (junction - span), 0.0f, 1.0f), 0));
    // The ramp off the northbound carriageway: along it on its right, a quarter turn out, a run
    // east and a quarter turn north into the junction's south arm.
    const float radius = 30, start = 11;
    RoadPath off{{{start, 0, -halfZ + 2}}, RC::TwoLane, false, {}, true};
    Straight(off, Vector3(start, 0, -radius - 37), 2);
    Arc(off, Vector3(start + radius, 0, -radius - 37), radius, 180, 90, 8);
    Straight(off, Vector3(junction - radius, 0, -37), 2);
    Arc(off, Vector3(junction - radius, 0, -7), radius, -90, 0, 8);
    Straight(off, Vector3(junction, 0, 0), 1);
    MapPartShape shape;
    shape.key = "autopista_enlace";
    shape.category = MapPartCategory::Road;
    shape.sizeX = 2 * halfX;
    shape.sizeZ = 2 * halfZ;
    shape.roads = {south, north, cross, off, Moved(off, false, true, true), Moved(off, true, false, false),
                   Moved(off, true, true, true)};
    shape.ends = {{Vector3(0, 0, halfZ), 0, RC::Highway},
                  {Vector3(0, 0, -halfZ), 180, RC::Highway},
                  {Vector3(halfX, 0, 0), 90, RC::TwoLane},
                  {Vector3(-halfX, 0, 0), 270, RC::TwoLane}};
    const float w2 = MapPartCatalog::HalfRoadWidth(RC::TwoLane);
    shape.asphalt = {Rect(0, 0, MapPartCatalog::HalfRoadWidth(RC::Highway), halfZ),
                     Rect(halfX - 20, 0, 20, w2), Rect(-halfX + 20, 0, 20, w2)};
    shape.lit = true;
    return shape;
}

MapPartShape Plain(std::string key, MapPartCategory category, float sizeX, float sizeZ) {
    MapPartShape shape;
    shape.key = std::move(key);
    shape.category = category;
    shape.sizeX = sizeX;
    shape.sizeZ = sizeZ;
    return shape;
}

// A building or yard in one cell with its driveway from the road at its south edge.
MapPartShape Site(std::string key, MapPartCategory category, RoadClass driveway,
                  std::vector<GroundRect> asphalt) {
    MapPartShape shape = Plain(std::move(key), category, MapPartCatalog::kCell, MapPartCatalog::kCell);
    shape.roads.push_back(Line(Vector3(0, 0, -kHalf), Vector3(0, 0, 0), driveway, 3));
    shape.ends.push_back(End('S', driveway));
    shape.asphalt = std::move(asphalt);
    // Stations, workshops and yards light their drive; the home and the quarry stay dark.
    shape.lit = shape.key != "casa_jugador" && driveway != RoadClass::Dirt;
    return shape;
}

std::vector<MapPartShape> Build() {
    using RC = RoadClass;
    const float w2 = MapPartCatalog::HalfRoadWidth(RC::TwoLane);
    const float wh = MapPartCatalog::HalfRoadWidth(RC::Highway);
    const Vector3 n(0, 0, kHalf), s(0, 0, -kHalf), e(kHalf, 0, 0), w(-kHalf, 0, 0), c(0, 0, 0);
    std::vector<MapPartShape> all;

    // Two-lane roads, lit only in the crossings and the roundabout.
    all.push_back(Road("ruta_recta", {Line(s, n, RC::TwoLane)},
                       {End('N', RC::TwoLane), End('S', RC::TwoLane)}, {Rect(0, 0, w2, kHalf)}, false));
    all.push_back(Road("ruta_curva", {QuarterCurve(RC::TwoLane)}, QuarterCurveEnds(RC::TwoLane),
                       {Rect(-kHalf * 0.9f, -kHalf * 0.9f, w2, kHalf * 0.1f)}, false));
    all.push_back(Road("ruta_t", {Line(s, n, RC::TwoLane), Line(c, e, RC::TwoLane, 2)},
                       {End('N', RC::TwoLane), End('E', RC::TwoLane), End('S', RC::TwoLane)},
                       {Rect(0, 0, w2, kHalf), Rect(kHalf / 2, 0, kHalf / 2, w2)}, true));
    all.push_back(
        Road("ruta_cruce", {Line(s, n, RC::TwoLane), Line(w, e, RC::TwoLane)},
             {End('N', RC::TwoLane), End('E', RC::TwoLane), End('S', RC::TwoLane), End('W', RC::TwoLane)},
             {Rect(0, 0, w2, kHalf), Rect(0, 0, kHalf, w2)}, true));
    {
        RoadPath ring = Ring(16, RC::TwoLane);
        all.push_back(Road(
            "ruta_rotonda",
            {ring, Line(Vector3(0, 0, 16), n, RC::TwoLane, 2), Line(Vector3(16, 0, 0), e, RC::TwoLane, 2),
             Line(Vector3(0, 0, -16), s, RC::TwoLane, 2), Line(Vector3(-16, 0, 0), w, RC::TwoLane, 2)},
            {End('N', RC::TwoLane), End('E', RC::TwoLane), End('S', RC::TwoLane), End('W', RC::TwoLane)},
            {Rect(0, 22, w2, 8), Rect(22, 0, 8, w2), Rect(0, -22, w2, 8), Rect(-22, 0, 8, w2)}, true));
    }
    all.push_back(Road("ruta_puente", {Line(s, n, RC::TwoLane)},
                       {End('N', RC::TwoLane), End('S', RC::TwoLane)}, {Rect(0, 0, w2, kHalf)}, false));

    // Divided highway.
    all.push_back(Road("autopista_recta", {Line(s, n, RC::Highway)},
                       {End('N', RC::Highway), End('S', RC::Highway)}, {Rect(0, 0, wh, kHalf)}, false));
    all.push_back(Road("autopista_curva", {QuarterCurve(RC::Highway)}, QuarterCurveEnds(RC::Highway),
                       {Rect(-kHalf * 0.8f, -kHalf * 0.8f, 1, 1)}, false));
    all.push_back(Road("autopista_salida",
                       {Line(s, n, RC::Highway), Line(Vector3(wh, 0, 0), e, RC::TwoLane, 2)},
                       {End('N', RC::Highway), End('S', RC::Highway), End('E', RC::TwoLane)},
                       {Rect(0, 0, wh, kHalf), Rect((wh + kHalf) / 2, 0, (kHalf - wh) / 2, w2)}, true));
    all.push_back(Road("autopista_peaje", {Line(s, n, RC::Highway)},
                       {End('N', RC::Highway), End('S', RC::Highway)}, {Rect(0, 0, wh + 6, kHalf * 0.6f)},
                       true));
    all.push_back(Road("autopista_puente", {Line(s, n, RC::Highway)},
                       {End('N', RC::Highway), End('S', RC::Highway)}, {Rect(0, 0, wh, kHalf)}, false));
    all.push_back(Road("autopista_transicion", {Line(s, c, RC::Highway, 2), Line(c, n, RC::TwoLane, 2)},
                       {End('S', RC::Highway), End('N', RC::TwoLane)}, {Rect(0, 0, w2, kHalf)}, true));

    // Dirt road.
    all.push_back(Road("camino_tierra_recta", {Line(s, n, RC::Dirt)},
                       {End('N', RC::Dirt), End('S', RC::Dirt)}, {}, false));
    all.push_back(Road("camino_tierra_curva", {QuarterCurve(RC::Dirt)}, QuarterCurveEnds(RC::Dirt), {}, false));

    // Country roads: grades up to what a loaded truck climbs, sweeping bends and a mountain hairpin
    // (lit: its apex comes up out of the dark).
    for (int percent : {3, 5, 7}) all.push_back(Grade("ruta", RC::TwoLane, percent, w2));
    for (int percent : {3, 5}) all.push_back(Grade("autopista", RC::Highway, percent, wh));
    for (int percent : {5, 7})
        all.push_back(Grade("camino_tierra", RC::Dirt, percent, MapPartCatalog::HalfRoadWidth(RC::Dirt)));
    all.push_back(WideRoad("ruta_curva_amplia", 2, 2, {QuarterCurve(RC::TwoLane, 2)},
                           QuarterCurveEnds(RC::TwoLane, 2), {Rect(-kHalf, -kHalf * 1.6f, w2, kHalf * 0.4f)},
                           false));
    all.push_back(WideRoad("autopista_curva_amplia", 3, 3, {QuarterCurve(RC::Highway, 3)},
                           QuarterCurveEnds(RC::Highway, 3), {Rect(-2 * kHalf, -kHalf * 2.6f, wh, kHalf * 0.4f)},
                           false));
    all.push_back(WideRoad("ruta_horquilla", 2, 1, {Hairpin(RC::TwoLane, MapPartCatalog::MinRadius(RC::TwoLane))},
                           {{Vector3(-kHalf, 0, -kHalf), 180, RC::TwoLane}, {Vector3(kHalf, 0, -kHalf), 180, RC::TwoLane}},
                           {Rect(-kHalf, -kHalf * 0.8f, w2, kHalf * 0.2f)}, true));

    all.push_back(Interchange());

    // Cities: 3 × 3 cells; their streets are road pieces the generator lays through the middle row
    // and column, the blocks stand in the corners.
    for (const char* city : {"ciudad_a", "ciudad_b", "ciudad_c", "ciudad_d", "ciudad_e"}) {
        all.push_back(
            Plain(city, MapPartCategory::City, MapPartCatalog::kCell * 3, MapPartCatalog::kCell * 3));
    }
    for (const char* layout :
         {"Manzanas/residencial/casas_1", "Manzanas/residencial/casas_2", "Manzanas/comercial/tiendas_1",
          "Manzanas/comercial/tiendas_2", "Muros/ladrillo/muro_a", "Muros/alambre/cerca_a",
          "PlacaCartel/flecha_izquierda", "PlacaCartel/flecha_derecha", "PlacaCartel/autopista"}) {
        all.push_back(Plain(layout, MapPartCategory::Prop, 0, 0));
    }
    // Exit plates, numbered along the highways.
    for (int exit = 1; exit <= MapPartCatalog::kExitPlates; ++exit)
        all.push_back(Plain("PlacaCartel/salida_" + std::to_string(exit), MapPartCategory::Prop, 0, 0));

    // Buildings: their driveway is part of the road graph, so a road node lies at each.
    const std::vector<GroundRect> forecourt{Rect(0, -6, 14, 24)};
    for (const char* station :
         {"estacion_servicio_chica", "estacion_servicio_grande", "estacion_servicio_grande_entera"})
        all.push_back(Site(station, MapPartCategory::Building, RC::TwoLane, forecourt));
    for (const char* workshop : {"taller_mecanico_ruta", "taller_mecanico_ciudad"})
        all.push_back(Site(workshop, MapPartCategory::Building, RC::TwoLane, forecourt));
    // A weigh station: the scale's platform lies along the drive, the forecourt lets a rig turn.
    all.push_back(Site("balanza_camiones", MapPartCategory::Building, RC::TwoLane, forecourt));
    all.push_back(Site("casa_jugador", MapPartCategory::Building, RC::TwoLane, {Rect(0, -8, 20, 20)}));
    all.push_back(Site("logistica_chica", MapPartCategory::Logistics, RC::TwoLane, {Rect(0, -4, 26, 24)}));
    all.push_back(Site("logistica_grande", MapPartCategory::Logistics, RC::TwoLane, {Rect(0, -4, 27, 25)}));
    all.push_back(Site("cantera", MapPartCategory::Logistics, RC::Dirt, {Rect(0, -4, 26, 24)}));

    all.push_back(Plain("terreno_llano", MapPartCategory::Terrain, MapPartCatalog::kTerrainTile,
                        MapPartCatalog::kTerrainTile));
    // Hills of several shapes, each drawn from its key.
    for (const char* hills : {"terreno_colinas", "terreno_colinas_2", "terreno_colinas_3", "terreno_colinas_4"})
        all.push_back(Plain(hills, MapPartCategory::Terrain, MapPartCatalog::kTerrainTile, MapPartCatalog::kTerrainTile));
    all.push_back(Plain("cartel_ruta_dos", MapPartCategory::Sign, 3, 1));
    all.push_back(Plain("cartel_autopista", MapPartCategory::Sign, 22, 1));
    for (const char* trees : {"arboles_pinos_1", "arboles_pinos_2", "arboles_pinos_3", "arboles_robles_1",
                              "arboles_robles_2", "arboles_robles_3"})
        all.push_back(Plain(trees, MapPartCategory::Trees, 40, 40));
    for (const char* prop : {"prop_conos", "prop_barriles", "prop_banco", "prop_pallets"})
        all.push_back(Plain(prop, MapPartCategory::Prop, 2, 2));
    // The bank under each road piece and site, for where the map raises it.
    const std::size_t parts = all.size();
    for (std::size_t i = 0; i < parts; ++i)
        if (!all[i].ends.empty())
            all.push_back(Plain(MapPartCatalog::kBankPrefix + all[i].key, MapPartCategory::Terrain, all[i].sizeX,
                                all[i].sizeZ));
    return all;
}

}  // namespace

const std::vector<MapPartShape>& MapPartCatalog::All() {
    static const std::vector<MapPartShape> shapes = Build();
    return shapes;
}

std::string_view MapPartCatalog::KeyOf(std::string_view objectName) {
    return objectName.substr(0, objectName.find("(Clone)"));
}

const MapPartShape* MapPartCatalog::Find(std::string_view key) {
    for (const MapPartShape& shape : All())
        if (shape.key == key) return &shape;
    return nullptr;
}

}  // namespace game
