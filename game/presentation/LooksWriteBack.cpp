/*
 * Hooks two handlers into LevelManager's write-back events, one for the truck and one for the
 * trailer. Each looks up the live components on its rig's game object and copies their state into
 * the save record it is handed, passing over a component that is absent.
 */
#include "game/presentation/LooksWriteBack.h"

#include <memory>

#include "game/presentation/LampChannels.h"
#include "game/presentation/TrailerLights.h"
#include "game/presentation/TrailerVisuals.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// A set truckHandle also serves as the "already registered" flag.
engine::EventHandle truckHandle, trailerHandle;

// The colour mods in use into the record. A lamp whose mod was taken away writes nothing, so the
// record keeps the last colour the player chose.
template <typename Record>
void WriteModdedColors(const std::vector<LightMaterials>& materials, std::shared_ptr<Record>& record) {
    for (const LightMaterials& m : materials) {
        if (!m.hasColorMod) continue;
        // Created on the first modded lamp, so a rig without colour mods keeps its null record.
        if (!record) record = std::make_shared<Record>();
        LampChannels::SavedColor saved = LampChannels::SavedColorOf(*record, m.lightType);
        // A null hasModded means the record offers no slot for this lamp type.
        if (!saved.hasModded) continue;
        *saved.hasModded = true;
        *saved.modded = m.moddedColor;
    }
}

void WriteTruck(const Vehicle& truck, TruckSaveData& record) {
    const engine::GameObject* root = truck.gameObject();
    if (const auto* lights = root->GetComponent<VehicleLights>())
        WriteModdedColors(lights->materials, record.lightsData);
    // Skins and sound go only into sub-records that already exist; unlike the lamp record, none is
    // created here.
    if (const auto* visuals = root->GetComponent<VehicleVisuals>(); visuals && record.bodyData)
        visuals->skins.WriteTo(*record.bodyData);
    if (const auto* sound = root->GetComponent<VehicleSound>(); sound && record.engineData)
        record.engineData->isPenteInstalled = sound->isPenteInstalled;
}

void WriteTrailer(const Trailer& trailer, TrailerSaveData& record) {
    const engine::GameObject* root = trailer.gameObject();
    if (const auto* lights = root->GetComponent<TrailerLights>())
        WriteModdedColors(lights->materials, record.lightsData);
    if (const auto* looks = root->GetComponent<TrailerVisuals>()) {
        // The trailer's body record, in contrast to the truck's, is created on demand.
        if (!record.bodyData) record.bodyData = std::make_shared<BodySaveData>();
        record.bodyData->isBodyModded = looks->skins.isBodyModded;
        record.bodyData->bodyPath = looks->skins.bodyPath;
    }
}

}  // namespace

void LooksWriteBack::Register() {
    // A repeated call must not subscribe the handlers twice.
    if (truckHandle) return;
    truckHandle = LevelManager::onWriteBackTruck += WriteTruck;
    trailerHandle = LevelManager::onWriteBackTrailer += WriteTrailer;
}

void LooksWriteBack::Unregister() {
    LevelManager::onWriteBackTruck -= truckHandle;
    LevelManager::onWriteBackTrailer -= trailerHandle;
    // Emptied so that a later Register passes its check and subscribes again.
    truckHandle = {};
    trailerHandle = {};
}

}  // namespace game
