/*
 * Turns a map description and the cargo list into a world of placed parts, its metadata and its
 * job offers. Roads are first recorded as arms between grid cells; pieces, heights, ground,
 * scenery and jobs are then derived from them in a fixed order, each step reading what earlier
 * ones left in the shared grid and output. One seeded random stream serves several steps, so
 * adding or moving a draw changes what follows it. Mistakes in the description are collected as
 * messages while the run goes on.
 */
#include "MapGenerator.h"

#include "HeightField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <sstream>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.h"
#include "game/world/GroundMaterials.h"
#include "game/world/MapPartCatalog.h"

namespace mapgen {

using engine::Vector3;
using game::MapPartCatalog;
using game::MapPartShape;
using game::RoadClass;

std::string GeneratedMap::MetaJson() const {
    return engine::ToJsonString(metadata, 1) + "\n";
}
std::string GeneratedMap::DataJson() const {
    return engine::ToJsonString(world, 1) + "\n";
}
std::string GeneratedMap::JobsJson() const {
    return engine::ToJsonString(jobs, 1) + "\n";
}

namespace {

constexpr float kCell = MapPartCatalog::kCell;
// N, E, S, W as grid steps and headings.
constexpr int kDx[4] = {0, 1, 0, -1};
// Sides two apart face each other, so (side + 2) % 4 looks back, and side × 90 is the heading.
// East is side 1: one cell in x, heading 90.
constexpr int kDz[4] = {1, 0, -1, 0};
// Stands both for a side without a road and for a letter that names no side, so it must stay clear
// of the sides 0 to 3 and of the RoadClass values.
constexpr int kNone = -1;

// Just the first letter counts, and in upper case: "North" gives 0, "n" gives kNone. An empty
// string is looked up as '?', which is not among the sides.
int SideOf(const std::string& facing) {
    static const std::string sides = "NESW";
    const auto at = sides.find(facing.empty() ? '?' : facing[0]);
    return at == std::string::npos ? kNone : static_cast<int>(at);
}

// The remainder of a negative number is negative in C++, hence the added 4: -90 becomes -1 and
// then 3, west; 450 becomes 5 and then 1, east.
int SideOfHeading(float heading) {
    return (static_cast<int>(std::lround(heading / 90.0f)) % 4 + 4) % 4;
}

// Keeps the written numbers short and the same on every machine.
float Round(float v) {
    return std::round(v * 100.0f) / 100.0f;
}
Vector3 Round(const Vector3& v) {
    return Vector3(Round(v.x), Round(v.y), Round(v.z));
}

// A lit part stands on one of the four light-group layers (12 to 15), taken in turn, so that its
// lamps light the rig; an unlit one on the default layer.
int LightGroupLayer(const MapPartShape& shape, std::size_t index) {
    return shape.lit ? 12 + int(index % 4) : 0;
}

// Cells are centred on multiples of kCell, so cell (0, 0) reaches half a cell to the south and
// west of the world's origin. The height is left at 0 for RaiseAlongTheRoads to set.
Vector3 CellCentre(int x, int z) {
    return Vector3(float(x) * kCell, 0, float(z) * kCell);
}

// Turns the local point about the upright axis first and shifts it afterwards; the origin's height
// is added to the point's own.
Vector3 Place(const Vector3& origin, float yaw, const Vector3& local) {
    return origin + engine::Quaternion::Euler(0, yaw, 0) * local;
}

// A class name it does not know, the empty one included, becomes a two-lane road without an error.
RoadClass ClassOf(const std::string& name) {
    if (name == "highway") return RoadClass::Highway;
    if (name == "dirt") return RoadClass::Dirt;
    return RoadClass::TwoLane;
}

// What the roads ask of one grid square. A road between two cells is recorded on both, each on the
// side facing the other, so code that changes one side must keep its partner in step.
struct Cell {
    int connection[4] = {kNone, kNone, kNone, kNone};  // RoadClass per side, or kNone
    bool road = false;
    bool occupied = false;  // a city, site or road stands here
    bool covered = false;   // a piece of several cells (or a grade) stands here instead of a plain one
};

// Serves a single run, since Run moves the output out of it. It keeps references to the
// description and the cargos, and pointers to the description's sites, so both must outlive it and
// stay unchanged.
class Generator {
  public:
    Generator(const MapDescription& d, const std::vector<Cargo>& cargos)
        : d_(d), cargos_(cargos), rng_(static_cast<std::uint32_t>(d.seed)) {}

    GeneratedMap Run() {
        // Without cells the later steps have nothing to work on, so this is the one mistake that
        // ends the run early.
        if (d_.widthCells <= 0 || d_.heightCells <= 0) {
            out_.errors.push_back("the grid has no cells (widthCells, heightCells)");
            return std::move(out_);
        }
        cells_.assign(std::size_t(d_.widthCells) * std::size_t(d_.heightCells), Cell{});
        out_.world.nombre = d_.name;
        out_.world.pais = "USA";
        // Sites come after roads so that one standing on a road is noticed, and fitted pieces
        // before plain ones so that the cells they cover are skipped. Heights need the pieces,
        // sites and towns in place, and the ground needs their final heights. Towns, terrain,
        // scenery and jobs draw from the random stream in this order; swapping two of them changes
        // the map for a given seed.
        LayRoads();
        LaySites();
        PlaceFittedPieces();
        PlaceRoadPieces();
        PlaceCities();
        RaiseAlongTheRoads();
        PlaceTerrain();
        ShapeGround();
        PlaceBanks();
        PaintGround();
        PlaceScenery();
        WriteJobs();
        out_.metadata.mapUniqueId = d_.mapUniqueId;
        out_.metadata.name = d_.name;
        out_.metadata.description = d_.description;
        out_.metadata.author = d_.author;
        out_.metadata.mapFormatVersion = 4;
        // Counted last, once banks, trees, signs and props have joined the world.
        out_.metadata.objectsQty = out_.world.PartCount();
        return std::move(out_);
    }

  private:
    bool Inside(int x, int z) const { return x >= 0 && z >= 0 && x < d_.widthCells && z < d_.heightCells; }
    // Does no range check, so callers ask Inside first.
    Cell& At(int x, int z) { return cells_[std::size_t(z) * std::size_t(d_.widthCells) + std::size_t(x)]; }

    // Opens an arm between a cell and its neighbour. Both cells must lie in the grid, otherwise
    // nothing is recorded and the error names the neighbour.
    void Connect(int x, int z, int side, RoadClass roadClass) {
        const int nx = x + kDx[side], nz = z + kDz[side];
        if (!Inside(x, z) || !Inside(nx, nz)) {
            out_.errors.push_back("a road leaves the grid at cell (" + std::to_string(nx) + ", " +
                                  std::to_string(nz) + ")");
            return;
        }
        // The same class goes into both cells: a step east from (4, 2) fills side 1 of (4, 2) and
        // side 3 of (5, 2).
        for (auto [cx, cz, s] : {std::tuple{x, z, side}, std::tuple{nx, nz, (side + 2) % 4}}) {
            Cell& cell = At(cx, cz);
            int& slot = cell.connection[s];
            if (slot != kNone && slot != int(roadClass))
                out_.errors.push_back("two kinds of road meet at cell (" + std::to_string(cx) + ", " +
                                      std::to_string(cz) + ")");
            // After a clash the highway wins whichever road was laid first; between the other two
            // classes the earlier one stays. Laying the same stretch twice with one class changes
            // nothing.
            if (slot == kNone || roadClass == RoadClass::Highway) slot = int(roadClass);
            cell.road = cell.occupied = true;
        }
    }

    void LayRoads() {
        for (const RoadPlan& road : d_.roads) {
            const RoadClass roadClass = ClassOf(road.roadClass);
            // Starts at the second point, so a road with fewer than two points lays nothing.
            for (std::size_t i = 1; i < road.points.size(); ++i) {
                if (road.points[i - 1].size() != 2 || road.points[i].size() != 2) {
                    out_.errors.push_back("a road point is not a cell [x, z]");
                    continue;
                }
                int x = road.points[i - 1][0], z = road.points[i - 1][1];
                const int tx = road.points[i][0], tz = road.points[i][1];
                // From [2, 1] to [5, 3] the road runs east to (5, 1), then north to (5, 3). The
                // walk goes on even when Connect refuses a step, so it still ends, with one error
                // for each refused step.
                while (x != tx) {
                    const int side = tx > x ? 1 : 3;
                    Connect(x, z, side, roadClass);
                    x += kDx[side];
                }
                while (z != tz) {
                    const int side = tz > z ? 0 : 2;
                    Connect(x, z, side, roadClass);
                    z += kDz[side];
                }
            }
        }
    }

