#include "game/dealer/MenuTruckViewer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "game/control/CameraOrbit.h"
#include "engine/math/Random.h"
#include "game/core/PlayerManager.h"
#include "game/core/VehicleGenerator.h"
#include "game/data/DataCatalogue.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "engine/render/Renderer.h"
#include "game/truck/NewTruckRecord.h"
#include "game/truck/TruckTemplates.h"
#include "game/dealer/TrailerConcessionary.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/settings/UISettings.h"
#include "game/ui/menu/MenuVehicleNews.h"
#include "game/ui/menu/UIMainMenu.h"

namespace game {

namespace {

// A deep copy through the record's JSON.
template <class Record>
std::shared_ptr<Record> CopyOf(const Record& record) {
    auto copy = std::make_shared<Record>();
    engine::FromJsonString(engine::ToJsonString(record), *copy, "menu vehicle");
    return copy;
}

std::shared_ptr<TruckSaveData> ShowroomTruck() {
    // The dealer's first model: the cheapest.
    const TruckSpecs* cheapest = nullptr;
    for (const TruckSpecs* specs : DataCatalogue::All<TruckSpecs>()) {
        if (!cheapest || specs->defaultPrice < cheapest->defaultPrice) cheapest = specs;
    }
    return cheapest ? NewTruckRecord::FromFactory(*cheapest) : nullptr;
}

}  // namespace

void MenuTruckViewer::Start() {
    // A menu opened without a start sequence (a return from the level) shows the player's truck.
    if (shown_) return;
    const PlayerManager* player = PlayerManager::Existing();
    const CurrentJobSaveData* job = player && player->profile ? player->profile->currentJob.get() : nullptr;
    LoadTruck(job && job->HasTruckSelected() ? job->truck : nullptr);
}

void MenuTruckViewer::OnEnable() {
    // Back on the main menu the player's own truck stands there again, whatever the dealer or the
    // garage showed.
    menuOpened_ = UIMainMenu::onOpen += [this] {
        ShowSelectedTruck();
        ShowViewer();
    };
    // The truck the player picks goes on the turntable.
    truckSelected_ = PlayerManager::onSelectTruck += [this](std::shared_ptr<TruckSaveData> truck) {
        if (truck) LoadTruck(std::move(truck));
    };
    // And the trailer, alone, even when a job's cancelling put the truck back in the meantime.
    trailerSelected_ = PlayerManager::onSelectTrailer += [this](std::shared_ptr<TrailerSaveData> trailer) {
        if (trailer) LoadTrailer(std::move(trailer));
    };
    // A job taken with the company's truck brings that truck to the stage; its end takes it away.
    jobAccepted_ = PlayerManager::onJobAccepted += [this](const auto&) { ShowSelectedTruck(); };
    jobCancelled_ = PlayerManager::onJobCancelled += [this] { ShowSelectedTruck(); };
    // A sold or scrapped vehicle leaves the stage; another one stays.
    truckRemoved_ = PlayerManager::onRemoveTruckFromGame += [this](const std::shared_ptr<TruckSaveData>& truck) {
        if (truck && truck == ViewedTruckSaveData && shown_) EmptyViewer();
    };
    trailerRemoved_ =
        PlayerManager::onRemoveTrailerFromGame += [this](const std::shared_ptr<TrailerSaveData>& trailer) {
            if (trailer && trailer == ViewedTrailerSaveData && shownTrailer_) EmptyViewer();
        };
    // A profile replaced from the cloud brings its own selected truck; the stage would show a
    // record that is no longer the player's.
    profileUpdated_ = PlayerProfile::onProfileUpdated += [this] {
        if (!PlayerManager::Existing()) return;
        ShowSelectedTruck();
        ShowViewer();
    };
    // The settings cover the stage; it stands there again, as it was, when they close.
    settingsOpened_ = UISettings::onOpen += [this] { HideViewer(); };
    settingsClosed_ = UISettings::onClose += [this] { ShowViewer(); };
    // The jobs screen shows the rig of a job under way (it puts the job's truck on the stage), and
    // its map alone otherwise.
    jobsOpened_ = UIJobs::onOpen += [this] {
        const PlayerManager* player = PlayerManager::Existing();
        if (!player) return;
        const CurrentJobSaveData* job = player->profile ? player->profile->currentJob.get() : nullptr;
        if (job && job->acceptedJob)
            ShowViewer();
        else
            HideViewer();
    };
}

void MenuTruckViewer::OnDisable() {
    UIMainMenu::onOpen -= menuOpened_;
    PlayerManager::onSelectTruck -= truckSelected_;
    PlayerManager::onSelectTrailer -= trailerSelected_;
    PlayerManager::onJobAccepted -= jobAccepted_;
    PlayerManager::onJobCancelled -= jobCancelled_;
    PlayerManager::onRemoveTruckFromGame -= truckRemoved_;
    PlayerManager::onRemoveTrailerFromGame -= trailerRemoved_;
    PlayerProfile::onProfileUpdated -= profileUpdated_;
    UISettings::onOpen -= settingsOpened_;
    UISettings::onClose -= settingsClosed_;
    UIJobs::onOpen -= jobsOpened_;
}

void MenuTruckViewer::ShowSelectedTruck() {
    const PlayerManager* player = PlayerManager::Existing();
    const CurrentJobSaveData* job = player && player->profile ? player->profile->currentJob.get() : nullptr;
    std::shared_ptr<TruckSaveData> selected = job && job->HasTruckSelected() ? job->truck : nullptr;
    // The showroom's truck stays while the player has no truck to show.
    if (!selected && showroom_ && shown_ && !shownTrailer_) return;
    LoadTruck(std::move(selected));
}

void MenuTruckViewer::LoadTruck(std::shared_ptr<TruckSaveData> truck) {
    std::shared_ptr<TruckSaveData> shownRecord = truck ? truck : ShowroomTruck();
    if (!shownRecord) return;
    if (shown_ && ViewedTruckSaveData && truck && ViewedTruckSaveData == truck) return;
    EmptyViewer();
    showroom_ = !truck;
    ViewedTruckSaveData = shownRecord;
    // The middle of the wheelbase on the turntable's centre.
    const TruckSpecs* specs = shownRecord->GetSpecs();
    const std::vector<float> axles = specs ? TruckTemplates::AxlePositions(*specs) : std::vector<float>{};
    const float middle = axles.empty() ? 0.0f : (axles.front() + axles.back()) * 0.5f;
    const engine::Vector3 stage = turntable ? turntable->position() : engine::Vector3::zero();
    const engine::Quaternion turn = turntable ? turntable->rotation() : engine::Quaternion::identity();
    VehicleConcessionary* truckMenu = VehicleConcessionary::Load(CopyOf(*shownRecord));
    shown_ = truckMenu;
    if (!truckMenu) return;
    truckMenu->transform()->SetPositionAndRotation(stage + turn * engine::Vector3(0, 0.6f, -middle), turn);
    if (CameraOrbit* camera = CameraOrbit::Instance()) camera->SetDistanceToTarget(truckMenu->distanceToCamera);
    OnTruckLoadedForMenu.Invoke(shownRecord, *truckMenu);
    MenuVehicleNews::OnTruckLoadedForMenu.Invoke(*shownRecord);
}

void MenuTruckViewer::EmptyViewer() {
    StopAllCoroutines();
    if (VehicleConcessionary* old = shown_.get()) {
        old->UnloadAssets();
        engine::Object::Destroy(old->gameObject());
    }
    if (TrailerConcessionary* old = shownTrailer_.get()) {
        old->UnloadAssets();
        engine::Object::Destroy(old->gameObject());
    }
    shown_ = nullptr;
    shownTrailer_ = nullptr;
    held_ = false;
    turntableHeld_ = false;
    showroom_ = false;
    ViewedTruckSaveData.reset();
    ViewedTrailerSaveData.reset();
    if (turntable) turntable->SetRotation(engine::Quaternion::identity());
}

void MenuTruckViewer::LoadTrailer(std::shared_ptr<TrailerSaveData> trailer) {
    if (!trailer) return;
    if (shownTrailer_ && ViewedTrailerSaveData == trailer) return;
    const TrailerSpecs* specs = trailer->GetSpecs();
    if (!specs) {
        engine::Log::Warningf("[MenuTruckViewer] No trailer model named \"{}\"; nothing is shown.",
                              trailer->trailerSpecsId);
        return;
    }
    EmptyViewer();
    // Older records kept no year: one is drawn within the model's years, in memory only.
    if (trailer->yearModel == 0) {
        engine::Log::Info("FixTrailerEmptyYearData");
        const int newest = specs->MaxYearModel != 0 ? specs->MaxYearModel : VehicleGenerator::CurrentYear();
        trailer->yearModel = engine::Random::Range(specs->minYearModel, newest);
    }
    ViewedTrailerSaveData = trailer;
    const engine::Vector3 stage = turntable ? turntable->position() : engine::Vector3::zero();
    const engine::Quaternion turn = turntable ? turntable->rotation() : engine::Quaternion::identity();
    TrailerConcessionary* built = TrailerConcessionary::Load(CopyOf(*trailer));
    shownTrailer_ = built;
    if (!built) return;
    built->transform()->SetPositionAndRotation(stage + engine::Vector3(0, 0.3f, 0), turn);
    // The body's middle over the disc's centre, wherever the model keeps its origin.
    engine::Bounds body;
    bool any = false;
    for (engine::Renderer* renderer : built->GetComponentsInChildren<engine::Renderer>(true)) {
        if (!any) {
            body = renderer->bounds();
            any = true;
        } else {
            body.Encapsulate(renderer->bounds());
        }
    }
    if (any) {
        const engine::Vector3 off = body.center - stage;
        built->transform()->SetPosition(built->transform()->position() - engine::Vector3(off.x, 0, off.z));
    }
    // A trailer is longer than any truck: the camera stands back to show it whole.
    if (CameraOrbit* camera = CameraOrbit::Instance())
        camera->SetDistanceToTarget(
            std::max({built->distanceToCamera, kTruckCameraDistance, body.size().z * kTrailerCameraPerMetre}));
    OnTrailerLoadedForMenu.Invoke(trailer, *built);
    MenuVehicleNews::OnTrailerLoadedForMenu.Invoke(*trailer);
}

void MenuTruckViewer::Update() {
    // The truck turns with the stage once it stands held on its wheels.
    if (VehicleConcessionary* truck = shown_.get(); truck && !held_ && truck->isHeld()) {
        heldAtSpeed_ = truck->heldAtSpeed();
        if (turntable) truck->transform()->SetParent(turntable.get(), true);
        held_ = true;
    }
    if (TrailerConcessionary* trailer = shownTrailer_.get(); trailer && !held_ && trailer->isHeld()) {
        heldAtSpeed_ = trailer->heldAtSpeed();
        if (turntable) trailer->transform()->SetParent(turntable.get(), true);
        held_ = true;
    }
    if (turntable && held_ && !turntableHeld_)
        turntable->Rotate(engine::Vector3::up(), turnDegreesPerSecond * engine::Time::deltaTime());
}

void MenuTruckViewer::ShowViewer() {
    if (scenery) scenery->SetActive(true);
    if (VehicleConcessionary* vehicle = shown_.get()) vehicle->gameObject()->SetActive(true);
    if (TrailerConcessionary* trailer = shownTrailer_.get()) trailer->gameObject()->SetActive(true);
}

void MenuTruckViewer::HideViewer() {
    if (scenery) scenery->SetActive(false);
    if (VehicleConcessionary* vehicle = shown_.get()) vehicle->gameObject()->SetActive(false);
    if (TrailerConcessionary* trailer = shownTrailer_.get()) trailer->gameObject()->SetActive(false);
}

}  // namespace game
