#include "game/traffic/TrafficManager2.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/control/CameraManager.h"
#include "game/core/LevelInfo.h"
#include "game/core/Settings.h"
#include "game/traffic/IATrailer.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/ParkingAreaBuilder.h"
#include "game/traffic/ParkingControllerGame.h"
#include "game/traffic/PeajeController.h"
#include "game/traffic/SemaforoController.h"
#include "game/world/JunctionController.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/CrossingBuilder.h"
#include "game/traffic/MergeYield.h"
#include "game/traffic/MergeYieldBuilder.h"
#include "game/traffic/TollPlaza.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/DayCycle.h"
#include "game/world/GameMapManager.h"
#include "game/world/LevelManager.h"
#include "game/world/MapPartStatus.h"
#include "game/world/RecenterWorldManager.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"

namespace game {

namespace {

const engine::Vector3 kParking(0, -1000, 0);

bool FitsKind(const IAVehicle& v, const WaypointGame& w) {
    switch (v.vehicleType) {
        case IAVehicle::VehicleType::Auto: return !w.onlyForTrucks;
        case IAVehicle::VehicleType::Camion: return !w.onlyForCars;
        case IAVehicle::VehicleType::Colectivo: return !w.onlyForCars && !w.onlyForTrucks;
    }
    return false;
}

}  // namespace

void TrafficManager2::OnEnable() {
    // City junctions get their traffic lights once the lanes are joined.
    // A junction whose part starts after the world was joined (it streamed in later) gets its
    // lights at once.
    junction_ = JunctionController::onJunctionStart += [this](JunctionController& j) {
        if (j.kind.find("ciudad") != std::string::npos) {
            junctions_.emplace_back(j.transform());
            if (worldJoined_) BuildJunctionLights();
        }
        if (j.kind.find("peajeController") != std::string::npos) {
            if (!worldJoined_) {
                tollPlazas_.emplace_back(j.transform());
            } else {
                for (PeajeController* booth : TollPlaza::Build(j.transform())) tollBooths_.emplace_back(booth);
            }
        }
    };
    world_ = GameMapManager::onWorldCreated += [this] {
        worldJoined_ = true;
        BuildJunctionLights();
        BuildRoadFixtures();
    };
    // Road parts stream by the traffic's range.
    MapPartStatus::trafficRange = [] {
        const TrafficManager2* m = Existing();
        return float(m ? m->outOfRangeDistance : 535);
    };
    dusk_ = DayCycle::OnAnochecerStarted += [this] {
        StartSpotlightUpdates();
        CancelInvoke("FrontLights");
        if (!allVehicles.empty())
            InvokeRepeating("FrontLights", 0.0f, 0.5f, [this] { ProcessFrontLightsOnAll(); });
    };
    dawn_ = DayCycle::OnAmanecerEnded += [this] {
        StopSpotlightUpdates();
        CancelInvoke("FrontLights");
        for (const auto& v : allVehicles)
            if (v) v->TurnLightsHaloOff();
    };
}

void TrafficManager2::OnDisable() {
    DayCycle::OnAnochecerStarted -= dusk_;
    DayCycle::OnAmanecerEnded -= dawn_;
    JunctionController::onJunctionStart -= junction_;
    GameMapManager::onWorldCreated -= world_;
}

void TrafficManager2::BuildJunctionLights() {
    constexpr float kJunctionRadius = 30.0f;  // m around the controller where the lanes branch
    // The joined lanes no longer hang from their parts: the map's node list holds them.
    const GameMapManager* map = GameMapManager::Existing();
    std::erase_if(lights_, [](const engine::Ref<SemaforoController>& l) { return !l; });
    for (const auto& ref : junctions_) {
        engine::Transform* junction = ref.get();
        if (!junction || !map) continue;
        std::vector<WaypointGame*> entries;
        for (const auto& node : map->waypoints) {
            WaypointGame* w = node.get();
            // A town built round a roundabout keeps its ring flowing: no light in it.
            if (w && w->connectedWaypoints.size() > 1 &&
                (w->transform()->position() - junction->position()).sqrMagnitude() < kJunctionRadius * kJunctionRadius &&
                !SemaforoController::OnRing(*w))
                entries.push_back(w);
        }
        if (entries.size() < 2) continue;
        engine::GameObject* go = engine::GameObject::Create("SemaforoController", junction);
        auto* light = go->AddComponent<SemaforoController>();
        light->Build(entries);
        lights_.emplace_back(light);
    }
    const bool built = !junctions_.empty();
    junctions_.clear();
    if (built && !lights_.empty())
        engine::Log::Info("[Traffic] " + std::to_string(lights_.size()) + " traffic lights at city junctions.");
}

void TrafficManager2::BuildRoadFixtures() {
    for (const auto& plaza : tollPlazas_)
        if (plaza)
            for (PeajeController* booth : TollPlaza::Build(plaza.get())) tollBooths_.emplace_back(booth);
    tollPlazas_.clear();
    if (GameMapManager* map = GameMapManager::Existing()) {
        for (CrossManager* crossing : CrossingBuilder::Build(map->waypoints)) {
            crossings_.emplace_back(crossing);
            KeepLongOut(*crossing);
        }
        MarkLongDeadEnds(map->waypoints);
        for (ParkingControllerGame* lot : ParkingAreaBuilder::Build(map->waypoints)) parkingAreas_.emplace_back(lot);
        for (MergeYield* merge : MergeYieldBuilder::Build(map->waypoints)) merges_.emplace_back(merge);
    }
    engine::Log::Info("[Traffic] " + std::to_string(tollBooths_.size()) + " toll booths, " +
                      std::to_string(crossings_.size()) + " crossings and " + std::to_string(parkingAreas_.size()) +
                      " car parks, " + std::to_string(merges_.size()) + " forecourt merges.");
}

void TrafficManager2::OnDestroy() {
    MapPartStatus::trafficRange = nullptr;
}

void TrafficManager2::Init() {
    if (started_) return;
    if (LevelInfo::isTutorial()) return;
    started_ = true;
    manageRate = kFirstPopulationManageRate;
    outOfRangeDistance = 535;
    spawnMinDistance = 25;
    spawnMaxDistance = 525;
    const Settings* settings = Settings::Existing();
    maxTraffic = std::clamp(settings ? settings->gameplay.maxTraffic : 0, 0, kMaxTrafficLimit);
    if (maxTraffic <= 0) {
        engine::Log::Info("[Traffic] Traffic is off in the settings.");
        return;
    }
    EnsureContainers();
    if (RecenterWorldManager* recenter = RecenterWorldManager::Existing()) recenter->trafficContainer = transform();
    if (GameMapManager* map = GameMapManager::Existing()) {
        BuildIndex(map->waypoints, map->transform());
        MarkYards(map->waypoints);
    }
    const int pool = poolSize > 0 ? poolSize : maxTraffic;
    for (int i = 0; i < pool && vehicleFactory; ++i) {
        IAVehicle* v = vehicleFactory(disabled_.get(), i);
        if (!v) continue;
        v->trafficManager = this;
        v->Init();
        v->id = i;
        allVehicles.emplace_back(v);
        DisableVehicle(v);
    }
    if (CameraManager* cameras = CameraManager::Existing(); cameras && cameras->cameraGame)
        camera_ = cameras->cameraGame->transform();
    else if (engine::Camera* main = engine::Camera::main())
        camera_ = main->transform();
    engine::Log::Info("[Traffic] " + std::to_string(allVehicles.size()) + " vehicles on " +
                      std::to_string(index_.size()) + " lane nodes, at most " + std::to_string(maxTraffic) +
                      " at once.");
    StartCoroutine(TryToEnableVehicles(), "TryToEnableVehicles");
    const DayCycle* day = DayCycle::Existing();
    if (day && day->realLightsIntensity > 0 && !allVehicles.empty()) {
        StartSpotlightUpdates();
        InvokeRepeating("FrontLights", 0.0f, 0.5f, [this] { ProcessFrontLightsOnAll(); });
    }
}

void TrafficManager2::FirstIAMapPopulationOver() {
    obstacleDistance = 40;
    const Settings* settings = Settings::Existing();
    const int v = std::clamp((settings ? settings->graphics.maxViewDistance : 250) + 100, 0, 700);
    spawnMinDistance = v;
    spawnMaxDistance = v + 300;
    outOfRangeDistance = v + 310;
    manageRate = 1.0f;
}

engine::Transform* TrafficManager2::EnsureContainers() {
    if (!running_) running_ = engine::GameObject::Create("RunningVehicles", transform())->transform();
    if (!disabled_) disabled_ = engine::GameObject::Create("DisabledVehicles", transform())->transform();
    return running_.get();
}

void TrafficManager2::BuildIndex(const std::vector<engine::Ref<WaypointGame>>& nodes, engine::Transform* reference) {
    index_.Build(nodes, reference);
}

bool TrafficManager2::AtPlayersHome(const WaypointGame& node) {
    const EdificioGame* site = node.GetComponentInParent<EdificioGame>(true);
    return site && site->gameObject()->name().rfind(kPlayersHome, 0) == 0;
}

void TrafficManager2::MarkYards(const std::vector<engine::Ref<WaypointGame>>& nodes) {
    yardNodes_.clear();
    stationNodes_.clear();
    for (const auto& node : nodes) {
        if (!node) continue;
        if (node->GetComponentInParent<LogisticaGame>(true) || AtPlayersHome(*node)) yardNodes_.insert(node.get());
        const EdificioGame* site = node->GetComponentInParent<EdificioGame>(true);
        if (site && site->gameObject()->name().rfind(kStation, 0) == 0) stationNodes_.insert(node.get());
    }
    // Back along the lanes that lead nowhere else: the road into a station's driveway, and the side
    // road that leads only to a yard's gate, where traffic had nothing to do but meet the player's
    // rig coming out and get lost at the gate.
    yardLeads_.clear();
    LeadingOnlyInto(nodes, stationNodes_, stationNodes_);
    LeadingOnlyInto(nodes, yardNodes_, yardLeads_);
    MarkLongDeadEnds(nodes);
}

void TrafficManager2::LeadingOnlyInto(const std::vector<engine::Ref<WaypointGame>>& nodes,
                                      const std::unordered_set<const WaypointGame*>& into,
                                      std::unordered_set<const WaypointGame*>& leads) {
    if (into.empty()) return;
    auto counts = [&](const WaypointGame* n) { return !n || into.count(n) != 0 || leads.count(n) != 0; };
    // Backwards from the nodes that count, once along each way: a node joins when the last of its
    // ways on that did not count does. Passes over every node until none joined took as many
    // passes as the longest lane into a yard has nodes.
    std::unordered_map<const WaypointGame*, int> open;  // ways on that do not count yet
    std::unordered_map<const WaypointGame*, std::vector<const WaypointGame*>> from;
    std::vector<const WaypointGame*> joined;
    for (const auto& node : nodes) {
        if (!node || node->connectedWaypoints.empty() || counts(node.get()) || open.contains(node.get()))
            continue;
        int left = 0;
        for (const auto& next : node->connectedWaypoints)
            if (!counts(next.get())) {
                ++left;
                from[next.get()].push_back(node.get());
            }
        open[node.get()] = left;
        if (left == 0) joined.push_back(node.get());
    }
    for (std::size_t i = 0; i < joined.size(); ++i) {
        if (!leads.insert(joined[i]).second) continue;
        auto before = from.find(joined[i]);
        if (before == from.end()) continue;
        for (const WaypointGame* node : before->second)
            if (--open[node] == 0) joined.push_back(node);
    }
}

void TrafficManager2::KeepLongOut(const CrossManager& crossing) {
    for (const auto& w : crossing.sideTurns)
        if (w) narrowTurns_.insert(w.get());
}

void TrafficManager2::MarkLongDeadEnds(const std::vector<engine::Ref<WaypointGame>>& nodes) {
    // A road whose straight way at a T leads only into a yard leaves a bus or a rig nothing but the
    // turn it keeps out of: it came up the road and stood lost short of the junction.
    std::unordered_set<const WaypointGame*> closed(narrowTurns_.begin(), narrowTurns_.end());
    closed.insert(stationNodes_.begin(), stationNodes_.end());
    closed.insert(yardNodes_.begin(), yardNodes_.end());
    closed.insert(yardLeads_.begin(), yardLeads_.end());
    longDeadEnds_.clear();
    LeadingOnlyInto(nodes, closed, longDeadEnds_);
}

bool TrafficManager2::KeepsOut(const IAVehicle& v, const WaypointGame* node) const {
    if (IsYard(node) || yardLeads_.count(node) != 0) return true;
    const bool big = v.vehicleType == IAVehicle::VehicleType::Colectivo || v.iATrailer.get() != nullptr;
    return big && (stationNodes_.count(node) != 0 || narrowTurns_.count(node) != 0 || longDeadEnds_.count(node) != 0);
}

int TrafficManager2::runningCount() const {
    return running_ ? running_->childCount() : 0;
}

void TrafficManager2::RefreshRunningList() {
    runningList_.clear();
    if (!running_) return;
    for (int i = 0; i < running_->childCount(); ++i)
        if (IAVehicle* v = running_->GetChild(i)->GetComponent<IAVehicle>(); v && v->gameObject()->activeSelf())
            runningList_.push_back(v);
}

IAVehicle* TrafficManager2::Running(int id) const {
    for (IAVehicle* v : runningList_)
        if (v->id == id) return v;
    return nullptr;
}

bool TrafficManager2::playerMoving() const {
    constexpr float kCrawl = 2.0f / 3.6f;  // m/s
    for (const PlayerPiece& piece : player_)
        if (piece.body && piece.body->velocity().sqrMagnitude() > kCrawl * kCrawl) return true;
    return false;
}

void TrafficManager2::RefreshPlayer() {
    std::vector<PlayerPiece> last = std::move(player_);
    player_.clear();
    const LevelManager* level = LevelManager::Existing();
    playerSignal_ = OpcionDeGiro::None;
    if (!level) return;
    if (const Vehicle* v = level->currentVehicle.get())
        playerSignal_ = v->turnSignal == TurnSignal::Left    ? OpcionDeGiro::Left
                        : v->turnSignal == TurnSignal::Right ? OpcionDeGiro::Right
                                                             : OpcionDeGiro::None;
    engine::Rigidbody* truck = level->currentVehicle ? level->currentVehicle->rb.get() : nullptr;
    engine::Rigidbody* trailer = level->currentTrailer ? level->currentTrailer->rb.get() : nullptr;
    // The rig keeps its colliders while it is the player's: measure a piece once.
    auto piece = [&](engine::Transform* t, engine::Rigidbody* body, float front, float rear) {
        for (const PlayerPiece& known : last)
            if (known.transform.get() == t && known.body.get() == body) return known;
        return PlayerPiece::Of(t, body, front, rear);
    };
    if (level->currentVehicleGo) player_.push_back(piece(level->currentVehicleGo->transform(), truck, 5.0f, 5.0f));
    if (level->currentTrailerGo) player_.push_back(piece(level->currentTrailerGo->transform(), trailer, 13.0f, 13.0f));
}

TrafficManager2::PlayerPiece TrafficManager2::PlayerPiece::Of(engine::Transform* t, engine::Rigidbody* body,
                                                              float front, float rear) {
    using engine::Vector3;
    float ahead = -1e9f, behind = 1e9f;
    for (const engine::BoxCollider* box : t->gameObject()->GetComponentsInChildren<engine::BoxCollider>()) {
        if (box->isTrigger() || (body && box->attachedRigidbody() != body)) continue;
        const engine::Transform* bt = box->transform();
        const Vector3 half = box->size() * 0.5f;
        for (int c = 0; c < 8; ++c) {
            const Vector3 corner = box->center() + Vector3(c & 1 ? half.x : -half.x, c & 2 ? half.y : -half.y,
                                                            c & 4 ? half.z : -half.z);
            const float z = t->InverseTransformPoint(bt->TransformPoint(corner)).z;
            ahead = std::max(ahead, z);
            behind = std::min(behind, z);
        }
    }
    if (ahead >= behind) {
        front = ahead;
        rear = -behind;
    }
    return {t, front, rear, body};
}

void TrafficManager2::Register(TrafficBarrier* barrier) {
    if (std::find(barriers_.begin(), barriers_.end(), barrier) == barriers_.end()) barriers_.push_back(barrier);
}

void TrafficManager2::Unregister(TrafficBarrier* barrier) {
    barriers_.erase(std::remove(barriers_.begin(), barriers_.end(), barrier), barriers_.end());
}

void TrafficManager2::CountAICollision(int a, int b) {
    // Each pair's contact arrives from both sides: count it once. Two wrecks that keep touching
    // while they stand are the one crash.
    if (a >= b) return;
    const float now = engine::Time::fixedTime();
    auto [it, fresh] = lastContact_.try_emplace({a, b}, now);
    const bool again = !fresh && now - it->second < kSameCrashSeconds;
    it->second = now;
    if (again) return;
    ++aiCollisions_;
    onAICollision.Invoke(a, b);
}

engine::Vector3 TrafficManager2::LaneHeading(const WaypointGame& w) {
    engine::Vector3 along = engine::Vector3::forward();
    if (!w.connectedWaypoints.empty() && w.connectedWaypoints.front())
        along = w.connectedWaypoints.front()->transform()->position() - w.transform()->position();
    else if (w.wpConnector)  // a bay at the end of its lane: facing into it
        along = w.wpConnector->position() - w.transform()->position();
    along.y = 0;
    return along.sqrMagnitude() > 1e-4f ? along.normalized() : engine::Vector3::zero();
}

bool TrafficManager2::SpawnMeetsATrailer(const IAVehicle& v, const WaypointGame& w) const {
    const engine::Vector3 p = w.transform()->position();
    if (NearATrailer(p)) return true;
    const IATrailer* trailer = v.iATrailer.get();
    const auto* box = trailer ? trailer->GetComponent<engine::BoxCollider>() : nullptr;
    const engine::Vector3 along = LaneHeading(w);
    if (!box || along == engine::Vector3::zero()) return false;
    // From the point back to the trailer's tail, as it stands behind the rig once placed.
    const float reach = std::max(0.0f, -(trailer->initLocalPosition.z + box->center().z - box->size().z * 0.5f));
    const float clear2 = std::max(100.0f, float(obstacleDistance) * float(obstacleDistance));
    for (const IAVehicle* other : runningList_) {
        if (!other || other == &v) continue;
        const engine::Vector3 at = other->transform()->position();
        const float back = std::clamp(-engine::Vector3::Dot(at - p, along), 0.0f, reach);
        if ((p - along * back - at).sqrMagnitude() < clear2) return true;
    }
    return false;
}

bool TrafficManager2::NearATrailer(const engine::Vector3& p) const {
    const float clear2 = std::max(100.0f, float(obstacleDistance) * float(obstacleDistance));
    for (const IAVehicle* v : runningList_) {
        const IATrailer* trailer = v ? v->iATrailer.get() : nullptr;
        const auto* box = trailer ? trailer->GetComponent<engine::BoxCollider>() : nullptr;
        if (!box || !box->enabled()) continue;
        // The nearest point of the trailer's box, found in the trailer's own frame.
        const engine::Transform* tt = trailer->transform();
        const engine::Vector3 local = tt->InverseTransformPoint(p);
        const engine::Vector3 half = box->size() * 0.5f;
        const engine::Vector3 c = box->center();
        const engine::Vector3 inside(std::clamp(local.x, c.x - half.x, c.x + half.x),
                                     std::clamp(local.y, c.y - half.y, c.y + half.y),
                                     std::clamp(local.z, c.z - half.z, c.z + half.z));
        if ((tt->TransformPoint(inside) - p).sqrMagnitude() < clear2) return true;
    }
    return false;
}

std::vector<WaypointGame*>& TrafficManager2::GetWaypointsAvailables(const engine::Vector3& centre) {
    waypoints_.clear();
    query_.clear();
    index_.Query(centre, float(spawnMaxDistance), query_);
    const float min2 = float(spawnMinDistance) * float(spawnMinDistance);
    const float obstacle2 = float(obstacleDistance) * float(obstacleDistance);
    const float clear = float(std::max(obstacleDistance, kPlayerClearance));
    const float player2 = clear * clear;
    for (WaypointGame* w : query_) {
        if (w->connectedWaypoints.empty() && !w->isParking) continue;
        if (w->cancelSpawn || IsYard(w)) continue;
        if (w->parkingController && !w->parkingController->idVehicleEntering.empty()) continue;
        const engine::Vector3 p = w->transform()->position();
        if ((p - centre).sqrMagnitude() < min2) continue;
        if (w->isOccupied) continue;
        bool blocked = false;
        // The player's rig keeps its yard and its road clear of new traffic.
        for (const PlayerPiece& piece : player_)
            if (piece.transform && (piece.transform->position() - p).sqrMagnitude() < player2) blocked = true;
        for (IAVehicle* v : runningList_)
            if (!blocked && (v->transform()->position() - p).sqrMagnitude() < std::max(100.0f, obstacle2)) blocked = true;
        if (!blocked) waypoints_.push_back(w);
    }
    return waypoints_;
}

engine::Routine TrafficManager2::TryToEnableVehicles() {
    std::vector<IAVehicle*> list;
    while (true) {
        if (trafficPaused) {
            co_await engine::WaitForSeconds(manageRate);
            continue;
        }
        const LevelManager* level = LevelManager::Existing();
        if (!level || !level->currentVehicleGo) {
            co_await engine::NextFrame();
            continue;
        }
        RefreshPlayer();
        const engine::Vector3 truck = level->currentVehicleGo->transform()->position();
        const float range2 = float(outOfRangeDistance) * float(outOfRangeDistance);
        list.clear();
        for (int i = 0; i < running_->childCount(); ++i)
            if (IAVehicle* v = running_->GetChild(i)->GetComponent<IAVehicle>())
                if ((v->transform()->position() - truck).sqrMagnitude() > range2) list.push_back(v);
        for (IAVehicle* v : list) DisableVehicle(v);
        RefreshRunningList();
        const int slots = maxTraffic - runningCount();
        if (slots < 1 || disabled_->childCount() == 0) {
            co_await engine::WaitForSeconds(manageRate);
            continue;
        }
        list.clear();
        for (int i = 0; i < disabled_->childCount(); ++i)
            if (IAVehicle* v = disabled_->GetChild(i)->GetComponent<IAVehicle>()) list.push_back(v);
        int spawned = 0;
        while (spawned < slots && !list.empty() && !trafficPaused) {
            if (!camera_) break;
            std::vector<WaypointGame*>& candidates = GetWaypointsAvailables(camera_->position());
            if (candidates.empty()) break;
            const int pick = engine::Random::Range(0, int(list.size()));
            IAVehicle* v = list[std::size_t(pick)];
            std::vector<WaypointGame*> fitting;
            for (WaypointGame* w : candidates)
                // Not where its way closes to its kind a few nodes on: it would be lost at once.
                if (FitsKind(*v, *w) && !KeepsOut(*v, w) && v->LeadsOn(*w, IAVehicle::kSpawnLookAheadNodes))
                    fitting.push_back(w);
            list.erase(list.begin() + pick);
            if (fitting.empty()) continue;
            WaypointGame* w = fitting[std::size_t(engine::Random::Range(0, int(fitting.size())))];
            // Refused as a list with no fitting point is: the draws stay those of a spawn.
            if (SpawnMeetsATrailer(*v, *w)) continue;
            if (engine::Time::frameCount() == lastSpawnFrame_) co_await engine::NextFrame();
            EnableVehicle(v, w);
            lastSpawnFrame_ = engine::Time::frameCount();
            ++spawned;
            RefreshRunningList();
            co_await engine::WaitForFixedUpdate();
            co_await engine::NextFrame();
        }
        co_await engine::WaitForSeconds(manageRate);
    }
}

void TrafficManager2::EnableVehicle(IAVehicle* vehicle, WaypointGame* waypoint) {
    engine::Transform* t = vehicle->transform();
    t->SetParent(running_.get(), true);
    t->SetPosition(waypoint->transform()->position() + engine::Vector3(0, additionalHeight, 0));
    // The node carries its part's rotation; the lane runs towards its first successor.
    if (const engine::Vector3 along = LaneHeading(*waypoint); along != engine::Vector3::zero())
        t->SetRotation(engine::Quaternion::LookRotation(along));
    vehicle->gameObject()->SetActive(true);
    vehicle->CancelChargeFuel();
    vehicle->CancelParking();
    if (waypoint->isOccupied) return;
    vehicle->curWaypoint = waypoint;
    vehicle->Restart();
    if (vehicle->nextWaypoint && vehicle->nextWaypoint != vehicle->curWaypoint) {
        engine::Vector3 to = vehicle->nextWaypoint->transform()->position() - waypoint->transform()->position();
        to.y = 0;
        if (to.sqrMagnitude() > 1e-4f) t->SetRotation(engine::Quaternion::LookRotation(to.normalized()));
    }
    if (ParkingControllerGame* lot = waypoint->parkingController.get()) {
        lot->ResgistrarIngresoDeVehiculo(vehicle, waypoint->isParking);
        lot->ChequearSiEsAlgunRouteToParking(waypoint, waypoint, vehicle);
    }
    onIACarSpawn.Invoke(vehicle->id);
}

void TrafficManager2::DisableVehicle(IAVehicle* vehicle) {
    if (!vehicle) return;
    vehicle->gameObject()->SetActive(false);
    vehicle->transform()->SetPosition(kParking);
    vehicle->CancelChargeFuel();
    vehicle->CancelParking();
    vehicle->timerWheelsOnAir = 0;
    vehicle->transform()->SetParent(disabled_.get(), true);
    runningList_.erase(std::remove(runningList_.begin(), runningList_.end(), vehicle), runningList_.end());
    std::erase_if(lastContact_, [id = vehicle->id](const auto& e) { return e.first.first == id || e.first.second == id; });
    onIACarRespawn.Invoke(vehicle->id);
}

void TrafficManager2::StartCorDisableVehicle(IAVehicle* vehicle) {
    DisableVehicle(vehicle);
}

engine::Routine TrafficManager2::PauseAllTraffic() {
    if (trafficPaused) return {};
    return PauseAllTrafficRoutine();
}

engine::Routine TrafficManager2::PauseAllTrafficRoutine() {
    trafficPaused = true;
    std::vector<IAVehicle*> list;
    if (running_)
        for (int i = 0; i < running_->childCount(); ++i)
            if (IAVehicle* v = running_->GetChild(i)->GetComponent<IAVehicle>()) list.push_back(v);
    for (IAVehicle* v : list) {
        DisableVehicle(v);
        co_await engine::NextFrame();
    }
}

void TrafficManager2::ResumeAllTraffic() {
    trafficPaused = false;
}

void TrafficManager2::StartSpotlightUpdates() {
    const Settings* settings = Settings::Existing();
    if (!settings || !settings->graphics.useRealtimeAIVehicleLights) {
        for (const auto& v : allVehicles)
            if (v) v->allowRealTimeSpotlight = false;
        return;
    }
    if (IsInvoking("Spotlights") || allVehicles.empty()) return;
    InvokeRepeating("Spotlights", 0.0f, kSpotlightInterval, [this] { UpdateSpotlights(); });
}

void TrafficManager2::StopSpotlightUpdates() {
    for (const auto& v : allVehicles) {
        if (!v) continue;
        v->allowRealTimeSpotlight = false;
        if (engine::Light* spot = v->loLightSpot.get()) spot->SetEnabled(false);
    }
    CancelInvoke("Spotlights");
}

void TrafficManager2::UpdateSpotlights() {
    // The two nearest in view within 150 m first, then the two nearest unseen within 50 m (their
    // light still falls on what the camera sees).
    struct Places {
        IAVehicle* who[2] = {nullptr, nullptr};
        float at[2] = {1e30f, 1e30f};  // m²
        void Offer(IAVehicle* v, float d) {
            if (d < at[0]) {
                who[1] = who[0];
                at[1] = at[0];
                who[0] = v;
                at[0] = d;
            } else if (d < at[1]) {
                who[1] = v;
                at[1] = d;
            }
        }
    } shown, hidden;
    const engine::Transform* cam = camera_.get();
    for (const auto& ref : allVehicles) {
        IAVehicle* v = ref.get();
        if (!v) continue;
        v->allowRealTimeSpotlight = false;
        if (!cam) continue;
        const float d = (v->transform()->position() - cam->position()).sqrMagnitude();
        if (v->isVisible && d <= kSpotlightSeenRange * kSpotlightSeenRange)
            shown.Offer(v, d);
        else if (!v->isVisible && d <= kSpotlightUnseenRange * kSpotlightUnseenRange)
            hidden.Offer(v, d);
    }
    int budget = kMaxRealTimeSpotlights;
    for (IAVehicle* v : {shown.who[0], shown.who[1], hidden.who[0], hidden.who[1]})
        if (v && budget-- > 0) v->allowRealTimeSpotlight = true;
}

void TrafficManager2::ProcessFrontLightsOnAll() {
    for (const auto& v : allVehicles)
        if (v) v->ProcessFrontLights();
}

}  // namespace game
