/*
 * Checks a generated world and its jobs and returns the problems found as readable lines. It first
 * resolves each placed record to its catalog shape, then runs independent checks on names,
 * footprints, jobs, spawns, terrain and slopes over that list. The road check joins parts whose
 * ends meet into networks, and the reach check then measures from stations, checkpoints and the
 * home to the main one. Checks add to a shared problem list and carry on, so one run reports
 * faults of several kinds.
 */
#include "MapValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>

#include "engine/math/Quaternion.h"
#include "game/world/MapPartCatalog.h"

namespace mapgen {

using engine::Vector3;
using game::MapPartCatalog;
using game::MapPartShape;

namespace {

// Gives the ground position for a message, height left out, as in "(12.5, -3.0)".
std::string At(const Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", double(p.x), double(p.z));
    return text;
}

// Where a local point of a placed part lies in its footprint frame.
Vector3 ToLocal(const Vector3& origin, float yaw, const Vector3& world) {
    // Undoes the placement in reverse order: first the shift, then the turn about the vertical.
    // Only yaw is undone, so the result suits tests on x and z.
    return engine::Quaternion::Euler(0, -yaw, 0) * (world - origin);
}

// A record whose template was found, with what the checks need to bring its local points onto the
// map. The shape is borrowed from the catalog and is not null, since Collect adds a part only
// after a successful lookup.
struct PlacedPart {
    std::string label;  // "rutas[3] 'ruta_recta'"
    const MapPartShape* shape;
    Vector3 pos;
    float yaw;
    engine::Quaternion rotation;  // the record's whole turn: a tilted piece climbs and banks
    float scale = 1;              // the smaller of its scale across the ground

    // Scale comes first, then the turn, then the shift: unturned at x 100 with scale 2, a local x
    // of 10 lands at 120.
    Vector3 At(const Vector3& local) const { return pos + rotation * (local * scale); }
};

// The record's scale across the ground; an unset scale (zero) is the template's own size.
template <class Part>
float GroundScale(const Part& part) {
    // Record types without a scale field compile to the plain 1 below. With one, height is ignored
    // and mirroring dropped: (2, 5, -1.5) gives 1.5.
    if constexpr (requires { part.scale; }) {
        const float smaller = std::min(std::fabs(part.scale.x), std::fabs(part.scale.z));
        return smaller > 0 ? smaller : 1.0f;
    }
    return 1.0f;
}

// Groups parts into networks: two are in the same one when Find gives the same root. Find
// re-points the entries it passes straight at the root, which shortens later lookups but means it
// writes and cannot be const. Join may change which index is the root, so a stored root holds only
// while no Join follows.
class UnionFind {
  public:
    explicit UnionFind(std::size_t n) : parent_(n) {
        std::iota(parent_.begin(), parent_.end(), std::size_t(0));
    }
    std::size_t Find(std::size_t i) { return parent_[i] == i ? i : parent_[i] = Find(parent_[i]); }
    void Join(std::size_t a, std::size_t b) { parent_[Find(a)] = Find(b); }

  private:
    std::vector<std::size_t> parent_;
};

// One validation run. It keeps references to the world, jobs and cargo names, so these must
// outlive it, and Run hands its problem list away, so an object serves for one run.
class Check {
  public:
    Check(const game::SaveEscenario& world, const game::SaveEscenario& jobs,
          const std::set<std::string>& cargo)
        : world_(world), jobs_(jobs), cargo_(cargo) {}

    std::vector<std::string> Run() {
        // This has to come first, because the later checks walk parts_. Once it returns the list
        // no longer grows, which lets those checks keep pointers into it.
        CollectParts();
        Regions();
        Sites();
        Checkpoints();
        Jobs();
        Spawns();
        Terrain();
        Climbs();
        // RoadGraph has to precede Reach, which uses the networks and the main root it stores.
        RoadGraph();
        Reach();
        return std::move(problems_);
    }

  private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    // Reports an unknown key and returns null. A placed record without a template is left out of
    // parts_, so it gives this one problem and no follow-up ones from the geometric checks.
    const MapPartShape* Template(const std::string& key, const std::string& label) {
        const MapPartShape* shape = MapPartCatalog::Find(key);
        if (!shape) Problem("missing template: " + label + " names '" + key + "', which no template has");
        return shape;
    }

