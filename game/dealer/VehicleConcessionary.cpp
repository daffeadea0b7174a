/*
 * Turns a built truck model into the piece the menu shows. TakeOver moves the build's parts into
 * this component, Load works out the fitted parts, and Init places the engine, wheels, lifted
 * axles and skins. Two coroutines finish the work later: Settle drops the body onto its springs
 * and freezes it, while ApplySavedCrashes replays the stored dents. FixedUpdate keeps the shafts,
 * axles and mudguards in step. Pointers into the axles vector are kept from Init on, so it must
 * not be resized afterwards.
 */
#include "game/dealer/VehicleConcessionary.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/core/Settings.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TruckSpecs.h"
#include "engine/render/Material.h"
#include "game/dealer/MenuModel.h"
#include "game/dealer/MenuSound.h"
#include "game/dealer/MenuTyreInflation.h"
#include "game/ui/menu/MenuManager.h"
#include "game/presentation/VehicleLooksBuilder.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/MeshDeformDetection.h"
#include "game/truck/TruckLoader.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::Vector3;

VehicleConcessionary* VehicleConcessionary::TakeOver(engine::GameObject& root, Vehicle& built) {
    auto* menu = root.AddComponent<VehicleConcessionary>();
    // The axles change owner here, so this must come before anything below reads menu->axles. A
    // moved-from vector has no guaranteed content, hence the clear that leaves the built vehicle
    // with none.
    menu->axles = std::move(built.chasis.axles);
    built.chasis.axles.clear();
    menu->centerOfMass = built.chasis.com;
    if (engine::Projector* shadow = built.projectorShadow.get()) menu->shadowProjector = shadow->gameObject();
    menu->lamps = built.lightMeshes;
    menu->engineSP = root.transform()->FindDeep("EngineSP");
    menu->cardan = root.transform()->Find("Meshes/Deformables/Cardan");
    if (engine::Transform* glass = root.transform()->FindDeep("Windshield"))
        menu->parabrisas = glass->GetComponent<engine::MeshRenderer>();
    // The cardan shaft runs to the first driven axle and follows it up and down.
    if (engine::Transform* shaft = menu->cardan.get())
        for (const Axle& axle : menu->axles)
            if (axle.hasTraction && axle.go) {
                menu->cardansToMove.push_back({shaft, axle.go->transform()});
                break;
            }
    VehicleLooksBuilder::DressStageTruck(root, menu->axles, menu->hoodToOpen, menu->guardaBarros, menu->axlesToMove,
                                         menu->skins);
    return menu;
}

VehicleConcessionary* VehicleConcessionary::Load(const std::shared_ptr<TruckSaveData>& truck) {
    TruckSpecs* truckSpecs = truck ? truck->GetSpecs() : nullptr;
    // A null record still reaches this call, with null specs and an empty id. The lines after the
    // check dereference both truck and truckSpecs, so a non-null menu has to mean that both exist.
    VehicleConcessionary* menu = MenuModel::Instantiate<VehicleConcessionary>(
        truckSpecs, truck ? truck->truckSpecsId : std::string(), "truck");
    if (!menu) return nullptr;
    const EngineSpecs* engineSpecs = TruckLoader::FittedEngine(*truck, *truckSpecs);
    menu->Init(*truckSpecs, truck, engineSpecs, TruckLoader::FittedAxles(*truck, *truckSpecs),
               TruckLoader::EngineMount(*truckSpecs, engineSpecs));
    return menu;
}

