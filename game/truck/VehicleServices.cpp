// The services of the live truck that the rest of the game calls: the ignition routines, physics
// sleep and one-shot wake-up, teleport, the truck's own cargo, the lift axle, gradual axle heights,
// the engine swap and the cab camera shortcuts.

#include <algorithm>

#include "engine/assets/AssetLoader.h"
#include "engine/math/Mathf.h"
#include "game/control/CameraManager.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/PlayerManager.h"
#include "game/data/TruckSpecs.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/TruckHud.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/TruckVisuals.h"
#include "game/truck/Vehicle.h"

#include <cstdio>

namespace game {

namespace {

// With a physics step of 0.02 s this moves the axle 1 mm per step, so 10 cm of travel takes about
// two seconds.
constexpr float kLiftSpeed = 0.05f;  // m/s of a lift axle's travel
// Air drawn from the two brake tanks while an axle travels; both draws go back to zero when it
// arrives.
constexpr float kLiftAirTank1 = 0.0045f;
constexpr float kLiftAirTank2 = 0.0048f;

}  // namespace

engine::Routine Vehicle::TurnContactOn() {
    // External control of the engine is switched off for the length of the key turn and given back
    // at the end, after the engine and the cab have their contact.
    TruckHud::onExternalEngineControlActive.Invoke(*this, false);
    if (TruckSounds* sound = vehicleSound.get()) sound->PlayContactKeySound();
    co_await engine::WaitForSeconds(0.5f);
    lastEngineStartState = LastEngineStartState::Stopping;
    engine.TurnContactOn();
    ContactTurnedOn.Invoke();
    TruckHud::onRefresh.Invoke(*this, TruckHud::Control::EngineSwitch);
    TruckHud::onExternalEngineControlActive.Invoke(*this, true);
}

void Vehicle::StartVehicleTest() {
    if (vehicleTest.TestingBrakes()) StartCoroutine(MeasureBrakeDistance(), "MeasureBrakeDistance");
}

// From a press of the brake at 40 km/h or more to a stop: the straight distance the truck ran.
engine::Routine Vehicle::MeasureBrakeDistance() {
    // Measures again and again until the coroutine is stopped. Each round needs 40 km/h on the
    // speedometer first, then a brake input, and ends when the body itself is down to 0.1 km/h.
    for (;;) {
        engine::Log::Info("Testing Brakes");
        while (kmhSpeedometre < 40.0f) co_await engine::WaitForFixedUpdate();
        while (context_.inputs.brakeInput == 0.0f) co_await engine::WaitForFixedUpdate();
        const engine::Vector3 from = transform()->position();
        while (kmhRigidbody > 0.1f) co_await engine::WaitForFixedUpdate();
        char text[48];
        std::snprintf(text, sizeof text, "Brake Dist: %.1fm", (transform()->position() - from).magnitude());
        engine::Log::Info(text);
    }
}

void Vehicle::PrintSuspensionForce() const {
    // Dividing by 9.8 turns a force in newtons into kilograms: 49,000 prints as 5000.
    engine::Log::Info("Rear Axles SuspensionForce: " + std::to_string(chasis.rearAxleSupportedWeight / 9.8f));
}

engine::Routine Vehicle::TurnContactOff(int value) {
    // With 0 the engine stops with its sound and a shake, about 1.5 s in all. With 1 only the
    // contact goes off, after the half-second key turn. Other values just refresh the switch.
    if (value == 0 || value == 1) {
        if (TruckSounds* sound = vehicleSound.get()) sound->PlayContactKeySound();
        co_await engine::WaitForSeconds(0.5f);
        engine.TurnContactOff();
        ContactTurnedOff.Invoke();
        if (value == 0) {
            if (TruckSounds* sound = vehicleSound.get()) sound->PlayStopEngineSound();
            co_await engine::WaitForSeconds(0.5f);
            // The looks are fetched anew after each wait, since the component may have gone in the
            // meantime.
            if (TruckVisuals* visuals = vehicleVisuals.get()) visuals->engineMovementOnStart = 1.0f;
            co_await engine::WaitForSeconds(0.5f);
            if (TruckVisuals* visuals = vehicleVisuals.get()) visuals->engineMovementOnStart = 0.0f;
        } else {
            co_await engine::WaitForEndOfFrame();
        }
    }
    TruckHud::onRefresh.Invoke(*this, TruckHud::Control::EngineSwitch);
}

engine::Routine Vehicle::StartEngine() {
    TruckHud::onExternalEngineControlActive.Invoke(*this, false);
    // A start already under way is left to finish; a second routine beside it would send the
    // engine through its start phases twice.
    if (engine.isStarting) co_return;
    PowertrainServices& messages = context_.Services();
    // The starter turns for its own run whether or not a sound plays it.
    double starterStops = 0.0;
    // The battery decides how far the start gets: a normal one runs phases 1, 2 and 3, a weak one
    // goes from 1 straight to 3, and with none the engine isn't touched and only the message
    // shows.
    switch (battery.GetStartKind()) {
        case Battery::StartKind::Normal: {
            engine.StartEngine(1);
            // The end is a fixed moment counted from phase 1, so the waits in between are part of
            // the run. With a start duration of 1.0 s and a run of 1.8 s, phase 2 comes at 1.0 s
            // and phase 3 at about 1.8 s.
            starterStops = engine::Time::timeAsDouble() + StarterRunLength(Battery::StartKind::Normal);
            if (TruckSounds* sound = vehicleSound.get()) sound->PlayStartEngineSound(0);
            if (TruckVisuals* visuals = vehicleVisuals.get()) visuals->engineMovementOnStart = 1.0f;
            co_await engine::WaitForSeconds(0.5f);
            if (TruckVisuals* visuals = vehicleVisuals.get()) visuals->engineMovementOnStart = 0.0f;
            const EngineSoundSpecs* sounds = engine.specs ? engine.specs->engineSoundSpecs.get() : nullptr;
            const float startDuration = sounds ? sounds->startStopSound.startDuration : 1.0f;
            // Half a second has already passed with the shake. The lower bound of zero covers
            // durations under 0.5 s, for which phase 2 follows at once.
            co_await engine::WaitForSeconds(std::max(0.0f, startDuration - 0.5f));
            engine.StartEngine(2);
            while (engine::Time::timeAsDouble() < starterStops) co_await engine::NextFrame();
            // An empty tank only adds the message here; phase 3 is called either way.
            if (chasis.fuelLeft <= 0.0f) messages.ShowLiveMessage("fuel_out", 3, LiveMessageIcon::Fuel, 1.0f);
            engine.StartEngine(3);
            break;
        }
        case Battery::StartKind::Weak:
            engine.StartEngine(1);
            // The weak start has its own run length, and the drained message waits until the
            // starter has stopped.
            starterStops = engine::Time::timeAsDouble() + StarterRunLength(Battery::StartKind::Weak);
            if (TruckSounds* sound = vehicleSound.get()) sound->PlayStartEngineSound(1);
            while (engine::Time::timeAsDouble() < starterStops) co_await engine::NextFrame();
            messages.ShowLiveMessage("battery_drained", 3, LiveMessageIcon::Battery, 1.0f);
            engine.StartEngine(3);
            break;
        case Battery::StartKind::None:
            messages.ShowLiveMessage("battery_drained", 3, LiveMessageIcon::Battery, 1.0f);
            break;
    }
    TruckHud::onRefresh.Invoke(*this, TruckHud::Control::EngineSwitch);
}

void Vehicle::ActivatePhysics(bool value) {
    if (engine::Rigidbody* body = rb.get()) {
        // The two settings change together: a sleeping truck is kinematic and without gravity, a
        // woken one is moved by forces again.
        body->SetIsKinematic(!value);
        body->SetUseGravity(value);
    }
}

void Vehicle::ActivatePhysicAndWheels(bool value) {
    ActivatePhysics(value);
    // The wheels' suspension distances are switched with the body, so they aren't worked out while
    // it sleeps.
    chasis.useSuspensionDistanceCalulations = value;
}

void Vehicle::OneShotActivatePhysics() {
    StartCoroutine(OneShotActivatePhysicsSteps());
}

engine::Routine Vehicle::OneShotActivatePhysicsSteps() {
    // The flag is up across a single wait for the physics step and then falls by itself; nobody
    // has to clear it.
    oneShotActivatePhysics = true;
    co_await engine::WaitForFixedUpdate();
    oneShotActivatePhysics = false;
}

void Vehicle::OneshotMoveAxlesUp() {
    StartCoroutine(OneshotMoveAxlesUpSteps());
}

engine::Routine Vehicle::OneshotMoveAxlesUpSteps() {
    engine::Transform* container = axlesGO.get();
    if (!container) co_return;
    // Only the height changes, to a fixed local 0.1; x and z stay at their initial values. One
    // physics step later the container is back at its initial position, if it still exists.
    container->SetLocalPosition(engine::Vector3(axlesInitPos.x, 0.1f, axlesInitPos.z));
    co_await engine::WaitForFixedUpdate();
    if (container = axlesGO.get(); container) container->SetLocalPosition(axlesInitPos);
}

void Vehicle::Teleport(const engine::Vector3& position, const engine::Vector3& eulerAngles) {
    Teleport(position, engine::Quaternion::Euler(eulerAngles));
}

void Vehicle::Teleport(const engine::Vector3& position, const engine::Quaternion& rotation) {
    engine::Log::Info("[Vehicle-Teleport] Se va a llamar a rb.TeleportAfterFixedUpdate.");
    // The callback runs later, when the truck may already be destroyed, so it holds a checked
    // reference instead of a bare pointer.
    engine::Ref<Vehicle> self = this;
    ExtensionMethods::TeleportAfterFixedUpdate(rb.get(), position, rotation, [self] {
        if (!self) return;
        // The last position moves along with the truck, so the jump doesn't remain as a distance
        // between the two. Listeners are told after that.
        self->lastPosition = self->transform()->position();
        onTeleported.Invoke(self->transform());
        engine::Log::Info("[Vehicle-Teleport] Se disparo el evento onTeleported.");
    });
    engine::Log::Info("[Vehicle-Teleport] Se llamo a rb.TeleportAfterFixedUpdate.");
}

void Vehicle::LoadVehicle(bool loaded, int kg) {
    weight.load = kg;
    weight.loadStatus = loaded ? LoadStatus::Loaded : LoadStatus::Empty;
    if (engine::Rigidbody* body = rb.get()) {
        // The mass is built from the empty mass, not from the current one, so repeated calls don't
        // pile up: 8000 empty with 12,000 of cargo is 20,000 however often it is set.
        body->SetMass(loaded ? weight.mainRbEmptyMass + static_cast<float>(kg) : weight.mainRbEmptyMass);
    }
    // The total and the centre of mass are renewed after the body has its new mass, and before the
    // early returns below, so they hold for an empty truck too.
    ComputeTotalMass();
    chasis.SetCoM();
    if (!loaded) {
        if (engine::GameObject* cargo = weight.loadPrefab.get()) engine::AssetLoader::ReleaseInstance(cargo);
        weight.loadPrefab = nullptr;
        return;
    }
    const PlayerManager* players = PlayerManager::Instance();
    const CurrentJobSaveData* job =
        players && players->profile ? players->profile->currentJob.get() : nullptr;
    // Without a current job there is no cargo model to choose, but the load's mass is already in
    // force.
    if (!specs || !job) return;
    engine::Transform* parent = weight.loadParent ? weight.loadParent->transform() : transform();
    for (const TruckLoads& entry : specs->loadsCompatible) {
        if (!entry.specs || entry.specs->item != job->item) continue;
        const std::string text = entry.assetModel.ToString();
        // Both texts are taken to mean that the entry has no model, and the search goes on.
        if (text == "[]null" || text == "[]") continue;
        engine::GameObject* cargo = entry.assetModel.Instantiate();
        if (!cargo) continue;
        cargo->SetName("Load");
        // The cargo is first placed exactly on its parent in the world and then attached, so it
        // follows the truck from there.
        cargo->transform()->SetPositionAndRotation(parent->position(), parent->rotation());
        cargo->transform()->SetParent(parent, true);
        weight.loadPrefab = cargo;
    }
}

void Vehicle::HydraulicAxleLift() {
    // Stopping the running routine by its name keeps two of them from moving the same axle. The
    // new one picks up from the axle's present position and status.
    StopCoroutine("HydraulicAxle");
    StartCoroutine(HydraulicAxle(), "HydraulicAxle");
}

engine::Routine Vehicle::HydraulicAxle() {
    isLiftAxleRunning = true;
    for (size_t i = 0; i < chasis.axles.size(); ++i) {
        Axle& axle = chasis.axles[i];
        engine::GameObject* go = axle.go.get();
        if (!axle.hasHydraulicLift || axle.hydraulicStatus == HydraulicStatus::NotHydraulic || !go) continue;
        // An axle still on its way up counts as raised, so a second press in mid-travel sends it
        // back down. In the same way, one moving down is raised again.
        const bool lowering =
            axle.hydraulicStatus == HydraulicStatus::Up || axle.hydraulicStatus == HydraulicStatus::MovingUp;
        if (TruckSounds* sound = vehicleSound.get()) sound->StartAxleLiftSound(static_cast<int>(i));
        brake.tank1TrailerBrakeConsume = kLiftAirTank1;
        brake.tank2TrailerBrakeConsume = kLiftAirTank2;
        engine::Transform* t = go->transform();
        if (lowering) {
            while (t->localPosition().y > axle.hydraulicNormalPos) {
                axle.hydraulicStatus = HydraulicStatus::MovingDown;
                t->SetLocalPosition(t->localPosition() + t->localRotation() * engine::Vector3::down() *
                                                             (kLiftSpeed * engine::Time::fixedDeltaTime()));
                co_await engine::WaitForFixedUpdate();
            }
            engine::Vector3 p = t->localPosition();
            // The last step can pass the target by up to one step's travel, so the height is set
            // exactly to the normal position.
            p.y = axle.hydraulicNormalPos;
            t->SetLocalPosition(p);
            axle.hydraulicStatus = HydraulicStatus::Down;
        } else {
            while (t->localPosition().y < axle.hydraulicLiftedPos) {
                axle.hydraulicStatus = HydraulicStatus::MovingUp;
                t->SetLocalPosition(t->localPosition() + t->localRotation() * engine::Vector3::up() *
                                                             (kLiftSpeed * engine::Time::fixedDeltaTime()));
                co_await engine::WaitForFixedUpdate();
            }
            axle.hydraulicStatus = HydraulicStatus::Up;
        }
        // The body's centre of mass is reset first and given one physics step; only then does the
        // chassis set its own for the new axle position.
        if (engine::Rigidbody* body = rb.get()) body->ResetCenterOfMass();
        co_await engine::WaitForFixedUpdate();
        chasis.SetCoM();
        brake.tank1TrailerBrakeConsume = 0.0f;
        brake.tank2TrailerBrakeConsume = 0.0f;
        // The brake balance follows the axle: one value for a lowered lift axle, the ordinary one
        // for a raised axle.
        brake.currentBalance = lowering ? brake.balanceBalancinAbajo : brake.balance;
        isLiftAxleRunning = false;
    }
}

engine::Routine Vehicle::SetAxleHeight(Axle& axle, float height, std::function<void()> onFinish) {
    // The exact comparison ends because MoveTowards stops on the target and doesn't pass it. The
    // speed is one unit per second, so going from 0.9 to 1.0 takes a tenth of a second. The axle
    // is held by reference and must stay in place until the routine ends.
    while (axle.axleHeight != height) {
        axle.axleHeight = engine::Mathf::MoveTowards(axle.axleHeight, height, engine::Time::deltaTime());
        co_await engine::WaitForEndOfFrame();
    }
    // An axle already at the wanted height skips the loop, and the callback runs without any wait.
    if (onFinish) onFinish();
}

void Vehicle::PutEngine(const EngineSpecs* engineSpecs, const engine::Vector3& point) {
    // The old engine's sounds must be unloaded before the specs change, while the pointer to them
    // is still at hand.
    if (engine.specs) engine.specs->UnloadSounds();
    engine.ChangeSpecs(engineSpecs);
    if (engineSpecs) engineSpecs->LoadSounds();
    // The looks swap the engine model and register its deformable pieces after the next step.
    if (TruckVisuals* visuals = vehicleVisuals.get()) visuals->SetEngineModel(engineSpecs, point);
    // Comes last, once the new specs are fitted and their sounds have been requested.
    if (TruckSounds* sound = vehicleSound.get()) sound->UpdateEngineSounds();
}

void Vehicle::SetDeformableMeshesForEngine(bool delayed) {
    if (delayed) {
        // The delayed way comes back here with false after one physics step and then sets up the
        // engine's wearing parts; the direct way only registers the pieces.
        StartCoroutine(RegisterEngineBayAfterStep());
        return;
    }
    for (DeformableMesh* piece : GetComponentsInChildren<DeformableMesh>(true)) {
        if (!piece->IsEngineBayPiece()) continue;
        // Each engine bay piece goes into two lists: through the truck's it is dented by crashes,
        // through the engine's it belongs to the engine's own parts.
        deformableMeshes.push_back(piece);
        engine.deformableParts.push_back(piece);
    }
}

engine::Routine Vehicle::RegisterEngineBayAfterStep() {
    co_await engine::WaitForFixedUpdate();
    SetDeformableMeshesForEngine(false);
    // Needs the pieces registered just above, so the order of the two calls matters.
    engine.SetupWearingParts();
}

void Vehicle::SwitchCamera(int position) {
    CameraManager* cameras = cameraManager.get();
    // The shortcuts work only from inside the cab: from the outside camera or in first person they
    // do nothing.
    if (!cameras || cameras->currentPosition == CameraManager::kOutside || cameras->IsFirstPerson()) return;
    // The same shortcut works as a toggle: asking for position 2 goes there, and asking again
    // while at 2 returns to the cockpit view and recentres it.
    if (cameras->currentPosition != position) {
        cameras->SetCam(position);
    } else {
        cameras->SetCam(CameraManager::kCockpit);
        cameras->RecenterCamera();
    }
}

void Vehicle::ButtonOC() {
    TruckHud::onTripComputerNextScreen.Invoke(*this);
}

engine::Transform* Vehicle::GetCameraTarget() const {
    // Looked up by name at each call, so the truck model needs a child with exactly this name.
    return transform()->Find("CamTarget");
}

void Vehicle::SetProjectorState(bool on) {
    if (engine::Projector* projector = projectorShadow.get()) projector->SetEnabled(on);
}

}  // namespace game