    // The label starts with the list name and the index from 0, and Sites reads that prefix to
    // tell what kind of part it has. Cities are looked up by their id, the other lists by
    // gamePrefab.
    template <class Part>
    void Collect(const std::vector<Part>& parts, const char* list, bool keyIsId = false) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string& key = keyIsId ? parts[i].id : parts[i].gamePrefab;
            const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
            if (const MapPartShape* shape = Template(key, where))
                parts_.push_back({where + " '" + key + "'", shape, parts[i].pos, parts[i].eulerRot.y,
                                  engine::Quaternion::Euler(parts[i].eulerRot), GroundScale(parts[i])});
        }
    }

    void CollectParts() {
        Collect(world_.rutas, "rutas");
        Collect(world_.ciudades, "ciudades", true);
        Collect(world_.edificios, "edificios");
        Collect(world_.logisticas, "logisticas");
        Collect(world_.terrenos, "terrenos");
        Collect(world_.carteles, "carteles");
        Collect(world_.arboles, "arboles");
        Collect(world_.props, "props");
        for (const game::SaveCiudad& city : world_.ciudades) {
            for (const game::SaveManzana& block : city.manzanas) {
                // The block type is the text between the first two underscores: "a_norte_3" gives
                // "norte". With one underscore it runs to the end of the id, and with none it is
                // empty.
                const auto first = block.id.find('_');
                const auto second = block.id.find('_', first + 1);
                const std::string type =
                    first == std::string::npos ? "" : block.id.substr(first + 1, second - first - 1);
                Template("Manzanas/" + type + "/" + block.layout,
                         "block '" + block.id + "' of '" + city.id + "'");
                if (!block.muroType.empty() && !block.muro.empty())
                    Template("Muros/" + block.muroType + "/" + block.muro,
                             "wall of block '" + block.id + "'");
            }
        }
        for (const game::SaveLogistica& yard : world_.logisticas)
            if (!yard.muroType.empty())
                Template("Muros/" + yard.muroType + "/" + yard.muro, "wall of '" + yard.id + "'");
        for (const game::SaveCartel& sign : world_.carteles)
            for (const game::SavePlacaCartel& plate : sign.placas)
                Template("PlacaCartel/" + plate.placa, "plate '" + plate.id + "' of '" + sign.id + "'");
    }

    // A second region of one name would be dropped by the game, and every sign after it would name
    // the wrong town.
    void Regions() {
        // Testing for exactly two gives one problem per name, however many regions share it.
        std::map<std::string, int> seen;
        for (const game::SaveRegion& region : world_.regiones)
            if (++seen[region.name] == 2)
                Problem("duplicate region name: '" + region.name + "' names more than one region");
    }

    // Towns, buildings and yards each need ground of their own.
    void Sites() {
        struct Footprint {
            const PlacedPart* part;
            float minX, maxX, minZ, maxZ;
        };
        std::vector<Footprint> sites;
        for (const PlacedPart& part : parts_) {
            // The kind of part is read from the label's prefix, so these strings must match the
            // list names that CollectParts passes.
            const bool site = part.label.rfind("ciudades[", 0) == 0 || part.label.rfind("edificios[", 0) == 0 ||
                              part.label.rfind("logisticas[", 0) == 0;
            if (!site) continue;
            // Parts stand on the grid, turned by quarter turns.
            const bool across = std::lround(part.yaw / 90.0f) % 2 != 0;
            // An odd number of quarter turns swaps the sides: a part 100 by 40 turned by 90 or 270
            // degrees covers 40 along x and 100 along z.
            const float halfX = (across ? part.shape->sizeZ : part.shape->sizeX) / 2;
            const float halfZ = (across ? part.shape->sizeX : part.shape->sizeZ) / 2;
            sites.push_back({&part, part.pos.x - halfX, part.pos.x + halfX, part.pos.z - halfZ, part.pos.z + halfZ});
        }
        constexpr float kTouch = 0.5f;  // m of shared edge that still counts as side by side
        for (std::size_t a = 0; a < sites.size(); ++a)
            for (std::size_t b = a + 1; b < sites.size(); ++b) {
                const Footprint& p = sites[a];
                const Footprint& q = sites[b];
                // The width of the shared strip, negative when the two are apart. Spans 0 to 10
                // and 9.7 to 20 share 0.3 m and pass as neighbours; starting at 9 they share 1 m
                // and count as overlapping if z does too.
                const float acrossX = std::min(p.maxX, q.maxX) - std::max(p.minX, q.minX);
                const float acrossZ = std::min(p.maxZ, q.maxZ) - std::max(p.minZ, q.minZ);
                if (acrossX > kTouch && acrossZ > kTouch)
                    Problem("overlapping sites: " + p.part->label + " at " + At(p.part->pos) + " and " +
                            q.part->label + " at " + At(q.part->pos) + " share ground");
            }
    }

