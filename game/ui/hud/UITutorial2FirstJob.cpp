// Lesson 6, the first job: the school's fixed job on its own map, from the GPS's job target to the
// loading zone, the five bonus indicators, the unloading zone and the end-of-job screen's pay.

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/control/CameraManager.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/LessonFlags.h"
#include "game/data/PlayerProfile.h"
#include "game/jobs/InteractableZone.h"
#include "game/jobs/InteractableZoneParkCarga.h"
#include "game/jobs/InteractableZoneParkDescarga.h"
#include "game/jobs/TutorialManager.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/UITutorial2.h"
#include "game/world/GPS.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kNearZone = 60.0f;            // m from a zone at which the lesson says how to park
constexpr float kStoppedKmh = 0.01f;          // km/h at or under which the truck counts as stopped
constexpr float kPlateLift = 0.05f;           // m the kingpin is set above the fifth wheel to couple
constexpr float kTrailerSetUpSeconds = 5.0f;  // s the hitch waits at most for the trailer's set-up
constexpr float kClearOfKingpin = 2.5f;       // m ahead of the kingpin the truck is first set down

LevelManager* Level() {
    return LevelManager::Existing();
}

float DistanceToTruck(const engine::Component* zone) {
    const Vehicle* truck = LessonTruck();
    if (!zone || !truck) return 0.0f;
    return engine::Vector3::Distance(zone->transform()->position(), truck->transform()->position());
}

bool StoppedFullyParkedIn(const InteractableZonePark* zone) {
    const Vehicle* truck = LessonTruck();
    return !truck || !zone || (truck->kmhRigidbody <= kStoppedKmh && zone->parkingPercent == 100);
}

bool EngineRuns() {
    const Vehicle* truck = LessonTruck();
    return truck && truck->engine.isOn;
}

// Every service zone of the map shown or hidden: the first job is about the job's two zones.
void ShowServiceZones(bool shown) {
    LevelManager* level = Level();
    engine::Transform* map = level ? level->mapContainer.get() : nullptr;
    if (!map) return;
    for (InteractableZone* zone : map->GetComponentsInChildren<InteractableZone>(true))
        zone->gameObject()->SetActive(shown);
}

template <typename Zone>
Zone* JobZone(const engine::Ref<engine::GameObject>& placed) {
    engine::GameObject* go = placed.get();
    if (!go) return nullptr;
    go->SetActive(true);
    return go->GetComponent<Zone>();
}

// The school's rig is hitched before the first job, behind the black cover: the tractor carries
// nothing itself, and coupling is the trailer lesson's, not this one's. The trailer is turned
// where it stands to face the yard's way out, the tractor set ahead of it with its fifth wheel
// under the kingpin, and the two coupled there.
engine::Routine HitchTheLessonTrailer() {
    LevelManager* level = Level();
    Vehicle* truck = LessonTruck();
    Trailer* trailer = level ? level->currentTrailer.get() : nullptr;
    if (!truck || !trailer || truck->chasis.trailer.get() == trailer) co_return;
    engine::GameObject* plate = truck->chasis.platoEnganche.get();
    engine::GameObject* kingpin = trailer->pernoCollider.get();
    if (!plate || !kingpin) co_return;
    // The trailer's own set-up runs a few steps after the level is ready.
    for (float waited = 0; !trailer->delayedInitFinished && waited < kTrailerSetUpSeconds; waited += 0.1f)
        co_await engine::WaitForSeconds(0.1f);
    engine::Log::Info("[UITutorial2] The school hitches the lesson's trailer for the first job.");
    const engine::Quaternion outward =
        trailer->transform()->rotation() * engine::Quaternion::Euler({0, 180, 0});
    trailer->Teleport(trailer->transform()->position() + engine::Vector3(0, 0.2f, 0), outward);
    co_await engine::WaitForSeconds(0.5f);
    const engine::Vector3 forward = truck->transform()->forward();
    const float plateBehind =
        engine::Vector3::Dot(truck->transform()->position() - plate->transform()->position(), forward);
    const engine::Vector3 ahead = trailer->transform()->forward();
    // Set down clear of the kingpin, so that the fifth wheel does not take it in mid-air.
    truck->Teleport(kingpin->transform()->position() + ahead * (plateBehind + kClearOfKingpin) +
                        engine::Vector3(0, 0.3f, 0),
                    trailer->transform()->rotation());
    co_await engine::WaitForSeconds(1.0f);
    // The truck has settled on its wheels; the trailer's kingpin is set onto the plate.
    const engine::Vector3 by = plate->transform()->position() + truck->transform()->up() * kPlateLift -
                               kingpin->transform()->position();
    trailer->transform()->SetPosition(trailer->transform()->position() + by);
    co_await engine::WaitForSeconds(0.1f);
    if (truck->chasis.trailer.get() != trailer) trailer->HookTrailer(*truck);
}

}  // namespace