void VehicleConcessionary::Init(const TruckSpecs& truckSpecs, std::shared_ptr<TruckSaveData> truckData,
                                const EngineSpecs* engineSpecs, const std::vector<FullAxle>& fitted,
                                const Vector3& engineSpawnPoint) {
    specs = &truckSpecs;
    record = std::move(truckData);
    const TruckSaveData* data = record.get();
    // The saved crashes, replayed after this frame.
    if (data && data->bodyData) crashData = data->bodyData->crashesData;
    // Summed this early because wheels.SetUp takes the total below. It covers the bodies present
    // before SetEngine and wheels.SetUp run.
    SetTotalMass();
    if (engine::Transform* mount = engineSP.get()) mount->SetLocalPosition(engineSpawnPoint);
    guardaBarros.heightCurve = truckSpecs.guardaBarrosHeightCurve;
    // Rebuilt from the indices on each call, so a second Init does not double the links. With four
    // axles, index 3 is linked while -1 and 4 are skipped. The links point into the axles vector
    // itself.
    guardaBarros.linkedAxles.clear();
    for (int index : guardaBarros.linkedAxleIndex)
        if (index >= 0 && static_cast<size_t>(index) < axles.size())
            guardaBarros.linkedAxles.push_back(&axles[static_cast<size_t>(index)]);
    // The windscreen's own glass, without the ripple of rain the road gives it; the model's glass
    // is shared by every window of every truck.
    if (engine::MeshRenderer* glass = parabrisas.get())
        if (const std::shared_ptr<engine::Material>& shared = glass->sharedMaterial()) {
            parabrisasMat = shared->Clone();
            parabrisasMat->SetFloat("_BumpAmt", 0.0f);
            glass->SetSharedMaterial(parabrisasMat);
        }
    // The shaft can be placed only once an engine hangs on the mount, because its start point,
    // CardanSP, is looked up in the engine model. Without either, it keeps the position it had.
    if (SetEngine(engineSpecs))
        if (engine::Transform* shaft = cardan.get())
            if (engine::Transform* from = engineModel->transform()->FindDeep("CardanSP"))
                shaft->SetPosition(from->position());
    // The wheels as the record keeps them, on the stock suspension at the saved height.
    std::vector<MenuWheels::AxleWheels> sides;
    for (Axle& axle : axles) sides.push_back({axle.go, &axle.leftWheel, &axle.rightWheel});
    static const std::vector<std::shared_ptr<AxleSaveData>> kNone;
    const auto& saved = data ? data->axles() : kNone;
    wheels.SetUp(
        std::move(sides), saved, fitted,
        [this](size_t i, const AxleSaveData* axleData) -> const AxleSpecs* {
            // An axle with no stock entry keeps its suspension: with two stock axles, i = 2 goes
            // straight to the return. Where no saved axle exists, the axle's current height is
            // passed back in.
            Axle& axle = axles[i];
            if (specs && i < specs->stockAxles.size())
                axle.SetSuspension(specs->stockAxles[i], axleData ? axleData->axleHeight : axle.axleHeight);
            return axle.axleSpecs;
        },
        totalMass);
    SetupHydraulicAxle();
    targetHoodAngle = hoodToOpen.closedAngle;
    SetDeformableMeshes();
    SetMenuLinks();
    StartCoroutine(ApplySavedCrashes());
    // Listed after the engine and wheels are set up, so that renderers they add under the truck
    // are included, inactive ones too. SkinnedRenderers below filters this list.
    meshes.clear();
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true))
        meshes.emplace_back(renderer);
    // The player's pictures and tint, on this truck's own copies of the stock paint.
    skins.record = data ? data->bodyData : nullptr;
    skins.SetInitSkinsMats(SkinnedRenderers());
    ShowShadow();
}

void VehicleConcessionary::SetMenuLinks() {
    MenuModel::FindMenuLinks(shadowDistanceNeeded, menuManager, menuSound);
    if (MenuSound* sound = menuSound.get()) sound->SetVehicle(this);
}

void VehicleConcessionary::SetTotalMass() {
    totalMass = 0.0f;
    for (const engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(false))
        totalMass += body->mass();
}

// Hangs the engine model on the mount and tells whether there is one; Init dereferences
// engineModel only after true. Missing specs, mount or asset key count as having no engine and are
// not logged, unlike a failed build.
bool VehicleConcessionary::SetEngine(const EngineSpecs* engineSpecs) {
    engine::Transform* mount = engineSP.get();
    if (!engineSpecs || !mount || engineSpecs->assetModel.runtimeKey().empty()) return false;
    engine::GameObject* instance = engineSpecs->assetModel.Instantiate(mount);
    if (!instance) {
        engine::Log::Warningf("[VehicleConcessionary] The engine model '{}' could not be built; the bay stays empty.",
                              engineSpecs->assetModel.runtimeKey());
        return false;
    }
    instance->SetName("Engine");
    instance->transform()->SetLocalPosition(Vector3::zero());
    instance->transform()->SetLocalRotation(engine::Quaternion::identity());
    engineModel = instance;
    return true;
}

