/*
 * Puts a trailer on the menu stage: it takes the parts over from a built trailer, fits wheels,
 * suspension and paint from the save record, lets the bodies settle under physics and then freezes
 * them. TakeOver has to come before Init, which works on the axles and bodies handed over. Init
 * starts Settle as a coroutine, while FixedUpdate keeps the wheels and axle heights up to date at
 * each physics step. The axles are shared by all of these, and the wheel code is given pointers
 * into them.
 */
#include "game/dealer/TrailerConcessionary.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/core/Settings.h"
#include "game/data/TrailerSpecs.h"
#include "game/dealer/MenuModel.h"
#include "game/dealer/MenuSound.h"
#include "game/dealer/MenuTyreInflation.h"
#include "game/ui/menu/MenuManager.h"
#include "game/presentation/VehicleLooksBuilder.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerLoader.h"

namespace game {

using engine::Vector3;

TrailerConcessionary* TrailerConcessionary::TakeOver(engine::GameObject& root, Trailer& built) {
    auto* menu = root.AddComponent<TrailerConcessionary>();
    // The axles move here with their wheels, and the built trailer is left with an empty list.
    // This comes before the dressing below, which works on the menu's axles.
    menu->axles = std::move(built.axles);
    built.axles.clear();
    menu->rb = root.GetComponent<engine::Rigidbody>();
    menu->rb2 = built.rb2;
    menu->centerOfMass = built.com;
    menu->centerOfMass2 = built.com2;
    menu->legs = built.legs;
    if (engine::Projector* shadow = built.projectorShadow.get()) menu->shadowProjector = shadow->gameObject();
    if (engine::Projector* shadow = built.projectorShadow2.get()) menu->shadowProjector2 = shadow->gameObject();
    VehicleLooksBuilder::DressStageTrailer(root, menu->axles, menu->axlesToMove, menu->skins);
    return menu;
}

TrailerConcessionary* TrailerConcessionary::Load(const std::shared_ptr<TrailerSaveData>& trailer) {
    TrailerSpecs* trailerSpecs = trailer ? trailer->GetSpecs() : nullptr;
    TrailerConcessionary* menu = MenuModel::Instantiate<TrailerConcessionary>(
        trailerSpecs, trailer ? trailer->trailerSpecsId : std::string(), "trailer");
    // Without a record the specs are null and the id is empty. The dereferences below depend on a
    // null answer in that case.
    if (!menu) return nullptr;
    menu->Init(*trailerSpecs, trailer, TrailerLoader::FittedAxles(*trailer, *trailerSpecs));
    return menu;
}

void TrailerConcessionary::Init(const TrailerSpecs& trailerSpecs, std::shared_ptr<TrailerSaveData> trailerData,
                                const std::vector<FullAxle>& fitted) {
    specs = &trailerSpecs;
    record = std::move(trailerData);
    // Uncoupled it rests on its legs: wheels held as well fight the legs' grip and the trailer
    // creeps across the stage, so they roll free as a parked trailer's do.
    wheels.holdTorque = 0.0f;
    totalMass = 0.0f;
    // Summed before SetUp, which divides this mass among the wheels.
    for (const engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(false)) totalMass += body->mass();
    // The wheels as the record keeps them, on the stock suspension at the saved height.
    std::vector<MenuWheels::AxleWheels> sides;
    // These are addresses of wheels inside the axles vector, so it must not grow, shrink or be
    // reassigned while the wheel code uses them.
    for (TrailerAxle& axle : axles) sides.push_back({axle.go, &axle.leftWheel, &axle.rightWheel});
    static const std::vector<std::shared_ptr<AxleSaveData>> kNone;
    wheels.SetUp(
        std::move(sides), record ? record->axlesData : kNone, fitted,
        [this](size_t i, const AxleSaveData* saved) -> const AxleSpecs* {
            // SetUp calls this back for each axle. The saved height goes in before the suspension
            // is set. With two stock axles, i = 2 has no match and the axle keeps the suspension
            // and specs it already has.
            TrailerAxle& axle = axles[i];
            if (saved) axle.axleHeight = saved->axleHeight;
            if (specs && i < specs->stockAxles.size()) axle.SetSuspension(specs->stockAxles[i]);
            return axle.axleSpecs;
        },
        totalMass);
    // Has to follow SetUp, whose callback puts the saved height into the axle; before that the
    // curve would be read at the old height.
    for (TrailerAxle& axle : axles)
        if (axle.hasHydraulicLift) axle.hydraulicNormalPos = axle.heightCurve.Evaluate(axle.axleHeight);
    SetupHydraulicAxle();
    // Uncoupled on the stage: it stands on its legs at their travelling height.
    if (engine::GameObject* go = legs.go.get()) {
        Vector3 p = go->transform()->localPosition();
        p.y = legs.standardPosition;
        go->transform()->SetLocalPosition(p);
        go->SetActive(true);
    }
    StartCoroutine(Settle(), "Settle");
    MenuModel::FindMenuLinks(shadowDistanceNeeded, menuManager, menuSound);
    if (MenuSound* sound = menuSound.get()) sound->SetTrailer(this);
    meshes.clear();
    std::vector<engine::MeshRenderer*> renderers;
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        meshes.emplace_back(renderer);
        renderers.push_back(renderer);
    }
    // The player's picture or tint, on this trailer's own copy of the stock paint.
    if (record && !record->bodyData) record->bodyData = std::make_shared<BodySaveData>();
    // The skins get the body data that hangs on the record, created just above if it was absent,
    // and need it before the materials are set up.
    skins.record = record ? record->bodyData : nullptr;
    skins.SetInitSkinsMats(renderers);
    ShowShadows();
}

