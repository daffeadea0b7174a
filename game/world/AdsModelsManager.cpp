/*
 * Keeps a fixed pool of roadside boards moving between a parked list and spawn points near the
 * truck. Init creates and parks the boards, then starts a routine that runs ManagePass at a steady
 * interval. Each pass first gives parked boards free points, then retires standing ones that are
 * too far away or behind. A board's CurrentSpawnPoint, its point's isOccupied flag and the
 * activeAds list describe the same pairing and must change together, which EnableAd and DisableAd
 * do. FirstAdsPopulationOver switches the passes from filling all round to placing boards ahead.
 */
#include "game/world/AdsModelsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/control/CameraManager.h"
#include "game/core/Settings.h"
#include "game/truck/TruckLayers.h"
#include "game/truck/Vehicle.h"
#include "game/world/AdSP.h"
#include "game/world/InWorldAdsManager.h"
#include "game/world/LevelManager.h"
#include "game/world/VelkorObjectGame.h"

namespace game {

using engine::Vector3;

namespace {

// A direction lies within the cone when its dot product with the axis exceeds this cosine. A full
// cone of 120 degrees gives cos 60 = 0.5.
float HalfConeCosine(float fullAngle) {
    return std::cos(fullAngle * 0.5f * engine::Mathf::Deg2Rad);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

AdsModelsManager::AdsModelsManager() {
    // The passes read only these cosines, so changing a cone angle later has no effect until its
    // threshold is computed again.
    enableDotThreshold = HalfConeCosine(enableConeAngle);
    disableDotThreshold = HalfConeCosine(disableConeAngle);
    spawnPoints_.reserve(kSpawnBufferSize);
    compatible_.reserve(kSpawnBufferSize);
    activeAds.reserve(100);
}

void AdsModelsManager::Awake() {
    if (!adsLayer) adsLayer = 1u << TruckLayers::Layer(AdSP::kLayer);
    // Built from adsLayer, so that mask has to be settled first. A mask set beforehand is kept in
    // both cases.
    if (!obstaclesLayer) obstaclesLayer = ~adsLayer;
    // Both lists hang under the manager, so the boards move with the world when its origin shifts.
    if (!enabledAdsContainer) {
        enabledAdsContainer = engine::GameObject::Create("EnabledAds")->transform();
        enabledAdsContainer->SetParent(transform(), false);
    }
    if (!disabledAdsContainer) {
        disabledAdsContainer = engine::GameObject::Create("DisabledAds")->transform();
        disabledAdsContainer->SetParent(transform(), false);
    }
    if (ad_cartel_ruta_publi.empty()) ad_cartel_ruta_publi = InWorldAdsManager::ad_cartel_ruta_publi;
    if (ad_cartel_ruta_publi_a.empty()) ad_cartel_ruta_publi_a = InWorldAdsManager::ad_cartel_ruta_publi_a;
    if (ad_cartel_ruta_publi_c.empty()) ad_cartel_ruta_publi_c = InWorldAdsManager::ad_cartel_ruta_publi_c;
    if (ad_cartel_ruta_alto.empty()) ad_cartel_ruta_alto = InWorldAdsManager::ad_cartel_ruta_alto;
}

Vector3 AdsModelsManager::Flat(const Vector3& v) {
    return Vector3(v.x, 0, v.z).normalized();
}

float AdsModelsManager::FlatAngle(const Vector3& a, const Vector3& b) {
    return Vector3::Angle(Flat(a), Flat(b));
}

void AdsModelsManager::Init() {
    // References set beforehand are kept. While either one is still empty, ManagePass returns
    // without doing anything.
    if (!cameraTransform)
        if (CameraManager* cameras = CameraManager::Existing(); cameras && cameras->CameraGame())
            cameraTransform = cameras->CameraGame()->transform();
    if (!truckTransform)
        if (LevelManager* level = LevelManager::Existing(); level && level->currentVehicle)
            truckTransform = level->currentVehicle->transform();
    for (const std::string& key : adsGos) {
        if (!engine::AssetLoader::KeyExists(key)) {
            engine::Log::Warning("[AdsModelsManager] No board model \"" + key + "\".");
            continue;
        }
        // Waits for each model to load, so the whole pool is parked before the first pass runs.
        engine::GameObject* go = engine::AssetLoader::InstantiateAsync(key, nullptr, false).WaitForCompletion();
        CartelGame* board = go ? go->GetComponent<CartelGame>() : nullptr;
        if (!board) {
            if (go) engine::Object::Destroy(go);
            continue;
        }
        if (InWorldAdsManager::ServesBanners()) SwapPlaceholder(*board);
        Park(*board);
        boards_.emplace_back(board);
    }
    StartCoroutine(Manage(), "Manage");
}

void AdsModelsManager::FirstAdsPopulationOver() {
    const Settings* settings = Settings::Existing();
    const int view = settings ? settings->graphics.maxViewDistance : 0;
    // The view distance sets the whole range: 250 gives points from 250 to 350 m and retirement
    // beyond 360 m, while 500 is cut to 350 and gives 450 and 460. Without settings the view
    // counts as 0, so points are used from 0 to 100 m.
    const int v = std::clamp(view, 0, spawnMinDistanceClamp);
    spawnMinDistance = v;
    spawnMaxDistance = v + 100;
    outOfRangeDistance = v + 110;
    obstacleDistance = 10;
    manageRate = 1;
    enableConeAngle = 150;
    // The cosine of 75 degrees, half of the 150 set above; the two must be changed together.
    enableDotThreshold = 0.25881907f;
    disableDotThreshold = HalfConeCosine(disableConeAngle);
    hasFirstPopulated = true;
}

void AdsModelsManager::SwapPlaceholder(CartelGame& board) const {
    engine::Transform* ads = board.transform()->Find("contenedor/ads");
    if (!ads || ads->childCount() == 0) return;
    engine::Transform* placeholder = ads->GetChild(0);
    const std::string& name = placeholder->gameObject()->name();
    if (Contains(name, "16_9")) return;
    // The first matching size wins. A name that matches none leaves the key null and the board
    // keeps its placeholder.
    const std::string* key = Contains(name, "300x250")            ? &ad_cartel_ruta_publi
                             : Contains(name, "300x600")          ? &ad_cartel_ruta_publi_a
                             : Contains(name, "320x320")          ? &ad_cartel_ruta_publi_c
                             : Contains(name, "cartel_ruta_alto") ? &ad_cartel_ruta_alto
                                                                  : nullptr;
    if (!key || key->empty() || !engine::AssetLoader::KeyExists(*key)) return;
    engine::GameObject* ad = engine::AssetLoader::InstantiateAsync(*key, ads, false).WaitForCompletion();
    if (!ad) return;
    ad->transform()->SetLocalPosition(placeholder->localPosition());
    ad->transform()->SetLocalRotation(placeholder->localRotation());
    // The ads are one metre square; the placeholder's scale is the face's size.
    ad->transform()->SetLocalScale(placeholder->localScale());
    // Removed last, because its pose is copied to the ad above and a failed load must leave the
    // board with a picture.
    engine::Object::DestroyImmediate(placeholder->gameObject());
}

// The result refers to a buffer that the next call clears, so a caller that wants to keep or edit
// the list must copy it. The cheap tests come first and the physics query last, to run it for as
// few points as possible.
const std::vector<AdSP*>& AdsModelsManager::GetAvailablesSPs(const Vector3& from, const Vector3& heading) {
    spawnPoints_.clear();
    // The listed points, not a search of the physics around the camera: that would walk every
    // collider within reach, the ground and roads among them.
    const float reach = static_cast<float>(spawnMaxDistance);
    constexpr float kTriggerReach = 2.0f;  // m: a point's trigger lies this close around it
    for (AdSP* point : AdSP::Enabled()) {
        if (point->isOccupied || !(adsLayer & (1u << point->gameObject()->layer()))) continue;
        const Vector3 at = point->transform()->position();
        const float distance = Vector3::Distance(at, from);
        if (distance < static_cast<float>(spawnMinDistance) || distance > reach + kTriggerReach) continue;
        // A board facing oncoming traffic points against the heading, close to 180 degrees. One
        // facing the same way as the truck gives about 0 and would show its back, so it is
        // dropped.
        if (FlatAngle(heading, point->transform()->forward()) < maxSpawnAngleFromVehicle) continue;
        const engine::Collider* collider = point->GetComponent<engine::Collider>();
        if (!collider || !collider->isActiveAndEnabled()) continue;
        // Near the edge of the search its trigger decides.
        if (distance > reach - kTriggerReach && collider->bounds().SqrDistance(from) > reach * reach) continue;
        if (Obstructed(at)) continue;
        spawnPoints_.push_back(point);
    }
    return spawnPoints_;
}

bool AdsModelsManager::Obstructed(const Vector3& at) const {
    // What stands on the ground within obstacleDistance (walls, poles, parked rigs); the ground and
    // the road under the point lie below the box and do not count.
    static engine::Collider* hit[1];
    const float half = static_cast<float>(obstacleDistance);
    // The box is given by its centre and half sizes: 0.6 + 2.5 puts the centre 3.1 m up, so it
    // spans 0.6 to 5.6 m above the point. An obstacleDistance of 6 makes it 12 m wide each way.
    const Vector3 centre = at + Vector3(0, kObstacleFloor + kObstacleHeight * 0.5f, 0);
    return engine::Physics::OverlapBoxNonAlloc(centre, Vector3(half, kObstacleHeight * 0.5f, half), hit,
                                               engine::Quaternion::identity(), obstaclesLayer,
                                               engine::QueryTriggerInteraction::Ignore) > 0;
}

void AdsModelsManager::ManagePass() {
    engine::Transform* camera = cameraTransform.get();
    engine::Transform* truck = truckTransform.get();
    if (!camera || !truck) return;
    const Vector3 from = camera->position();
    const Vector3 heading = Flat(truck->forward());

    // The point search is skipped when no board is waiting for a place.
    if (engine::Transform* parked = disabledAdsContainer.get(); parked && parked->childCount() > 0) {
        // A copy, because chosen points are erased from it so that no two boards get the same one
        // in this pass.
        std::vector<AdSP*> available = GetAvailablesSPs(from, heading);
        for (int index = 0; index < parked->childCount() && !available.empty(); ++index) {
            CartelGame* board = parked->GetChild(index)->GetComponent<CartelGame>();
            if (!board) continue;
            compatible_.clear();
            for (AdSP* point : available) {
                const auto& kinds = point->cartelGameTypes;
                if (std::find(kinds.begin(), kinds.end(), board->type) == kinds.end()) continue;
                // During the first fill points on every side qualify. Afterwards a point more than
                // 75 degrees off the heading, seen from the camera, is passed over.
                if (hasFirstPopulated &&
                    Vector3::Dot(Flat(point->transform()->position() - from), heading) <= enableDotThreshold)
                    continue;
                compatible_.push_back(point);
            }
            if (compatible_.empty()) continue;
            AdSP* chosen = compatible_[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(compatible_.size())))];
            std::erase(available, chosen);
            EnableAd(*board, *chosen);
            // The board left the parked list: the one after it now has this index and waits a pass.
        }
    }