// Puts lift axles in their raised position and marks the others as not hydraulic. FixedUpdate
// leaves lift axles out of its height pass, so the y set here is not overwritten there.
void VehicleConcessionary::SetupHydraulicAxle() {
    for (Axle& axle : axles) {
        if (!axle.hasHydraulicLift) {
            axle.hydraulicStatus = HydraulicStatus::NotHydraulic;
            continue;
        }
        if (engine::GameObject* go = axle.go.get()) {
            Vector3 p = go->transform()->localPosition();
            p.y = axle.hydraulicLiftedPos;
            go->transform()->SetLocalPosition(p);
        }
        axle.hydraulicStatus = HydraulicStatus::Up;
    }
}

void VehicleConcessionary::SetDeformableMeshes() {
    deformableMeshes.clear();
    meshDeformDetection.clear();
    for (DeformableMesh* piece : GetComponentsInChildren<DeformableMesh>(false)) deformableMeshes.emplace_back(piece);
    for (MeshDeformDetection* piece : GetComponentsInChildren<MeshDeformDetection>(false))
        meshDeformDetection.emplace_back(piece);
}

std::vector<engine::MeshRenderer*> VehicleConcessionary::SkinnedRenderers() const {
    std::vector<engine::MeshRenderer*> out;
    for (const auto& ref : meshes) {
        engine::MeshRenderer* renderer = ref.get();
        if (!renderer) continue;
        bool lamp = false;
        for (const auto& l : lamps) lamp = lamp || l.get() == renderer;
        if (!lamp) out.push_back(renderer);
    }
    return out;
}

void VehicleConcessionary::OnEnable() {
    // A truck hidden before it was held settles again when shown; a held one stays where it stands.
    if (!held_) StartCoroutine(Settle(), "Settle");
    if (MenuManager* m = menuManager.get()) m->SetShadowDistanceNeeded(shadowDistanceNeeded);
    ShowShadow();
}

void VehicleConcessionary::ShowShadow() {
    // The blob shadow only where the player chose it over the real one.
    if (engine::GameObject* shadow = shadowProjector.get()) {
        GraphicSettings defaults;
        shadow->SetActive(Settings::Held(&Settings::graphics, defaults).shadowMode == ShadowMode::Proyector);
    }
}

engine::Routine VehicleConcessionary::Settle() {
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForSeconds(kSettleDelaySeconds);
    rb = GetComponent<engine::Rigidbody>();
    engine::Rigidbody* body = rb.get();
    if (!body) co_return;
    if (engine::Transform* com = centerOfMass.get()) body->SetCenterOfMass(com->localPosition());
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    co_await MenuModel::UntilAtRest(rb, kSettleSeconds, kMostSettleSeconds, kRestSpeed, heldAtSpeed_);
    // The body may have been destroyed during the wait, so the reference is read again before use.
    if (!(body = rb.get())) co_return;
    body->SetIsKinematic(true);
    // From here on OnEnable starts no new settle. If no rigidbody was found, the routine ended
    // earlier with this still false, and the next enable tries again.
    held_ = true;
}

engine::Routine VehicleConcessionary::ApplySavedCrashes() {
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForFixedUpdate();
    ReplaySavedCrashes();
    crashesReplayed_ = true;
}