void TrailerConcessionary::SetupHydraulicAxle() {
    for (TrailerAxle& axle : axles) {
        if (!axle.hasHydraulicLift) {
            axle.hydraulicStatus = HydraulicStatus::NotHydraulic;
            continue;
        }
        // Lifted from the height its model gives it.
        if (engine::GameObject* go = axle.go.get()) {
            Vector3 p = go->transform()->localPosition();
            // The lift is added to the current height, so this may run only once per trailer: 0.5
            // with a lift of 0.2 gives 0.7, and a second run would give 0.9.
            p.y += axle.hydraulicLiftedPos;
            go->transform()->SetLocalPosition(p);
        }
        axle.hydraulicStatus = HydraulicStatus::Up;
    }
}

void TrailerConcessionary::OnEnable() {
    if (MenuManager* m = menuManager.get()) m->SetShadowDistanceNeeded(shadowDistanceNeeded);
    ShowShadows();
}

void TrailerConcessionary::ShowShadows() {
    GraphicSettings defaults;
    // The projected shadows show only in Proyector mode; in other modes both projectors are
    // switched off.
    const bool blob = Settings::Held(&Settings::graphics, defaults).shadowMode == ShadowMode::Proyector;
    for (const auto& shadow : {shadowProjector, shadowProjector2})
        if (engine::GameObject* go = shadow.get()) go->SetActive(blob);
}

engine::Routine TrailerConcessionary::Settle() {
    // Placed on the stage first, in the frame it was built.
    co_await engine::WaitForEndOfFrame();
    for (const auto& [body, com] : {std::pair{rb, centerOfMass}, std::pair{rb2, centerOfMass2}}) {
        engine::Rigidbody* b = body.get();
        if (!b) continue;
        // A body's centre of mass is given in its own space, so the marker's local position fits
        // when the marker is a direct child of that body. It is set before the body is released to
        // gravity.
        if (engine::Transform* c = com.get()) b->SetCenterOfMass(c->localPosition());
        b->SetIsKinematic(false);
        b->SetUseGravity(true);
    }
    // Only the main body is watched for rest; the second one is frozen along with it afterwards.
    co_await MenuModel::UntilAtRest(rb, kSettleSeconds, kMostSettleSeconds, kRestSpeed, heldAtSpeed_);
    // A kinematic body no longer answers to forces, so the trailer keeps the pose it settled in.
    if (engine::Rigidbody* body = rb.get()) body->SetIsKinematic(true);
    if (engine::Rigidbody* body = rb2.get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    held_ = true;
}

void TrailerConcessionary::FixedUpdate() {
    wheels.Step(engine::Time::fixedDeltaTime());
    for (TrailerAxle& axle : axles) {
        engine::GameObject* go = axle.go.get();
        // Lifted axles are left out, or the curve would pull them back down from the height
        // SetupHydraulicAxle gave them. An empty curve has no height to give.
        if (!go || axle.hasHydraulicLift || axle.heightCurve.length() == 0) continue;
        const Vector3 p = go->transform()->localPosition();
        // The height comes from the curve and x is forced to 0, so only z keeps its place along
        // the trailer.
        go->transform()->SetLocalPosition(Vector3(0, axle.heightCurve.Evaluate(axle.axleHeight), p.z));
    }
    // Runs after the loop so that the parts following the axles use this step's heights.
    AxlesToMove::Follow(axlesToMove);
}

void TrailerConcessionary::UnloadAssets() {
    wheels.Unload();
    engine::Log::Info("[TrailerConcessionary] Assets unloaded.");
}

void TrailerConcessionary::OnDestroy() {
    // Also runs when UnloadAssets was called earlier, so Unload has to accept a second call.
    wheels.Unload();
}

}  // namespace game