    void Checkpoints() {
        std::map<int, int> seen;
        for (const game::SaveCheckpoint& checkpoint : world_.checkpoints)
            if (++seen[checkpoint.checkpointId] == 2)
                Problem("duplicate checkpoint id: " + std::to_string(checkpoint.checkpointId) +
                        " is used by more than one checkpoint");
    }

    bool CheckpointExists(int id) const {
        return std::any_of(world_.checkpoints.begin(), world_.checkpoints.end(),
                           [id](const game::SaveCheckpoint& c) { return c.checkpointId == id; });
    }

    void Jobs() {
        for (std::size_t i = 0; i < jobs_.availableJobs.size(); ++i) {
            const game::MapJob& job = jobs_.availableJobs[i];
            const std::string label = "job " + std::to_string(i);
            // Both ends are tested separately, so a job can give two problems here.
            for (int id : {job.fromCPId, job.toCPId})
                if (!CheckpointExists(id))
                    Problem("missing checkpoint: " + label + " names checkpoint " + std::to_string(id) +
                            ", which the map lacks");
            // The name is lowered before the lookup, so the set given to Validate must hold
            // lower-case names for a match.
            std::string cargo = job.loadType;
            std::transform(cargo.begin(), cargo.end(), cargo.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            if (!cargo_.count(cargo))
                Problem("unknown cargo: " + label + " carries '" + job.loadType +
                        "', which names no LoadSpecs");
        }
    }

    // True when a point lies on the asphalt of some placed part.
    bool OnAsphalt(const Vector3& point) const {
        for (const PlacedPart& part : parts_) {
            // Asphalt rectangles are in the part's own frame, so the point is brought into each
            // part's frame rather than turning the rectangles. Height plays no part in the test.
            const Vector3 local = ToLocal(part.pos, part.yaw, point);
            for (const game::GroundRect& rect : part.shape->asphalt)
                if (rect.Contains(local.x, local.z)) return true;
        }
        return false;
    }

    void Spawns() {
        for (const char* id : {"truck_spawn", "trailer_spawn"}) {
            // The first special point with the id is the one judged. A missing point and one off
            // the asphalt give different messages.
            const auto point = std::find_if(world_.specialPoints.begin(), world_.specialPoints.end(),
                                            [id](const game::SaveSpecialPoint& p) { return p.id == id; });
            if (point == world_.specialPoints.end())
                Problem(std::string("no ") + id + ": the world has no special point '" + id + "'");
            else if (!OnAsphalt(point->pos))
                Problem(std::string(id) + " at " + At(point->pos) + " is not on asphalt");
        }
    }

    void Terrain() {
        // Tiles are picked out once by category, then each other part is tested against them. The
        // test looks at the part's origin, not its whole footprint, and the extra centimetre keeps
        // an origin on a tile's edge from failing through rounding.
        std::vector<const PlacedPart*> tiles;
        for (const PlacedPart& part : parts_)
            if (part.shape->category == game::MapPartCategory::Terrain) tiles.push_back(&part);
        for (const PlacedPart& part : parts_) {
            if (part.shape->category == game::MapPartCategory::Terrain) continue;
            const bool under = std::any_of(tiles.begin(), tiles.end(), [&](const PlacedPart* tile) {
                return std::fabs(part.pos.x - tile->pos.x) <= tile->shape->sizeX / 2 + 0.01f &&
                       std::fabs(part.pos.z - tile->pos.z) <= tile->shape->sizeZ / 2 + 0.01f;
            });
            if (!under)
                Problem("no terrain: " + part.label + " at " + At(part.pos) +
                        " has no terrain tile under it");
        }
    }

    // Every road a truck drives climbs at most what a loaded truck takes, and turns no tighter than
    // its class is built for.
    void Climbs() {
        for (const PlacedPart& part : parts_) {
            float steepest = 0, tightest = 1e30f;
            const game::RoadPath* tight = nullptr;
            for (const game::RoadPath& path : part.shape->roads) {
                const std::size_t n = path.points.size();
                for (std::size_t i = 0; i + 1 < n; ++i) {
                    // Points are placed before they are compared, so a piece tilted by its record
                    // counts with the slope it has on the map, not the one in its template.
                    const Vector3 d = part.At(path.points[i + 1]) - part.At(path.points[i]);
                    const float run = std::sqrt(d.x * d.x + d.z * d.z);
                    // Grade is rise over level run, so 3 m over 50 m is 0.06, uphill and downhill
                    // alike. Nearly vertical or zero-length steps are skipped, as the division
                    // would blow up.
                    if (run > 0.01f) steepest = std::max(steepest, std::fabs(d.y) / run);
                    // Straight stretches have no centre and set no radius. The radius is measured
                    // level in the template's frame, then scaled, and the path is remembered
                    // because its road class decides the limit.
                    if (const auto centre = path.CentreOf(i)) {
                        Vector3 r = path.points[i] - *centre;
                        r.y = 0;
                        const float radius = r.magnitude() * part.scale;
                        if (radius < tightest) tightest = radius, tight = &path;
                    }
                }
            }
            if (steepest > MapPartCatalog::kMaxGrade + 0.002f)
                Problem("too steep: " + part.label + " at " + At(part.pos) + " climbs " + Percent(steepest) +
                        " where a loaded truck takes at most " + Percent(MapPartCatalog::kMaxGrade));
            // Half a metre of slack absorbs rounding: with a minimum of 30 m, 29.6 passes and 29.4
            // is reported. Without a curve tight stays null and nothing is compared.
            if (tight && tightest < MapPartCatalog::MinRadius(tight->roadClass) - 0.5f)
                Problem("too tight: " + part.label + " at " + At(part.pos) + " turns on a " +
                        std::to_string(int(std::lround(tightest))) + " m radius where its road takes at least " +
                        std::to_string(int(MapPartCatalog::MinRadius(tight->roadClass))) + " m");
        }
    }

    // Takes a share, not a percentage: 0.08 becomes "8.0 %".
    static std::string Percent(float share) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f %%", double(share * 100));
        return text;
    }