    const CameraManager* cameras = CameraManager::Existing();
    // From here on boards are only retired, so in first person, or with the camera turned well
    // away from the heading, standing boards stay while new ones may still have been placed above.
    if (cameras && cameras->IsFirstPerson()) return;
    if (FlatAngle(camera->forward(), heading) > cameraVehicleDisableOffsetAngle) return;
    const Vector3 t = truck->position();
    const float range = static_cast<float>(outOfRangeDistance) * static_cast<float>(outOfRangeDistance);
    // Runs backwards because DisableAd erases the board from this list; going forwards would skip
    // the one that moves into its index.
    for (size_t i = activeAds.size(); i-- > 0;) {
        CartelGame* board = activeAds[i];
        const Vector3 d = board->transform()->position() - t;
        const float d2 = d.x * d.x + d.z * d.z;
        // With the 120 degree cone, a board counts as behind within 60 degrees of straight back.
        // At 100 m its squared distance of 10000 exceeds 6400 and it is retired, while one 100 m
        // ahead stays until it passes outOfRangeDistance.
        const bool behind = hasFirstPopulated && Vector3::Dot(Flat(d), heading * -1.0f) > disableDotThreshold;
        if (behind ? d2 > postBehindDisableSq : d2 > range) DisableAd(*board);
    }
}

engine::Routine AdsModelsManager::Manage() {
    for (;;) {
        ManagePass();
        // The rate is read anew on every round, so a change takes effect from the next wait.
        co_await engine::WaitForSeconds(manageRate);
    }
}

void AdsModelsManager::EnableAd(CartelGame& board, AdSP& point) {
    board.CurrentSpawnPoint = &point;
    point.isOccupied = true;
    board.transform()->SetParent(enabledAdsContainer.get(), false);
    // The world position is set after the parent, since changing the parent without keeping the
    // world pose would move the board again.
    board.transform()->SetPosition(point.transform()->position() + Vector3(0, additionalHeight, 0));
    board.transform()->SetRotation(point.transform()->rotation());
    const float scale = engine::Random::Range(board.minScale, board.maxScale);
    board.transform()->SetLocalScale(Vector3(scale, scale, scale));
    // Activated only once position, rotation and scale are set, so the board does not show at its
    // parked place.
    board.gameObject()->SetActive(true);
    activeAds.push_back(&board);
}

void AdsModelsManager::DisableAd(CartelGame& board) {
    board.gameObject()->SetActive(false);
    board.transform()->SetPosition(Vector3(0, kParkedHeight, 0));
    if (AdSP* point = board.CurrentSpawnPoint.get()) {
        point->isOccupied = false;
        // Clearing this also tells ParkLater that the board is free to return to the parked list.
        board.CurrentSpawnPoint = nullptr;
        std::erase(activeAds, &board);
    }
    StartCoroutine(ParkLater(&board));
}

engine::Routine AdsModelsManager::ParkLater(engine::Ref<CartelGame> board) {
    co_await engine::WaitForSeconds(kEnableStepSeconds);
    // The wait leaves time for the board to be destroyed or given a new point, so both are checked
    // before it is listed as parked. Its world pose is kept, which leaves it at the parked height.
    if (CartelGame* b = board.get(); b && !b->CurrentSpawnPoint) b->transform()->SetParent(disabledAdsContainer.get(), true);
}

// Parks at once, without the delay DisableAd uses, as a freshly made board has no point to give
// back.
void AdsModelsManager::Park(CartelGame& board) {
    board.gameObject()->SetActive(false);
    board.transform()->SetParent(disabledAdsContainer.get(), false);
    board.transform()->SetPosition(Vector3(0, kParkedHeight, 0));
    board.CurrentSpawnPoint = nullptr;
}

// A board that was just retired is missing here until ParkLater has moved it under the parked
// container.
std::vector<CartelGame*> AdsModelsManager::parkedBoards() const {
    std::vector<CartelGame*> out;
    if (engine::Transform* parked = disabledAdsContainer.get())
        for (int i = 0; i < parked->childCount(); ++i)
            if (CartelGame* board = parked->GetChild(i)->GetComponent<CartelGame>()) out.push_back(board);
    return out;
}

}  // namespace game