    void LaySites() {
        for (const SitePlan& site : d_.sites) {
            const MapPartShape* shape = MapPartCatalog::Find(site.templateKey);
            const int side = SideOf(site.facing);
            // Checked before anything is written, so a refused site leaves no trace in the grid or
            // the world.
            if (!shape || side == kNone || !Inside(site.x, site.z)) {
                out_.errors.push_back("site '" + site.id + "' names no known template, side or cell");
                continue;
            }
            if (At(site.x, site.z).road) out_.errors.push_back("site '" + site.id + "' stands on a road");
            // Connect opens the driveway's arm on the road cell, and the next two lines take back
            // what it did to the site's own cell. The road cell then gets a piece with an arm
            // towards the site, while the site's cell gets no road piece and stays occupied. The
            // template must have at least one road end.
            Connect(site.x, site.z, side, shape->ends.front().roadClass);
            At(site.x, site.z).road = false;
            At(site.x, site.z).connection[side] = kNone;
            // An unturned template has its driveway to the south, so facing S gives 0, W 90, N
            // -180 and E -90. The written yaw is brought into 0 to 360: N becomes 180 and E 270.
            const float yaw = float(side) * 90.0f - 180.0f;
            const Vector3 origin = CellCentre(site.x, site.z);
            const float yawWritten = std::fmod(yaw + 360.0f, 360.0f);
            if (shape->category == game::MapPartCategory::Logistics) {
                game::SaveLogistica yard;
                yard.id = site.id;
                yard.gamePrefab = site.templateKey;
                yard.layer = LightGroupLayer(*shape, out_.world.logisticas.size());
                yard.pos = origin;
                yard.eulerRot = Vector3(0, yawWritten, 0);
                yard.muroType = "alambre";
                yard.muro = "cerca_a";
                out_.world.logisticas.push_back(yard);
                AddCheckpoints(site, origin, yawWritten);
            } else {
                game::SaveEdificio building;
                building.id = site.id;
                building.gamePrefab = site.templateKey;
                building.layer = LightGroupLayer(*shape, out_.world.edificios.size());
                building.pos = origin;
                building.eulerRot = Vector3(0, yawWritten, 0);
                out_.world.edificios.push_back(building);
                if (site.templateKey == "casa_jugador") {
                    // The two start points lie to either side of the house's middle, 4 m towards
                    // the driveway, and turn with the house. They are set for a house at 0 m and
                    // lifted later if its road climbs.
                    out_.world.specialPoints.push_back(
                        {"truck_spawn", Round(Place(origin, yawWritten, Vector3(-6, 0.3f, -4))),
                         Vector3(0, yawWritten, 0)});
                    out_.world.specialPoints.push_back(
                        {"trailer_spawn", Round(Place(origin, yawWritten, Vector3(7, 0.3f, -4))),
                         Vector3(0, yawWritten, 0)});
                }
            }
            sites_.push_back({&site, origin, yawWritten});
        }
    }

    void AddCheckpoints(const SitePlan& site, const Vector3& origin, float yaw) {
        // Two bays a yard, numbered on from the checkpoints so far: the first yard gets ids 1 and
        // 2, the second 3 and 4. A checkpoint's place in the list is its id less 1, which
        // WriteJobs relies on.
        for (float side : {-MapPartCatalog::kBayAcross, MapPartCatalog::kBayAcross}) {
            game::SaveCheckpoint checkpoint;
            checkpoint.checkpointId = int(out_.world.checkpoints.size()) + 1;
            checkpoint.id = site.id + "_" + std::to_string(checkpoint.checkpointId);
            checkpoint.cityName = NearestCity(origin);
            checkpoint.companyName = site.company.empty() ? site.id : site.company;
            checkpoint.pos = Round(Place(origin, yaw, Vector3(side, 0, MapPartCatalog::kBayHead)));
            // Turned half round from the yard, so a yard at 270 has its checkpoints at 90.
            checkpoint.eulerRot = Vector3(0, std::fmod(yaw + 180.0f, 360.0f), 0);
            // The navigation target is the middle of the cell's driveway edge, where the yard
            // meets its road, not the bay itself.
            checkpoint.gpsPos = Round(Place(origin, yaw, Vector3(0, 0, -MapPartCatalog::kCell / 2)));
            out_.world.checkpoints.push_back(checkpoint);
            // Kept in step with the checkpoints: the same index gives the site a checkpoint
            // belongs to. A checkpoint added without this line would shift the sites of those
            // after it.
            checkpointSite_.push_back(&site);
        }
    }

    std::string NearestCity(const Vector3& position) const {
        std::string best = d_.name;  // a map without cities names its places after itself
        float bestDistance = 1e30f;
        for (const CityPlan& city : d_.cities) {
            // Measured to the town's first centre; its further quarters do not count. Of two towns
            // equally near, the one listed first is taken.
            const float distance = (CellCentre(city.x, city.z) - position).magnitude();
            if (distance < bestDistance) bestDistance = distance, best = city.name;
        }
        return best;
    }