// Works in three passes: the crashes hit the deformable pieces, torn-off pieces are removed, and
// then the crashes hit the detectors. A detector on a piece that came off is therefore inactive by
// its turn and takes no hit.
void VehicleConcessionary::ReplaySavedCrashes() {
    if (crashData.empty()) return;
    engine::Log::Infof("[VehicleConcessionary] Replaying {} saved crashes.", crashData.size());
    const GameOptions* options = ResourcesManager::Options();
    const engine::Transform& t = *transform();
    // Gives the world direction of a hit. A nonzero impactDirection is turned by the truck's
    // rotation; otherwise direction is used, turned and reversed. On an unrotated truck, a zero
    // impactDirection with direction (0, 0, 1) gives (0, 0, -1).
    const auto direction = [&t](const CrashData& crash) {
        if (crash.impactDirection.sqrMagnitude() > 0.0f) return t.rotation() * crash.impactDirection;
        return -(t.rotation() * crash.direction);
    };
    for (const auto& crash : crashData) {
        if (!crash) continue;
        const float area = options ? options->impactAreaCurve.Evaluate(crash->force) : 0.5f;
        const Vector3 at = t.TransformPoint(crash->hitPoint);
        for (auto& piece : deformableMeshes) {
            // A piece a crash tore off takes no later one.
            if (!piece || !piece->gameObject()->activeInHierarchy()) continue;
            piece->CrashForSaved(at, direction(*crash), crash->force, area, crash->affectsBodyParts,
                                 crash->affectsRadiator, crash->affectsEngine);
            // Only queued here, because erasing from deformableMeshes would invalidate the loop
            // walking it. activeSelf separates a piece that was itself switched off from one under
            // an inactive parent, which is kept.
            if (!piece->gameObject()->activeSelf()) RemoveDeformableMesh(piece.get());
        }
    }
    // Also catches pieces switched off by something other than their own hit, which the loop above
    // skips. RemoveDeformableMesh ignores those already queued, so each is destroyed once.
    for (auto& piece : deformableMeshes)
        if (piece && !piece->gameObject()->activeSelf()) RemoveDeformableMesh(piece.get());
    for (auto& piece : deformableMeshesToClear) {
        DeformableMesh* gone = piece.get();
        if (!gone) continue;
        std::erase_if(deformableMeshes, [gone](const auto& p) { return p.get() == gone; });
        engine::Object::Destroy(gone->gameObject());
    }
    deformableMeshesToClear.clear();
    for (const auto& crash : crashData) {
        if (!crash) continue;
        const float area = options ? options->impactAreaCurve.Evaluate(crash->force) : 0.5f;
        const Vector3 at = t.TransformPoint(crash->hitPoint);
        for (auto& sensor : meshDeformDetection)
            if (sensor && sensor->gameObject()->activeInHierarchy())
                sensor->CrashForSaved(at, direction(*crash), crash->force, area, false, crash->affectsBodyParts);
    }
}

void VehicleConcessionary::RemoveDeformableMesh(DeformableMesh* piece) {
    if (!piece) return;
    for (const auto& queued : deformableMeshesToClear)
        if (queued.get() == piece) return;
    deformableMeshesToClear.emplace_back(piece);
}

void VehicleConcessionary::FixedUpdate() {
    wheels.Step(engine::Time::fixedDeltaTime());
    CardansToMove::Follow(cardansToMove);
    AxlesToMove::Follow(axlesToMove);
    for (Axle& axle : axles) {
        engine::GameObject* go = axle.go.get();
        // Lift axles keep their raised height, and an axle without a curve stays where it is. For
        // the rest the curve turns axleHeight into local y: on a straight curve from (0, -0.1) to
        // (1, 0.1), height 0.5 gives y = 0.
        if (!go || axle.hasHydraulicLift || axle.heightCurve.length() == 0) continue;
        const Vector3 p = go->transform()->localPosition();
        go->transform()->SetLocalPosition(Vector3(0, axle.heightCurve.Evaluate(axle.axleHeight), p.z));
    }
    guardaBarros.Follow();
}

void VehicleConcessionary::OpenHood() {
    // A swing still running would work on the same hood and angle as the new one, so it is stopped
    // first.
    StopCoroutine(hoodRoutine_);
    targetHoodAngle = hoodToOpen.closedAngle;
    hoodRoutine_ = StartCoroutine(HoodToOpen::Swing(hoodToOpen, targetHoodAngle, targetHoodLerpAngle));
}

void VehicleConcessionary::CloseHood() {
    StopCoroutine(hoodRoutine_);
    targetHoodAngle = hoodToOpen.openAngle;
    // An inactive object cannot run a coroutine, so only the target angle is recorded then.
    if (gameObject()->activeInHierarchy())
        hoodRoutine_ = StartCoroutine(HoodToOpen::Swing(hoodToOpen, targetHoodAngle, targetHoodLerpAngle));
}

void VehicleConcessionary::UnloadAssets() {
    wheels.Unload();
    if (engine::GameObject* model = engineModel.get()) engine::AssetLoader::ReleaseInstance(model);
    // Cleared so that OnDestroy, which releases the model too, does not release it a second time.
    // wheels.Unload runs again there as well, so it has to bear a repeated call.
    engineModel = nullptr;
    engine::Log::Info("[VehicleConcessionary] Assets unloaded.");
}

void VehicleConcessionary::OnDestroy() {
    // The tracked models go with the truck however it leaves.
    wheels.Unload();
    if (engine::GameObject* model = engineModel.get()) engine::AssetLoader::ReleaseInstance(model);
}

}  // namespace game