    void RoadGraph() {
        struct EndPoint {
            std::size_t part;
            Vector3 pos;
        };
        std::vector<EndPoint> ends;
        for (std::size_t i = 0; i < parts_.size(); ++i)
            for (const game::RoadEnd& end : parts_[i].shape->ends)
                ends.push_back({i, parts_[i].At(end.position)});
        // One element per part, not per road end, with the same index as parts_, so joining any
        // two ends connects everything on both parts.
        UnionFind graph(parts_.size());
        std::vector<bool> joined(ends.size(), false);
        // Ends sorted along x so that only close neighbours are compared.
        std::vector<std::size_t> order(ends.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return ends[a].pos.x < ends[b].pos.x; });
        for (std::size_t a = 0; a < order.size(); ++a) {
            // Two ends are at least as far apart as their x values, so once the x gap passes the
            // tolerance no later end in the order can match and the inner loop may stop.
            for (std::size_t b = a + 1; b < order.size() && ends[order[b]].pos.x - ends[order[a]].pos.x <=
                                                                MapValidator::kEndTolerance;
                 ++b) {
                const EndPoint& p = ends[order[a]];
                const EndPoint& q = ends[order[b]];
                // Ends of one part do not count as joined to each other. The distance includes
                // height, so ends that match on the map but differ too much in y stay open.
                if (p.part == q.part || (p.pos - q.pos).magnitude() > MapValidator::kEndTolerance) continue;
                graph.Join(p.part, q.part);
                joined[order[a]] = joined[order[b]] = true;
            }
        }
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (joined[i]) continue;
            // An end over or under another: the roads meet on the map but not on the ground.
            const EndPoint* under = nullptr;
            // Compares level distance only. This end was not joined, so another part's end found
            // here must lie apart in height, and the message gives that step instead of calling
            // the road open.
            for (const EndPoint& other : ends) {
                const Vector3 d = other.pos - ends[i].pos;
                if (other.part != ends[i].part && std::sqrt(d.x * d.x + d.z * d.z) <= MapValidator::kEndTolerance)
                    under = &other;
            }
            if (under) {
                char step[16];
                std::snprintf(step, sizeof step, "%.1f", double(std::fabs(ends[i].pos.y - under->pos.y)));
                Problem("height step: " + parts_[ends[i].part].label + " ends at " + At(ends[i].pos) + " " + step +
                        " m " + (ends[i].pos.y > under->pos.y ? "above " : "below ") + parts_[under->part].label);
            } else {
                Problem("open road end: " + parts_[ends[i].part].label + " ends at " + At(ends[i].pos) +
                        " where no piece joins");
            }
        }
        // Every part with roads must be one network.
        std::size_t first = parts_.size();
        // The first part with roads stands for the main network, whatever its size. Each other
        // network is reported once, by its first part: three networks give two problems.
        std::map<std::size_t, std::size_t> componentOf;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (parts_[i].shape->roads.empty()) continue;
            if (first == parts_.size()) first = i;
            const std::size_t root = graph.Find(i);
            if (root != graph.Find(first) && !componentOf.count(root)) {
                componentOf[root] = i;
                Problem("disconnected road graph: " + parts_[i].label + " at " + At(parts_[i].pos) +
                        " cannot be reached from " + parts_[first].label);
            }
        }
        // The root is kept as an index into the sets copied on the next line. No Join follows, and
        // Find's shortening leaves roots as they are, so the two stay in step.
        if (first < parts_.size()) mainNetwork_ = graph.Find(first);
        graph_ = std::make_unique<UnionFind>(graph);
    }

    // The nearest road node to a point on the main network, and how far it is.
    float NearestNode(const Vector3& point) {
        // Stays this large when the main network has no points, so that anything measured against
        // it counts as out of reach.
        float best = 1e30f;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (parts_[i].shape->roads.empty() || graph_->Find(i) != mainNetwork_) continue;
            for (const game::RoadPath& path : parts_[i].shape->roads)
                for (const Vector3& node : path.points)
                    best = std::min(best, (parts_[i].At(node) - point).magnitude());
        }
        return best;
    }

    // Asks for a road node near each checkpoint, the truck's start and the service buildings.
    // Distance runs in a straight line from the record's position, height included, and only nodes
    // of the main network count, so a road on a cut-off network does not help.
    void Reach() {
        if (!graph_) return;
        auto need = [&](const std::string& what, const Vector3& at) {
            if (NearestNode(at) > MapValidator::kNodeReach)
                Problem("unreachable zone: " + what + " at " + At(at) +
                        " has no road node of the network within " +
                        std::to_string(int(MapValidator::kNodeReach)) + " m");
        };
        for (const game::SaveCheckpoint& checkpoint : world_.checkpoints)
            need("checkpoint " + std::to_string(checkpoint.checkpointId), checkpoint.pos);
        for (const game::SaveSpecialPoint& point : world_.specialPoints)
            if (point.id == "truck_spawn") need("the home (truck_spawn)", point.pos);
        // Buildings are chosen by a piece of their id, so the words may stand anywhere in it;
        // others are not asked to be near a road.
        for (const game::SaveEdificio& building : world_.edificios)
            if (building.id.find("estacion_servicio") != std::string::npos ||
                building.id.find("taller") != std::string::npos)
                need("'" + building.id + "'", building.pos);
    }

    const game::SaveEscenario& world_;
    const game::SaveEscenario& jobs_;
    const std::set<std::string>& cargo_;
    std::vector<PlacedPart> parts_;
    // Empty until RoadGraph has finished; Reach does nothing without it.
    std::unique_ptr<UnionFind> graph_;
    std::size_t mainNetwork_ = 0;
    // Holds the messages in the order the checks ran, which is the order the caller receives.
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> MapValidator::Validate(const game::SaveEscenario& world,
                                                const game::SaveEscenario& jobs,
                                                const std::set<std::string>& cargoNames) {
    // The temporary lives until Run has returned its list, so the references it holds to the
    // arguments stay valid throughout.
    return Check(world, jobs, cargoNames).Run();
}

}  // namespace mapgen