    // The template and turn whose ends are exactly the roads meeting in a cell.
    bool Choose(const Cell& cell, const std::string& special, std::string& key, float& yaw) const {
        // The first piece that fits is taken, so the order is a ranking, and the turns are tried
        // from 0 up for each piece.
        static const char* kPlain[] = {"autopista_recta",
                                       "autopista_curva",
                                       "autopista_salida",
                                       "autopista_transicion",
                                       "camino_tierra_recta",
                                       "camino_tierra_curva",
                                       "ruta_recta",
                                       "ruta_curva",
                                       "ruta_t",
                                       "ruta_cruce"};
        std::vector<std::string> candidates;
        // Put ahead of the plain pieces, so a named special is used whenever it fits at all in the
        // current pass.
        if (!special.empty()) candidates.push_back(special);
        candidates.insert(candidates.end(), std::begin(kPlain), std::end(kPlain));
        // The first pass wants each arm's own class. The second lets a dirt arm meet a two-lane
        // end, so a dirt track can join a paved junction, but just where no exact piece was found.
        for (bool dirtAsTwoLane : {false, true}) {
            for (const std::string& candidate : candidates) {
                const MapPartShape* shape = MapPartCatalog::Find(candidate);
                if (!shape) continue;
                for (int turn = 0; turn < 4; ++turn) {
                    int wanted[4];
                    // A fresh copy for each turn, as the ends strike off the arms they use. A
                    // piece with ends at headings 0 and 90 fits arms to the east and south at turn
                    // 1: sides 0 + 1 and 1 + 1, yaw 90.
                    std::copy(std::begin(cell.connection), std::end(cell.connection), wanted);
                    bool fits = true;
                    for (const game::RoadEnd& end : shape->ends) {
                        const int side = (SideOfHeading(end.headingDegrees) + turn) % 4;
                        int have = wanted[side];
                        if (dirtAsTwoLane && have == int(RoadClass::Dirt) &&
                            end.roadClass == RoadClass::TwoLane)
                            have = int(RoadClass::TwoLane);
                        if (have != int(end.roadClass)) fits = false;
                        // Struck off, so a second end on the same side finds nothing and the piece
                        // fails.
                        wanted[side] = kNone;
                    }
                    // An arm left over would be a road running into a closed edge, so it rules the
                    // piece out as well.
                    for (int side : wanted) fits = fits && side == kNone;
                    if (fits) {
                        key = candidate;
                        yaw = float(turn) * 90.0f;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Specials laid by their footprint: pieces of several cells and grades given a side to climb to.
    static bool Fitted(const SpecialPiece& piece) {
        // An unknown template is not fitted and is left to PlaceRoadPieces. The half metre keeps a
        // one-cell piece from counting as larger through rounding.
        const MapPartShape* shape = MapPartCatalog::Find(piece.templateKey);
        return shape && (!piece.rises.empty() || shape->sizeX > kCell + 0.5f || shape->sizeZ > kCell + 0.5f);
    }

    // The key must be in the catalogue, since the result of Find is used unchecked; the callers
    // have looked it up before.
    void AddRuta(const std::string& key, int x, int z, const Vector3& pos, float yaw) {
        game::SaveRuta ruta;
        ruta.id = key + "_" + std::to_string(x) + "_" + std::to_string(z);
        ruta.gamePrefab = key;
        ruta.layer = MapPartCatalog::Find(key)->lit ? 12 + int(out_.world.rutas.size() % 4) : 0;
        ruta.pos = pos;
        ruta.scale = Vector3::one();
        ruta.eulerRot = Vector3(0, yaw, 0);
        out_.world.rutas.push_back(ruta);
    }

    // A road crossing a footprint's edge: the cell inside, the side it leaves by and its class.
    using Crossing = std::tuple<int, int, int, int>;

    // Lays each fitted special where its ends are exactly the roads leaving its footprint, turned
    // and shifted over the named cell; a grade is turned so that it climbs towards `rises`.
    void PlaceFittedPieces() {
        for (const SpecialPiece& piece : d_.specials) {
            if (!Fitted(piece)) continue;
            const MapPartShape& shape = *MapPartCatalog::Find(piece.templateKey);
            const int cellsX = int(std::lround(shape.sizeX / kCell)), cellsZ = int(std::lround(shape.sizeZ / kCell));
            const int rises = piece.rises.empty() ? kNone : SideOf(piece.rises);
            const std::string where = "'" + piece.templateKey + "' at cell (" + std::to_string(piece.x) + ", " +
                                      std::to_string(piece.z) + ")";
            if (!piece.rises.empty() && rises == kNone) {
                out_.errors.push_back(where + " rises towards no side ('" + piece.rises + "')");
                continue;
            }
            bool placed = false;
            for (int turn = 0; turn < 4 && !placed; ++turn) {
                const float yaw = float(turn) * 90.0f;
                // A quarter turn swaps the sides: a piece of 3 × 2 cells covers 2 × 3 at turns 1
                // and 3.
                const int wx = turn % 2 ? cellsZ : cellsX, wz = turn % 2 ? cellsX : cellsZ;
                // Slides the footprint so that the named cell becomes each of its cells in turn. A
                // 3 × 2 piece has six such places for each of four turns, and the first fit ends
                // the search.
                for (int ox = 0; ox < wx && !placed; ++ox)
                    for (int oz = 0; oz < wz && !placed; ++oz)
                        placed = TryFit(shape, piece.x - ox, piece.z - oz, wx, wz, yaw, rises, piece);
            }
            if (!placed) out_.errors.push_back(where + " does not fit the roads laid there");
        }
    }

    // Compares the roads crossing the footprint's edge with the piece's ends and lays the piece if
    // they agree. Until then nothing is changed, so a failed try leaves the grid as it was.
    bool TryFit(const MapPartShape& shape, int x0, int z0, int wx, int wz, float yaw, int rises,
                const SpecialPiece& piece) {
        auto inside = [&](int x, int z) { return x >= x0 && x < x0 + wx && z >= z0 && z < z0 + wz; };
        if (!Inside(x0, z0) || !Inside(x0 + wx - 1, z0 + wz - 1)) return false;
        std::vector<Crossing> laid, wanted;
        for (int z = z0; z < z0 + wz; ++z)
            for (int x = x0; x < x0 + wx; ++x) {
                const Cell& cell = At(x, z);
                // Refuses ground taken by another fitted piece or by a site. Cells without any
                // road are allowed, since a wide bend may sweep over open land, and roads that
                // stay inside the footprint are not compared.
                if (cell.covered || (cell.occupied && !cell.road)) return false;
                for (int side = 0; side < 4; ++side)
                    if (cell.connection[side] != kNone && !inside(x + kDx[side], z + kDz[side]))
                        laid.emplace_back(x, z, side, cell.connection[side]);
            }
        // Halfway between the first and last cell centres: two cells from x = 4 have their centre
        // at 4.5 cells.
        const Vector3 centre = CellCentre(x0, z0) + Vector3(float(wx - 1), 0, float(wz - 1)) * (kCell / 2);
        const game::RoadEnd* highest = nullptr;
        for (const game::RoadEnd& end : shape.ends) {
            // The turned heading gives the side the end leaves by, in the same numbering as the
            // cells' arms, so the two lists can be compared directly.
            const int side = SideOfHeading(end.headingDegrees + yaw);
            // The middle of the cell the end leaves.
            const Vector3 in = Place(centre, yaw, end.position) - Vector3(float(kDx[side]), 0, float(kDz[side])) * (kCell / 2);
            wanted.emplace_back(int(std::lround(in.x / kCell)), int(std::lround(in.z / kCell)), side,
                                int(end.roadClass));
            // Strictly greater, so among ends at one height the first is kept.
            if (!highest || end.position.y > highest->position.y) highest = &end;
        }
        // Both lists are sorted because the cells and the ends come in different orders. Equal
        // lists mean the same cells, sides and classes, with none left over on either side.
        std::sort(laid.begin(), laid.end());
        std::sort(wanted.begin(), wanted.end());
        if (laid != wanted) return false;
        // The ends may fit both ways round on a straight road; this keeps the turn whose highest
        // end looks to the side asked for.
        if (rises != kNone && highest && SideOfHeading(highest->headingDegrees + yaw) != rises) return false;
        // Marked covered so that PlaceRoadPieces lays no plain piece here and no other fitted
        // piece overlaps it.
        for (int z = z0; z < z0 + wz; ++z)
            for (int x = x0; x < x0 + wx; ++x) At(x, z).covered = At(x, z).occupied = true;
        AddRuta(piece.templateKey, piece.x, piece.z, centre, std::fmod(yaw, 360.0f));
        return true;
    }

    // Heights: each road piece and site stands where the pieces it joins left off, from the first
    // piece of each network at 0 m; a town takes the height of its middle street, and the places
    // and signs of a site or cell go up with it. A loop whose climbs do not come out even is an
    // error of the description.
    void RaiseAlongTheRoads() {
        // A part that joins the road network. The pointer leads into the output's own lists, so
        // nothing may be added to the roads, buildings or yards while the nodes are in use, or it
        // would dangle.
        struct Node {
            const MapPartShape* shape;
            Vector3* pos;
            float yaw;
            bool set = false;
        };
        std::vector<Node> nodes;
        for (game::SaveRuta& ruta : out_.world.rutas)
            nodes.push_back({MapPartCatalog::Find(ruta.gamePrefab), &ruta.pos, ruta.eulerRot.y});
        // Nodes below this index are road pieces, those from it on are buildings and yards. The
        // searches start from road pieces, so a site joined to none keeps its height.
        const std::size_t roads = nodes.size();
        for (game::SaveEdificio& building : out_.world.edificios)
            nodes.push_back({MapPartCatalog::Find(building.gamePrefab), &building.pos, building.eulerRot.y});
        for (game::SaveLogistica& yard : out_.world.logisticas)
            nodes.push_back({MapPartCatalog::Find(yard.gamePrefab), &yard.pos, yard.eulerRot.y});
        // The ends by where they lie on the ground, to the half metre.
        std::map<std::pair<long, long>, std::vector<std::pair<std::size_t, const game::RoadEnd*>>> at;
        // Height is left out of the key, so ends meeting at one spot find each other before their
        // heights agree. An end at (60.1, 30.0) gets (120, 60), as does one at (60.0, 30.0).
        auto key = [](const Vector3& p) { return std::pair{std::lround(p.x * 2), std::lround(p.z * 2)}; };
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].shape)
                for (const game::RoadEnd& end : nodes[i].shape->ends)
                    at[key(Place(*nodes[i].pos, nodes[i].yaw, end.position))].emplace_back(i, &end);
        std::vector<float> before(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) before[i] = nodes[i].pos->y;
        // Each piece not yet reached starts a new network at the height it has, 0 m. Fitted pieces
        // come first in the list, so a network holding one starts there; otherwise it starts at
        // its southernmost row, westernmost cell.
        for (std::size_t root = 0; root < roads; ++root) {
            if (nodes[root].set || !nodes[root].shape) continue;
            nodes[root].set = true;
            std::queue<std::size_t> open;
            open.push(root);
            while (!open.empty()) {
                const std::size_t i = open.front();
                open.pop();
                for (const game::RoadEnd& end : nodes[i].shape->ends) {
                    const Vector3 p = Place(*nodes[i].pos, nodes[i].yaw, end.position);
                    // Lists whatever ends at this spot, the piece itself included, which is why it
                    // is skipped next.
                    for (const auto& [j, other] : at[key(p)]) {
                        if (j == i) continue;
                        // The neighbour is set so that its own end comes level with this one.
                        // After a grade whose end is 6 m up, a piece with its end at 0 stands at 6
                        // m, and a grade joined by its own 6 m end stands at 0 m.
                        const float height = p.y - other->position.y;
                        // The first way in sets the height. A neighbour already set is compared
                        // instead, with 5 cm to spare for the rounding to centimetres, and just
                        // from the lower index, so that a bad join is reported once and not from
                        // both sides.
                        if (!nodes[j].set) {
                            nodes[j].pos->y = Round(height);
                            nodes[j].set = true;
                            open.push(j);
                        } else if (std::fabs(nodes[j].pos->y - height) > 0.05f && j > i) {
                            char step[16];
                            std::snprintf(step, sizeof step, "%.1f", double(std::fabs(nodes[j].pos->y - height)));
                            out_.errors.push_back("the road's heights do not meet at cell (" +
                                                  std::to_string(int(std::lround(p.x / kCell))) + ", " +
                                                  std::to_string(int(std::lround(p.z / kCell))) + "): a " + step +
                                                  " m step");
                        }
                    }
                }
            }
        }
        // The terrain lies at 0 m: a road below it would run inside the ground.
        for (std::size_t i = 0; i < roads; ++i)
            if (nodes[i].pos->y < -0.05f) {
                char depth[16];
                std::snprintf(depth, sizeof depth, "%.1f", double(-nodes[i].pos->y));
                out_.errors.push_back("the road runs " + std::string(depth) + " m under the ground at cell (" +
                                      std::to_string(int(std::lround(nodes[i].pos->x / kCell))) + ", " +
                                      std::to_string(int(std::lround(nodes[i].pos->z / kCell))) +
                                      "): its network climbs from its first piece, which stands at 0 m");
                // Just the first sunken piece is reported, even where several networks dip.
                break;
            }
        // What stands with a raised site goes up with it.
        std::map<const SitePlan*, float> siteRise;
        for (std::size_t i = roads; i < nodes.size(); ++i) {
            const float rise = nodes[i].pos->y - before[i];
            if (rise == 0) continue;
            // Matched by place on the ground, because the stored origin keeps its height of 0
            // after the part itself has been raised.
            for (const PlacedSite& site : sites_)
                if ((site.origin - Vector3(nodes[i].pos->x, 0, nodes[i].pos->z)).magnitude() < 0.5f)
                    siteRise[site.plan] = rise;
        }
        for (std::size_t c = 0; c < out_.world.checkpoints.size(); ++c)
            if (const auto rise = siteRise.find(checkpointSite_[c]); rise != siteRise.end()) {
                // These points were set for a yard at 0 m, so adding the rise brings them level
                // with it.
                out_.world.checkpoints[c].pos.y = Round(out_.world.checkpoints[c].pos.y + rise->second);
                out_.world.checkpoints[c].gpsPos.y = Round(out_.world.checkpoints[c].gpsPos.y + rise->second);
            }
        for (const PlacedSite& site : sites_)
            if (site.plan->templateKey == "casa_jugador" && siteRise.count(site.plan))
                for (game::SaveSpecialPoint& point : out_.world.specialPoints)
                    point.pos.y = Round(point.pos.y + siteRise[site.plan]);
        // A town stands at the height of the street through its middle.
        for (std::size_t c = 0; c < out_.world.ciudades.size(); ++c) {
            const float height = RoadHeightAt(out_.world.ciudades[c].pos);
            out_.world.ciudades[c].pos.y = height;
            // Regions and the towns' first quarters stand in the same order, so one index serves
            // both. Further quarters come after them, have no region and take a height from their
            // own middle street.
            if (c < out_.world.regiones.size()) out_.world.regiones[c].pos.y = height;
        }
    }

    // The height of the road piece standing on a point's cell, 0 m where none stands.
    float RoadHeightAt(const Vector3& point) const {
        // Gives the height the piece stands at, not the height of its slope at the point. An odd
        // quarter turn swaps the piece's sides, and a point exactly on the edge counts as outside.
        for (const game::SaveRuta& ruta : out_.world.rutas) {
            const MapPartShape* shape = MapPartCatalog::Find(ruta.gamePrefab);
            if (!shape) continue;
            const bool across = std::lround(ruta.eulerRot.y / 90.0f) % 2 != 0;
            const float halfX = (across ? shape->sizeZ : shape->sizeX) / 2, halfZ = (across ? shape->sizeX : shape->sizeZ) / 2;
            if (std::fabs(point.x - ruta.pos.x) < halfX && std::fabs(point.z - ruta.pos.z) < halfZ) return ruta.pos.y;
        }
        return 0;
    }

    void PlaceRoadPieces() {
        // Keyed by cell, so of two specials naming one cell the later one is used.
        std::map<std::pair<int, int>, std::string> specials;
        for (const SpecialPiece& piece : d_.specials)
            if (!Fitted(piece)) specials[{piece.x, piece.z}] = piece.templateKey;
        for (int z = 0; z < d_.heightCells; ++z) {
            for (int x = 0; x < d_.widthCells; ++x) {
                const Cell& cell = At(x, z);
                if (!cell.road || cell.covered) continue;
                const auto special = specials.find({x, z});
                std::string key;
                float yaw = 0;
                // A cell that no piece fits is reported and left empty; the other cells are still
                // laid.
                if (!Choose(cell, special == specials.end() ? std::string() : special->second, key, yaw)) {
                    out_.errors.push_back("no road piece fits the roads meeting at cell (" +
                                          std::to_string(x) + ", " + std::to_string(z) + ")");
                    continue;
                }
                // The special is tried ahead of the plain pieces, so another key here means it did
                // not fit. The plain piece is laid all the same and the error tells of the swap.
                if (special != specials.end() && key != special->second)
                    out_.errors.push_back("'" + special->second + "' does not fit at cell (" +
                                          std::to_string(x) + ", " + std::to_string(z) + ")");
                AddRuta(key, x, z, CellCentre(x, z), yaw);
            }
        }
    }

    void PlaceCities() {
        // A town's further quarters come after every town's first, whose records stand in the
        // order of the regions naming them.
        std::vector<game::SaveCiudad> quarters;
        for (const CityPlan& city : d_.cities) {
            game::SaveRegion region;
            region.id = "region_" + std::to_string(out_.world.regiones.size() + 1);
            region.name = city.name;
            region.size = kCell * 3;
            region.pos = CellCentre(city.x, city.z);
            out_.world.regiones.push_back(region);
            out_.world.ciudades.push_back(Quarter(city.templateKey, city.x, city.z, out_.world.ciudades.size()));
            // Finds where the town's own template stands in the list, so the quarters go on from
            // the next: a "ciudad_d" town gets "ciudad_e", then "ciudad_a". A template not in the
            // list counts as the first, and the quarters start with "ciudad_b".
            const auto own = std::find(std::begin(kCityTemplates), std::end(kCityTemplates), city.templateKey);
            std::size_t next = own == std::end(kCityTemplates) ? 0 : std::size_t(own - std::begin(kCityTemplates));
            for (const std::vector<int>& at : city.quarters) {
                if (at.size() != 2) {
                    out_.errors.push_back("a quarter of '" + city.name + "' is not a cell [x, z]");
                    continue;
                }
                next = (next + 1) % std::size(kCityTemplates);
                // The index is the place the quarter will have once it is appended behind the
                // first ones, so the light layers go on in turn across the whole list.
                quarters.push_back(Quarter(kCityTemplates[next], at[0], at[1], d_.cities.size() + quarters.size()));
            }
        }
        out_.world.ciudades.insert(out_.world.ciudades.end(), quarters.begin(), quarters.end());
    }

    static constexpr const char* kCityTemplates[] = {"ciudad_a", "ciudad_b", "ciudad_c", "ciudad_d", "ciudad_e"};

    // One 3 × 3 quarter of a town: its four blocks of houses or shops.
    game::SaveCiudad Quarter(const std::string& key, int x, int z, std::size_t index) {
        // Even blocks are houses with a brick wall, odd ones shops without.
        static const char* kBlockTypes[] = {"residencial", "comercial", "residencial", "comercial"};
        game::SaveCiudad ciudad;
        ciudad.id = key;
        ciudad.gamePrefab = key;
        ciudad.layer = 12 + int(index % 4);
        ciudad.pos = CellCentre(x, z);
        for (int block = 0; block < 4; ++block) {
            game::SaveManzana manzana;
            manzana.id = std::string("manzana_") + kBlockTypes[block] + "_" + std::to_string(block + 1);
            // Either way a block takes exactly one draw, so a quarter moves the random stream on
            // by four whatever it turns out to be.
            manzana.layout = block % 2 == 0 ? (rng_() % 2 ? "casas_1" : "casas_2")
                                            : (rng_() % 2 ? "tiendas_1" : "tiendas_2");
            if (block % 2 == 0) {
                manzana.muroType = "ladrillo";
                manzana.muro = "muro_a";
            }
            ciudad.manzanas.push_back(manzana);
        }
        // Keeps terrain hills and trees off the nine cells. Roads through them stay roads, and
        // cells beyond the grid are passed over.
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
                if (Inside(x + dx, z + dz)) At(x + dx, z + dz).occupied = true;
        return ciudad;
    }

    void PlaceTerrain() {
        const int tileCells = int(MapPartCatalog::kTerrainTile / kCell);
        // Goes by each tile's first cell, so a tile that the grid fills just in part is still
        // laid. ShapeGround has to arrive at the same number of tiles.
        for (int tz = 0; tz * tileCells < d_.heightCells; ++tz) {
            for (int tx = 0; tx * tileCells < d_.widthCells; ++tx) {
                // One occupied cell makes the tile flat. The draw that follows is made for empty
                // tiles alone, so occupying a tile that was empty shifts the later draws as well.
                bool empty = true;
                for (int z = tz * tileCells; z < (tz + 1) * tileCells; ++z)
                    for (int x = tx * tileCells; x < (tx + 1) * tileCells; ++x)
                        if (Inside(x, z) && At(x, z).occupied) empty = false;
                // Every empty tile but a few gets hills; the rest of the land is flat farm country.
                const bool hills = empty && rng_() % 5 != 0;
                game::SaveTerreno terreno;
                terreno.id = "terreno_" + std::to_string(tx) + "_" + std::to_string(tz);
                // Several scrub patterns, taken by the tile's place so the draws above stay as they
                // are; the relief of every tile comes from the map's ground (ShapeGround).
                static const char* kHills[] = {"terreno_colinas", "terreno_colinas_2", "terreno_colinas_3",
                                               "terreno_colinas_4"};
                // Tile (1, 0) gives 7 % 4 = 3, the fourth pattern, and tile (0, 0) the first.
                terreno.gamePrefab = hills ? kHills[std::size_t(tx * 7 + tz * 3) % std::size(kHills)] : "terreno_llano";
                // The mean of the tile's cell numbers: for four cells 0 to 3 it is 1.5, which puts
                // the tile's centre on a corner between cells.
                const float centre = (float(tileCells) - 1.0f) / 2.0f;
                terreno.pos =
                    CellCentre(tx * tileCells, tz * tileCells) + Vector3(centre * kCell, 0, centre * kCell);
                // Remembered for ShapeGround, which gives these tiles the high relief, and for
                // PlaceScenery, which plants no trees on them.
                if (hills) hillTiles_.insert({tx, tz});
                out_.world.terrenos.push_back(terreno);
            }
        }
    }

    // The surface of a part at a world point: its height, and a grade's climb along its length.
    static float SurfaceOf(const MapPartShape& shape, const Vector3& pos, float yaw, float x, float z) {
        float rise = 0, from = 0, to = 0;
        // Just a part with a single road line can slope; parts with several roads or none are
        // taken as level at their own height.
        if (shape.roads.size() == 1 && shape.roads.front().points.size() >= 2) {
            const auto& points = shape.roads.front().points;
            rise = points.back().y - points.front().y, from = points.front().z, to = points.back().z;
        }
        // Also keeps the division below from a near-zero length when the road's two ends lie at
        // about the same local z.
        if (std::fabs(rise) < 0.01f || std::fabs(to - from) < 1.0f) return pos.y;
        // Undoes the part's turn, so that the climb can be measured along the local z axis.
        const Vector3 local = engine::Quaternion::Euler(0, -yaw, 0) * Vector3(x - pos.x, 0, z - pos.z);
        // A climb of 6 m from z = -30 to 30 gives 3 m at the middle. Beyond the ends the height
        // stays that of the nearer end.
        return pos.y + rise * std::clamp((local.z - from) / (to - from), 0.0f, 1.0f);
    }

    // The rectangle (world m) a part covers: its size, turned by its quarter turns.
    static std::tuple<float, float, float, float> FootprintOf(const MapPartShape& shape, const Vector3& pos, float yaw) {
        // The result is in the order min x, min z, max x, max z, which is what Hold and Meets
        // take.
        const bool across = std::lround(yaw / 90.0f) % 2 != 0;
        const float halfX = (across ? shape.sizeZ : shape.sizeX) / 2, halfZ = (across ? shape.sizeX : shape.sizeZ) / 2;
        return {pos.x - halfX, pos.z - halfZ, pos.x + halfX, pos.z + halfZ};
    }

    // The parts standing on the ground, as (template, place, yaw): roads, sites and towns.
    template <class Visit>
    void ForEachGroundedPart(Visit visit) const {
        // Yards, buildings, roads and towns are the parts the ground has to meet. Terrain tiles
        // are left out, since they are the ground.
        for (const game::SaveRuta& ruta : out_.world.rutas) visit(ruta.gamePrefab, ruta.pos, ruta.eulerRot.y);
        for (const game::SaveEdificio& building : out_.world.edificios)
            visit(building.gamePrefab, building.pos, building.eulerRot.y);
        for (const game::SaveLogistica& yard : out_.world.logisticas) visit(yard.gamePrefab, yard.pos, yard.eulerRot.y);
        for (const game::SaveCiudad& ciudad : out_.world.ciudades) visit(ciudad.gamePrefab, ciudad.pos, ciudad.eulerRot.y);
    }

    // The ground meets every road, site and town at its edge and rises into hills between them;
    // each open tile keeps its share of the heights (none where it is flat).
    void ShapeGround() {
        const int tileCells = int(MapPartCatalog::kTerrainTile / kCell);
        // Rounded up to match PlaceTerrain: 10 cells with 4 to a tile make (10 + 3) / 4 = 3 tiles.
        const int tilesX = (d_.widthCells + tileCells - 1) / tileCells, tilesZ = (d_.heightCells + tileCells - 1) / tileCells;
        ground_ = std::make_unique<HeightField>(tilesX, tilesZ);
        // All parts are held before Shape runs, as it fills just the corners that nobody holds.
        ForEachGroundedPart([&](const std::string& key, const Vector3& pos, float yaw) {
            const MapPartShape* shape = MapPartCatalog::Find(key);
            if (!shape) return;
            const auto [x0, z0, x1, z1] = FootprintOf(*shape, pos, yaw);
            ground_->Hold(x0, z0, x1, z1, [&](float x, float z) { return SurfaceOf(*shape, pos, yaw, x, z); });
        });
        static constexpr float kHillRelief = 60.0f, kFarmRelief = 10.0f;  // m, the highest free ground rises
        // The same seed as the random stream, but used by the noise alone, so shaping the ground
        // takes no draw from the stream.
        ground_->Shape(static_cast<std::uint32_t>(d_.seed), [&](int tx, int tz) {
            return hillTiles_.count({tx, tz}) ? kHillRelief : kFarmRelief;
        });
        for (game::SaveTerreno& terreno : out_.world.terrenos) {
            // A tile's position is its centre, which lies inside the tile, so dividing by the
            // tile's size and rounding down gives back its number.
            const int tx = int(std::floor(terreno.pos.x / MapPartCatalog::kTerrainTile)),
                      tz = int(std::floor(terreno.pos.z / MapPartCatalog::kTerrainTile));
            std::vector<float> heights = ground_->Tile(tx, tz, terreno.pos.y);
            // A flat tile shares its template's meshes; a hill tile always takes the map's relief.
            const bool flat = std::all_of(heights.begin(), heights.end(),
                                          [](float h) { return std::fabs(h + HeightField::kUnder) < 0.01f; });
            // A plain tile within 1 cm of level ground keeps an empty height list.
            if (!flat || terreno.gamePrefab != "terreno_llano") terreno.heights = std::move(heights);
        }
    }

    // A raised road piece or site the ground cannot meet all round stands on its bank down to the
    // terrain.
    void PlaceBanks() {
        // Adds a bank under one part where it is needed; roads, buildings and yards go through the
        // same tests.
        auto bank = [&](const std::string& key, const Vector3& pos, const Vector3& euler) {
            // A part standing at about 0 m needs no bank. The 5 cm is the tolerance also used
            // where road heights meet.
            if (pos.y < 0.05f) return;
            const MapPartShape* shape = MapPartCatalog::Find(key);
            if (shape) {
                const auto [x0, z0, x1, z1] = FootprintOf(*shape, pos, euler.y);
                // The same footprint and surface that were held are checked again. It fails where
                // a lower part took a shared corner, as in a high road beside a low yard.
                if (ground_->Meets(x0, z0, x1, z1, [&](float x, float z) { return SurfaceOf(*shape, pos, euler.y, x, z); }))
                    return;
            }
            const int x = int(std::lround(pos.x / kCell)), z = int(std::lround(pos.z / kCell));
            // Reports the height but still adds the bank, like the other mistakes that do not end
            // the run.
            if (pos.y > MapPartCatalog::kBankDepth)
                out_.errors.push_back("the road climbs " + std::to_string(int(std::lround(pos.y))) +
                                      " m above the ground at cell (" + std::to_string(x) + ", " + std::to_string(z) +
                                      "), higher than a bank reaches");
            game::SaveTerreno terreno;
            terreno.id = "terraplen_" + std::to_string(x) + "_" + std::to_string(z);
            terreno.gamePrefab = MapPartCatalog::kBankPrefix + key;
            terreno.pos = pos;
            terreno.eulerRot = euler;
            // Banks join the terrain list, so this step has to follow ShapeGround, which would
            // take them for tiles and give them heights. PaintGround comes later and colours them
            // along with the tiles.
            out_.world.terrenos.push_back(terreno);
        };
        for (const game::SaveRuta& ruta : out_.world.rutas) bank(ruta.gamePrefab, ruta.pos, ruta.eulerRot);
        for (const game::SaveEdificio& building : out_.world.edificios)
            bank(building.gamePrefab, building.pos, building.eulerRot);
        for (const game::SaveLogistica& yard : out_.world.logisticas) bank(yard.gamePrefab, yard.pos, yard.eulerRot);
    }

    // The ground index of the tile holding cell (x, z).
    int GroundAt(int x, int z) {
        const int tileCells = int(MapPartCatalog::kTerrainTile / kCell);
        const int tx = x / tileCells, tz = z / tileCells;
        const int rows = int(d_.groundMap.size());
        // With three rows, the southernmost tiles (tz = 0) read row 2, the last one written.
        const int row = rows - 1 - tz;  // the northern row comes first
        // Rows may differ in length, so the width is checked against the row in question; beyond
        // its end the ground is grass.
        if (row < 0 || row >= rows || tx < 0 || tx >= int(d_.groundMap[std::size_t(row)].size()))
            return int(game::GroundKind::Pasto);
        static const std::string kLetters = "GYDSNR";  // in the order of GroundKind
        const char letter = d_.groundMap[std::size_t(row)][std::size_t(tx)];
        const auto at = kLetters.find(letter);
        // Logged whenever a part on that tile asks, so one wrong letter can appear many times in
        // the errors.
        if (at == std::string::npos) {
            out_.errors.push_back(std::string("the ground map's letter '") + letter + "' names no ground");
            return int(game::GroundKind::Pasto);
        }
        return int(at);
    }

    // Terrain tiles, roads and buildings take the ground of their tile, so that a road runs through
    // the same ground as the fields beside it; in sand and snow the verges are drifted over.
    void PaintGround() {
        auto cellOf = [](const Vector3& pos) {
            return std::pair{int(std::lround(pos.x / kCell)), int(std::lround(pos.z / kCell))};
        };
        auto paint = [](std::vector<game::SavePintable>& pintables, const char* id, int index) {
            game::SavePintable pintable;
            pintable.id = id;
            pintable.uvIndexPos = index;
            pintables.push_back(pintable);
        };
        // Each road piece gets two entries, one for the ground and one for its verge. The ground
        // is looked up at the cell of the piece's middle, so a piece of several cells has one
        // ground throughout.
        for (game::SaveRuta& ruta : out_.world.rutas) {
            const auto [x, z] = cellOf(ruta.pos);
            const int ground = GroundAt(x, z);
            paint(ruta.pintables, "terreno", ground);
            const bool drifted =
                ground == int(game::GroundKind::Arena) || ground == int(game::GroundKind::Nieve);
            paint(ruta.pintables, "banquina", drifted ? 1 : 0);
        }
        for (game::SaveEdificio& building : out_.world.edificios) {
            const auto [x, z] = cellOf(building.pos);
            paint(building.pintables, "terreno", GroundAt(x, z));
        }
        const int tileCells = int(MapPartCatalog::kTerrainTile / kCell);
        for (game::SaveTerreno& terreno : out_.world.terrenos) {
            // A tile's centre lies on the corner of its middle cells.
            const int x = int(std::floor(terreno.pos.x / kCell)), z = int(std::floor(terreno.pos.z / kCell));
            // Steps back to the first cell of the tile: with 4 cells to a tile, cell 6 becomes 4.
            // A bank goes through the same sum and takes the ground of the tile it stands on.
            paint(terreno.pintables, "terreno", GroundAt(x - x % tileCells, z - z % tileCells));
        }
    }

    void PlaceScenery() {
        const int tileCells = int(MapPartCatalog::kTerrainTile / kCell);
        static const char* kTrees[] = {"arboles_pinos_1",  "arboles_pinos_2",  "arboles_pinos_3",
                                       "arboles_robles_1", "arboles_robles_2", "arboles_robles_3"};
        for (int z = 0; z < d_.heightCells; ++z) {
            for (int x = 0; x < d_.widthCells; ++x) {
                // Drawn before the cell is tested, so the stream moves on by one for each cell,
                // whether or not trees may stand there.
                const std::uint32_t roll = rng_();
                // Hill tiles bring their own scrub.
                if (At(x, z).occupied || hillTiles_.count({x / tileCells, z / tileCells}) || roll % 100 >= 22)
                    continue;
                game::SaveArbol trees;
                // One draw settles everything through different divisors. A roll of 1315 plants,
                // as 15 is below 22; it takes the second kind (13 % 6 = 1), stands 9 m east and 7
                // m north of the cell's centre, and is turned 77 degrees.
                trees.gamePrefab = kTrees[(roll / 100) % 6];
                trees.id = trees.gamePrefab;
                // The cast to int comes before the subtraction, because an unsigned value below 10
                // would wrap round to a huge one.
                trees.pos = CellCentre(x, z) +
                            Vector3(float(int(roll / 7 % 21) - 10), 0, float(int(roll / 13 % 21) - 10));
                // Needs the finished ground, so scenery has to come after ShapeGround.
                trees.pos.y = Round(ground_->At(trees.pos.x, trees.pos.z));
                trees.eulerRot = Vector3(0, float((roll / 17) % 360), 0);
                out_.world.arboles.push_back(trees);
            }
        }
        // A sign at each road into a city, on the right of the incoming traffic, naming the city.
        for (std::size_t i = 0; i < d_.cities.size(); ++i) {
            const CityPlan& city = d_.cities[i];
            for (int side = 0; side < 4; ++side) {
                // Two cells from the centre is the first cell outside the town's 3 × 3.
                const int x = city.x + 2 * kDx[side], z = city.z + 2 * kDz[side];
                // The arm looking back at the town must be there, so a road that merely passes by
                // gets no sign.
                if (!Inside(x, z) || !At(x, z).road || At(x, z).connection[(side + 2) % 4] == kNone) continue;
                game::SaveCartel sign;
                sign.id = "cartel_ruta_dos";
                sign.gamePrefab = "cartel_ruta_dos";
                const float yaw = float((side * 90 + 180) % 360);
                sign.pos = Round(Place(CellCentre(x, z), yaw, Vector3(-7.5f, 0, -10)));
                // Replaces the height from Place, which was reckoned from a cell centre at 0 m,
                // with that of the road piece beneath.
                sign.pos.y = RoadHeightAt(sign.pos);
                sign.eulerRot = Vector3(0, std::fmod(yaw + 180.0f, 360.0f), 0);
                sign.placas = {{"placa_1", "flecha_derecha"}, {"placa_2", "flecha_izquierda"}};
                // Region numbers count from 1. The second plate names the next town in the list,
                // and the last town names the first; with a single town both plates name it.
                sign.regionValue = {int(i) + 1, int((i + 1) % d_.cities.size()) + 1};
                out_.world.carteles.push_back(sign);
            }
        }
        // Exits are numbered in the order they are laid and name the nearest town.
        int exitNumber = 0;
        for (const game::SaveRuta& ruta : out_.world.rutas) {
            if (ruta.gamePrefab != "autopista_salida") continue;
            game::SaveCartel gantry;
            gantry.id = "cartel_autopista";
            gantry.gamePrefab = "cartel_autopista";
            gantry.pos = Round(Place(ruta.pos, ruta.eulerRot.y, Vector3(0, 0, -24)));
            gantry.eulerRot = Vector3(0, std::fmod(ruta.eulerRot.y + 180.0f, 360.0f), 0);
            // Counts 1, 2 and so on up to kExitPlates, then starts again at 1, so the plate name
            // stays within the plates there are.
            exitNumber = exitNumber % game::MapPartCatalog::kExitPlates + 1;
            gantry.placas = {{"placa_1", "salida_" + std::to_string(exitNumber)}};
            // The nearest region is kept by index and written as a number from 1. Of two equally
            // near, the earlier one stays.
            std::size_t nearest = 0;
            for (std::size_t i = 1; i < out_.world.regiones.size(); ++i)
                if ((out_.world.regiones[i].pos - ruta.pos).magnitude() <
                    (out_.world.regiones[nearest].pos - ruta.pos).magnitude())
                    nearest = i;
            gantry.regionValue = {int(nearest) + 1};
            out_.world.carteles.push_back(gantry);
        }
        for (const game::SaveLogistica& yard : out_.world.logisticas) {
            // Two props a yard, 18 m to either side of its middle and 22 m towards the driveway,
            // turned and raised with the yard.
            for (float along : {-18.0f, 18.0f}) {
                game::SaveProp prop;
                prop.gamePrefab = yard.gamePrefab == "cantera" ? "prop_barriles" : "prop_pallets";
                prop.id = prop.gamePrefab;
                prop.pos = Round(Place(yard.pos, yard.eulerRot.y, Vector3(along, 0, -22)));
                prop.eulerRot = yard.eulerRot;
                out_.world.props.push_back(prop);
            }
        }
    }

    // Cells a truck drives through from one site's road cell to another's (breadth first).
    int CellsBetween(const SitePlan& from, const SitePlan& to) {
        // The site's own cell has no arms, as LaySites took them back, so the search starts at the
        // cell the driveway opens on.
        auto roadCell = [](const SitePlan& site) {
            const int side = SideOf(site.facing);
            return std::pair{site.x + kDx[side], site.z + kDz[side]};
        };
        const auto start = roadCell(from), goal = roadCell(to);
        if (!Inside(start.first, start.second) || !Inside(goal.first, goal.second)) return -1;
        // -1 marks a cell not yet reached and is also the answer when no road joins the two sites.
        std::vector<int> steps(cells_.size(), -1);
        std::queue<std::pair<int, int>> open;
        steps[std::size_t(start.second * d_.widthCells + start.first)] = 0;
        open.push(start);
        while (!open.empty()) {
            const auto [x, z] = open.front();
            open.pop();
            const int here = steps[std::size_t(z * d_.widthCells + x)];
            // The two extra cells are the drives between each site and its road cell. Sites three
            // road cells apart give 5, and two sites on the same road cell give 2.
            if (std::pair{x, z} == goal) return here + 2;
            for (int side = 0; side < 4; ++side) {
                const int nx = x + kDx[side], nz = z + kDz[side];
                // Needs an arm on this side and a road beyond it. A driveway's arm leads to a site
                // cell, which is no road, so routes do not pass through yards.
                if (At(x, z).connection[side] == kNone || !Inside(nx, nz) || !At(nx, nz).road) continue;
                int& next = steps[std::size_t(nz * d_.widthCells + nx)];
                // Breadth first, so the first visit is the shortest way and a cell needs no second
                // one.
                if (next < 0) next = here + 1, open.push({nx, nz});
            }
        }
        return -1;
    }

    void WriteJobs() {
        const auto& checkpoints = out_.world.checkpoints;
        // A possible haul. The ends are places in the checkpoint list, which are the ids less 1,
        // and the length is in cells.
        struct Route {
            std::size_t from, to;
            int cells;
            std::string loadType;  // empty: by the licences' turn
        };
        std::vector<Route> routes;
        for (std::size_t a = 0; a < checkpoints.size(); ++a)
            for (std::size_t b = 0; b < checkpoints.size(); ++b)
                if (checkpointSite_[a] != checkpointSite_[b] && (a + b) % 2 == 0) {
                    const int cells = CellsBetween(*checkpointSite_[a], *checkpointSite_[b]);
                    if (cells > 0) routes.push_back({a, b, cells});
                }
        // Our own shuffle: the standard one may differ between libraries, and the bytes must not.
        for (std::size_t i = routes.size(); i > 1; --i) std::swap(routes[i - 1], routes[rng_() % i]);
        // The licences from the first a driver earns up (by name where their points tie).
        std::vector<std::pair<int, std::string>> ranked;
        // Each pair of points and licence is kept once, however many cargos share it. Sorting
        // pairs puts the points first and the name second.
        for (const Cargo& cargo : cargos_)
            if (std::find(ranked.begin(), ranked.end(), std::pair{cargo.licencePoints, cargo.minimumLicense}) ==
                ranked.end())
                ranked.emplace_back(cargo.licencePoints, cargo.minimumLicense);
        std::sort(ranked.begin(), ranked.end());
        std::vector<std::string> licences;
        for (const auto& [points, name] : ranked) licences.push_back(name);
        // The long hauls take turns through the licences above the first, and every other short job
        // is the first licence's: a new driver's board holds town jobs he can drive in a first
        // session, and the long roads come with the next licence.
        const std::vector<std::string> longLicences =
            licences.size() > 1 ? std::vector<std::string>(licences.begin() + 1, licences.end()) : licences;
        // Licences A, B, C give the long hauls B, C and the short jobs A, B, A, C. With A alone
        // both lists hold just A, and without cargos both are empty.
        std::vector<std::string> shortLicences;
        for (const std::string& next : longLicences) {
            if (!licences.empty()) shortLicences.push_back(licences.front());
            if (licences.size() > 1) shortLicences.push_back(next);
        }
        // The ordinary offers first, then the long hauls, each within its bounds of road.
        auto within = [](const Route& route, float minKm, float maxKm) {
            const float km = float(route.cells) * kCell / 1000.0f;
            return km >= minKm && (maxKm <= 0 || km <= maxKm);
        };
        std::vector<Route> chosen;
        // Pointers to the two lists above, which must not be moved or copied while these are in
        // use; the turn count below compares the addresses.
        std::vector<const std::vector<std::string>*> turnsOf;  // the licences whose turns each job takes
        std::vector<bool> taken(routes.size(), false);
        for (const JobPlan& plan : d_.firstJobs) {
            // An id of 0 becomes a huge unsigned number and fails the size test, just like one
            // that is too high.
            const std::size_t from = std::size_t(plan.fromCheckpoint - 1), to = std::size_t(plan.toCheckpoint - 1);
            const int cells = from < checkpoints.size() && to < checkpoints.size()
                                  ? CellsBetween(*checkpointSite_[from], *checkpointSite_[to])
                                  : -1;
            // The length is tested first: it is -1 for ids out of range, and the test then stops
            // before the lists are indexed with them.
            if (cells <= 0 || checkpointSite_[from] == checkpointSite_[to]) {
                out_.errors.push_back("a first job runs between no two yards a road joins (checkpoints " +
                                      std::to_string(plan.fromCheckpoint) + " and " +
                                      std::to_string(plan.toCheckpoint) + ")");
                continue;
            }
            // Keeps the same haul from being offered again among the drawn jobs. A planned haul
            // between unlike bays is not in the list, and then nothing is marked.
            for (std::size_t r = 0; r < routes.size(); ++r)
                if (routes[r].from == from && routes[r].to == to) taken[r] = true;
            chosen.push_back({from, to, cells, plan.loadType});
            turnsOf.push_back(&shortLicences);
        }
        // The const view gives both tuples the same type, which the braced list needs, as the long
        // list is const already.
        for (auto [count, minKm, maxKm, turns] :
             {std::tuple{d_.jobCount, d_.jobMinKm, d_.jobMaxKm, &std::as_const(shortLicences)},
              std::tuple{d_.longJobCount, d_.longJobMinKm, d_.longJobMaxKm, &longLicences}}) {
            // Stops at the count or when the routes run out, so a small map may get fewer offers
            // than asked for, without an error. A negative count is taken as 0. Routes taken by
            // the short jobs are not there for the long ones.
            for (std::size_t r = 0, added = 0; r < routes.size() && added < std::size_t(std::max(count, 0)); ++r)
                if (!taken[r] && within(routes[r], minKm, maxKm)) {
                    taken[r] = true;
                    chosen.push_back(routes[r]);
                    turnsOf.push_back(turns);
                    ++added;
                }
        }
        // A quarry's job loads its bulk goods and leaves the licence's turn to the next yard.
        std::vector<std::size_t> turn(chosen.size(), 0);
        for (std::size_t i = 0, next = 0; i < chosen.size(); ++i) {
            // Counting starts again where the long hauls begin. The first jobs and the ordinary
            // ones share a list, so their turns run on from one to the other.
            if (i > 0 && turnsOf[i] != turnsOf[i - 1]) next = 0;
            turn[i] = next;
            // With turns A, B, A, C and a quarry as the second job, the jobs get A, bulk goods, B,
            // A. A job with a fixed cargo uses up no turn either.
            if (chosen[i].loadType.empty() && checkpointSite_[chosen[i].from]->templateKey != "cantera") ++next;
        }
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            const Route& route = chosen[i];
            const game::SaveCheckpoint& from = checkpoints[route.from];
            const game::SaveCheckpoint& to = checkpoints[route.to];
            game::MapJob job;
            job.fromRegion = from.cityName;
            job.fromCompany = from.companyName;
            job.fromGPSPos = from.gpsPos;
            job.fromCheckpointPos = from.pos;
            job.fromCheckpointRot = from.eulerRot;
            job.fromCPId = from.checkpointId;
            job.toRegion = to.cityName;
            job.toCompany = to.companyName;
            job.toGPSPos = to.gpsPos;
            job.toCheckpointPos = to.pos;
            job.toCheckpointRot = to.eulerRot;
            job.toCPId = to.checkpointId;
            const std::vector<std::string>& turns = *turnsOf[i];
            // A fixed cargo takes no random draw, so naming or clearing one in the description
            // changes the cargo of the jobs after it.
            job.loadType = !route.loadType.empty()
                               ? route.loadType
                               : PickCargo(*checkpointSite_[route.from],
                                           turns.empty() ? "" : turns[turn[i] % turns.size()]);
            // In metres, by whole cells from site to site; a bend inside a cell counts as a full
            // cell.
            job.distance = float(route.cells) * kCell;
            out_.jobs.availableJobs.push_back(job);
        }
        for (const game::SaveSpecialPoint& point : out_.world.specialPoints)
            out_.jobs.specialPoints.push_back(point);
        // Goes through the finished offers, so planned, ordinary and long jobs alike get the
        // truck's place, already raised to its road. Without such a point the field is left as it
        // was made.
        for (game::MapJob& job : out_.jobs.availableJobs)
            for (const game::SaveSpecialPoint& point : out_.world.specialPoints)
                if (point.id == "truck_spawn") job.truckHomePosition = point.pos;
        // The world document carries the offers too: the driving school reads its lesson's job from
        // there, and the world builder passes over them.
        out_.world.availableJobs = out_.jobs.availableJobs;
    }

    // A quarry loads bulk goods; other yards take turns through the licences.
    std::string PickCargo(const SitePlan& from, const std::string& licence) {
        // Collects the cargos that fit and draws one. A quarry looks for bulk goods with "Bulk" in
        // the name and disregards the licence.
        std::vector<const Cargo*> fitting;
        for (const Cargo& cargo : cargos_) {
            if (from.templateKey == "cantera" ? cargo.bulk && cargo.name.find("Bulk") != std::string::npos
                                              : cargo.minimumLicense == licence)
                fitting.push_back(&cargo);
        }
        // When nothing fits, the whole cargo list is open. With no cargos at all the result is
        // empty and no draw is made.
        if (fitting.empty())
            for (const Cargo& cargo : cargos_) fitting.push_back(&cargo);
        return fitting.empty() ? std::string() : fitting[rng_() % fitting.size()]->name;
    }

    // Where a site was laid. The origin stays at 0 m even after the part is raised, and the plan
    // pointer is the key by which checkpoints and start points find their rise.
    struct PlacedSite {
        const SitePlan* plan;
        Vector3 origin;
        float yaw;
    };

    const MapDescription& d_;
    const std::vector<Cargo>& cargos_;
    // The standard fixes this engine's output for a given seed, and the code takes remainders of
    // it directly instead of using library distributions, whose results may differ.
    std::mt19937 rng_;
    std::vector<Cell> cells_;
    std::vector<PlacedSite> sites_;
    std::vector<const SitePlan*> checkpointSite_;
    std::set<std::pair<int, int>> hillTiles_;
    // Empty until ShapeGround makes it, so the steps that read it, PlaceBanks and PlaceScenery,
    // must come later.
    std::unique_ptr<HeightField> ground_;
    GeneratedMap out_;
};

}  // namespace

// The generator lives just for this call, so its references to the two arguments do not outlast
// them.
GeneratedMap MapGenerator::Generate(const MapDescription& description, const std::vector<Cargo>& cargos) {
    return Generator(description, cargos).Run();
}

std::vector<Cargo> MapGenerator::ReadCargos(const std::string& dataFolder) {
    std::vector<Cargo> cargos;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(dataFolder) / "LoadSpecs";
    // A folder that cannot be opened gives an empty list through the error code, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last argument turns exceptions off: text that does not parse gives a discarded
        // value, which is no object, and the file is skipped.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object()) continue;
        Cargo cargo;
        cargo.name = entry.path().stem().string();
        cargo.minimumLicense = json.value("minimumLicense", std::string());
        // A licence file that is missing or unreadable goes the same way, and the cargo then keeps
        // its default points.
        std::ifstream licence(folder.parent_path() / "LicenseSpecs" / (cargo.minimumLicense + ".json"));
        const nlohmann::json licenceJson = nlohmann::json::parse(licence, nullptr, false);
        if (licenceJson.is_object()) cargo.licencePoints = licenceJson.value("requieredPoints", 0);
        cargo.bulk = json.value("isAGranel", false);
        cargos.push_back(cargo);
    }
    // Folders are listed in no fixed order, while PickCargo draws by place in this list. Sorting
    // by name, which is the file's own, lets a seed give the same cargos on each machine.
    std::sort(cargos.begin(), cargos.end(), [](const Cargo& a, const Cargo& b) { return a.name < b.name; });
    return cargos;
}

}  // namespace mapgen
