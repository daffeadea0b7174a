/*
 * Turns a save record into a placed vehicle. Load finds the model's specs, instantiates the model,
 * resolves each part id to its specs with a stock fallback, then runs the caller's hook,
 * Vehicle::Init and Teleport in that order. FittedEngine, FittedAxles and EngineMount expose the
 * same choices without building anything, so a caller that only shows a truck agrees with the one
 * that is driven.
 */
#include "game/truck/TruckLoader.h"

#include "game/data/ResourcesManager.h"
#include "game/data/TruckSpecs.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

// The fallback is used in three cases: no saved part (null id), an empty id, and an id the lookup
// does not know. The fallback may itself be null, so the result can be null too.
template <class Specs>
Specs* Resolve(const std::string* id, Specs* (*lookup)(std::string_view), Specs* fallback) {
    if (!id || id->empty()) return fallback;
    Specs* found = lookup(*id);
    return found ? found : fallback;
}

// Where the model of this engine sits in this truck.
engine::Vector3 EngineSpawnPoint(const TruckSpecs& truck, const EngineSpecs* engineSpecs) {
    // Engines are matched by specs pointer, not by name, and the first match wins. An engine the
    // truck does not list gets the truck's general mount.
    for (const CompatibleEngines& compatible : truck.compatibleEngines) {
        if (compatible.specs.get() == engineSpecs) return compatible.spawnPoint;
    }
    return truck.engineSpawnPoint;
}

}  // namespace

EngineSpecs* TruckLoader::FittedEngine(const TruckSaveData& data, const TruckSpecs& specs) {
    const EngineSaveData* engineData = data.engineData.get();
    return Resolve(engineData ? &engineData->specsId : nullptr, &ResourcesManager::GetEngine,
                   specs.stockEngine.get());
}

std::vector<FullAxle> TruckLoader::FittedAxles(const TruckSaveData& data, const TruckSpecs& specs) {
    // The record's parts with the stock axle's height curve.
    const std::vector<std::shared_ptr<AxleSaveData>>& saved = data.axles();
    std::vector<FullAxle> fitted;
    // One entry is pushed per saved axle, even for a null record, so that index i means the same
    // axle in both lists passed to Init.
    for (size_t i = 0; i < saved.size(); ++i) {
        FullAxle axle;
        if (const AxleSaveData* record = saved[i].get()) {
            // Axle parts have no stock fallback, unlike those that go through Resolve: the
            // lookup's result is stored as it is.
            axle.axleSpecs = ResourcesManager::GetAxle(record->specsId);
            if (record->tyreR) axle.tyreR = ResourcesManager::GetTyre(record->tyreR->specsId);
            if (record->tyreL) axle.tyreL = ResourcesManager::GetTyre(record->tyreL->specsId);
            if (record->rimR) axle.rimR = ResourcesManager::GetRim(record->rimR->specsId);
            if (record->rimL) axle.rimL = ResourcesManager::GetRim(record->rimL->specsId);
        }
        // The curve comes from the model by position. A record with four axles on a model with
        // three stock ones leaves the fourth with a default curve.
        if (i < specs.stockAxles.size()) axle.axleHeightCurve = specs.stockAxles[i].axleHeightCurve;
        fitted.push_back(std::move(axle));
    }
    return fitted;
}

engine::Vector3 TruckLoader::EngineMount(const TruckSpecs& specs, const EngineSpecs* engineSpecs) {
    return EngineSpawnPoint(specs, engineSpecs);
}

Vehicle* TruckLoader::Load(const std::shared_ptr<TruckSaveData>& truckData, const engine::Vector3& position,
                           const engine::Quaternion& rotation, const BeforeInit& beforeInit) {
    // A null record and an unknown model end in the same error path, hence the second null check
    // in the message.
    TruckSpecs* specs = truckData ? truckData->GetSpecs() : nullptr;
    if (!specs) {
        engine::Log::Errorf("[TruckLoader] No truck model named \"{}\"; nothing to drive.",
                            truckData ? truckData->truckSpecsId : std::string());
        return nullptr;
    }
    engine::GameObject* go = specs->InstantiateForGame();
    Vehicle* vehicle = go ? go->GetComponent<Vehicle>() : nullptr;
    if (!vehicle) {
        engine::Log::Errorf("[TruckLoader] The model of \"{}\" is not a drivable truck.", specs->name());
        // The model already exists at this point; without this, a failed load would leave it in
        // the scene.
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    const TruckSaveData& data = *truckData;
    const EngineSaveData* engineData = data.engineData.get();
    // The engine is settled first because the stock fluids come from it. A record with a swapped
    // engine and no lubricant id gets that engine's stock lubricant, not the one of the truck's
    // stock engine.
    EngineSpecs* engineSpecs = FittedEngine(data, *specs);
    LubricantSpecs* lubricant =
        Resolve(engineData ? &engineData->lubricantId : nullptr, &ResourcesManager::GetLubricant,
                engineSpecs ? engineSpecs->stockEngineLubricant.get() : nullptr);
    RefrigerantSpecs* refrigerant =
        Resolve(engineData ? &engineData->refrigerantId : nullptr, &ResourcesManager::GetRefrigerant,
                engineSpecs ? engineSpecs->stockRefrigerant.get() : nullptr);
    BattSpecs* battery = Resolve(data.batteryData ? &data.batteryData->specsId : nullptr,
                                 &ResourcesManager::GetBattery, specs->stockBattery.get());
    GearBoxSpecs* gearbox = Resolve(data.gearboxData ? &data.gearboxData->specsId : nullptr,
                                    &ResourcesManager::GetGearbox, specs->stockGearbox.get());
    DifferentialSpecs* differential =
        Resolve(data.differentialData ? &data.differentialData->specsId : nullptr,
                &ResourcesManager::GetDifferential, specs->stockDifferential.get());
    const std::vector<std::shared_ptr<AxleSaveData>>& saved = data.axles();
    const std::vector<FullAxle> fitted = FittedAxles(data, *specs);

    // Set before the hook and Init so that both can reach the record through the vehicle.
    vehicle->saveData = truckData;
    // The part specs are already resolved here, so a hook that changes part ids in the record does
    // not change the specs passed to Init.
    if (beforeInit) beforeInit(*go, *vehicle);
    vehicle->Init(engineSpecs, lubricant, refrigerant, saved, fitted, battery, gearbox, differential,
                  EngineSpawnPoint(*specs, engineSpecs), specs);
    // Placement comes last; neither the hook nor Init can count on the final position.
    vehicle->Teleport(position, rotation);
    return vehicle;
}

}  // namespace game