engine::Routine UITutorial2::TutorialPrimerTrabajo() {
    engine::Log::Info("Start Tutorial Primer trabajo");
    ShowServiceZones(true);
    if (TutorialManager* school = TutorialManager::Existing()) school->LoadJobData();
    if (VehicleTelemetry* telemetry = VehicleTelemetry::Existing()) telemetry->EnablePanelBonus();
    ResetTutorials();
    LevelManager* level = Level();
    InteractableZoneParkCarga* loading =
        level ? JobZone<InteractableZoneParkCarga>(level->loadZone) : nullptr;
    InteractableZoneParkDescarga* unloading =
        level ? JobZone<InteractableZoneParkDescarga>(level->unloadZone) : nullptr;
    ShowServiceZones(false);
    // The GPS's view is one of the cab's: the lesson starts in the driver's seat.
    if (CameraManager* cameras = CameraManager::Existing()) cameras->SetCam(CameraManager::kCockpit);
    co_await HitchTheLessonTrailer();
    co_await Opening(nullptr, nullptr, "tut_6_description", "Lesson 6: Your First Job.", 2.0f);
    ShowTruckHud(true);
    co_await engine::WaitForSeconds(2.0f);

    co_await TurnEngineOnStep("tut_6_turn_engine_on", "Turn the engine on.");

    co_await Message("tut_6_get_cargo", "First you must get the cargo.", 5.0f, 1.0f);

    // The GPS's view, its job target, and back to the cab.
    co_await GpsViewStep("tut_6_touch_gps", "Press GPS screen.", 2.0f);

    // Away from the job target first, so that only the press sets it.
    if (GPS* navigator = gps.get()) navigator->gpsMode = GPSMode::ToHome;
    co_await GpsTargetStep("tut_6_press_job", "Touch the Job button on the navigator.", btnToJob.get(),
                           arrowGPSToJob.get(),
                           GPSMode::ToJob);
    DesactivateButton(btnToJob.get());
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_6_gps_looking", "GPS is now looking for the path to the cargo.");
    co_await engine::WaitForSeconds(4.0f);
    co_await GpsBackStep("tut_6_touch_gps_again", "Press GPS screen again to go back to normal view.", true);
    co_await engine::WaitForSeconds(1.0f);

    // Out to the street, where the GPS finds its signal, and along its route to the cargo.
    ShowHelp("tut_6_drive_to_street", "Drive to the street to get GPS signal.");
    DrivingControls(true);
    co_await engine::WaitUntil([this] { return !gps || gps->statusText != "Searching"; });
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    // Both zones: near it, park in it, stop; the engine off hands over to the zone.
    const struct {
        InteractableZonePark* zone;
        const char* nearId;
        const char* nearEnglish;
        const char* engineOffId;
        const char* engineOffEnglish;
        engine::Event<>* stopped;
    } ends[] = {
        {loading, "tut_6_follow_gps", "Follow GPS indications to get to the loading place.",
         "tut_6_turn_engine_off", "Turn engine off to start the loading.", &onTutorial6StoppedForLoad},
        {unloading, "tut_6_drive_to_destination", "Drive to your destination following the GPS directions.",
         "tut_6_turn_engine_off_unload", "Turn engine off to start the unloading.",
         &onTutorial6LoadDelivered},
    };
    for (const auto& end : ends) {
        const bool atTheCargo = end.zone == loading;
        if (!atTheCargo) DrivingControls(true);
        ShowHelp(end.nearId, end.nearEnglish);
        co_await engine::WaitUntil([zone = end.zone] { return !zone || DistanceToTruck(zone) <= kNearZone; });
        HideHelp();
        co_await engine::WaitForSeconds(1.0f);

        ShowHelp("tut_6_park_green_and_stop", "Park in green zone and full stop the truck.");
        co_await engine::WaitUntil([zone = end.zone] { return StoppedFullyParkedIn(zone); });
        HideHelp();
        for (engine::Component* control : {btnThrottle.get(), btnAutoGearboxR.get(), btnAutoGearboxD.get()})
            DesactivateButton(control);
        co_await engine::WaitForSeconds(1.0f);

        ShowHelp(end.engineOffId, end.engineOffEnglish);
        co_await engine::WaitForSeconds(1.0f);
        co_await engine::WaitUntil([] { return !EngineRuns(); });
        end.stopped->Invoke();
        HideHelp();
        for (engine::Component* control : {static_cast<engine::Component*>(btnTruckSystems.get()),
                                           static_cast<engine::Component*>(btnEngineOn.get()),
                                           static_cast<engine::Component*>(btnEngineOff.get())})
            DesactivateButton(control);
        if (!atTheCargo) break;

        // The load behind the cover hides the HUD and shows it again at its end.
        co_await engine::NextFrame();
        co_await engine::WaitUntil([this] {
            return !hud || (!hud->isHandleLoad && hud->truckModeUI && hud->truckModeUI->activeSelf());
        });
        co_await engine::WaitForSeconds(4.0f);

        // The five bonus indicators, one at a time.
        co_await Message("tut_6_indicators", "Before continue, let's see what are this indicators.", 5.0f,
                         1.0f);
        const struct {
            engine::Image* indicator;
            const char* id;
            const char* english;
        } bonuses[] = {
            {bonusTime.get(), "tut_6_bonus_delivering_time", "BONUS for delivering cargo in time."},
            {bonusCrash.get(), "tut_6_bonus_no_crash",
             "BONUS for driving without crashes to other vehicles."},
            {bonusRespect.get(), "tut_6_respect_regulations", "BONUS for respect traffic regulations."},
            {bonusLoadPerfect.get(), "tut_6_parking_load_perfect", "BONUS for perfect parking on load zone."},
            {bonusUnloadPerfect.get(), "tut_6_parking_unload_perfect",
             "BONUS for perfect parking on unload zone."},
        };
        for (const auto& bonus : bonuses) {
            ShowHelp(bonus.id, bonus.english);
            if (bonus.indicator) {
                ShowArrow(AnimationType::None);
                // The strip stands at the screen's left edge: the arrow points down at the
                // indicator's middle from above (the time bar's pivot is its end).
                const auto corners =
                    static_cast<engine::RectTransform*>(bonus.indicator->transform())->GetWorldCorners();
                SetArrowPosition((corners[0] + corners[2]) * 0.5f, 270, 0, 70);
            }
            co_await engine::WaitForSeconds(4.0f);
            HideHelp();
            co_await engine::WaitForSeconds(1.0f);
        }
        HideArrow();
    }
    co_await engine::WaitForSeconds(5.0f);

    // On top of the job's pay: the school's own reward, once.
    PlayerManager* player = PlayerManager::Existing();
    PlayerProfile* profile = player ? player->profile.get() : nullptr;
    if (bool* passed = profile ? LessonFlag(*profile, 6) : nullptr; passed && !*passed)
        player->AddMoney(kLesson6Money, true);
    // The unload and the end-of-job screen hide the HUD; its accept shows it again.
    co_await engine::NextFrame();
    co_await engine::WaitUntil([this] {
        return !hud || (!hud->isHandleLoad && hud->truckModeUI && hud->truckModeUI->activeSelf());
    });
    co_await engine::WaitForSeconds(3.0f);

    ShowHelp("tut_6_finish", "Congratulations! You have passed Lesson 6!");
    co_await engine::WaitForSeconds(5.0f);
    HideHelp();
    if (hud && hud->firstPersonModeUI) hud->firstPersonModeUI->SetActive(false);
    ShowTruckHud(false);
    co_await engine::WaitForSeconds(2.0f);
    Complete(6);
}

}  // namespace game
