/*
 * Turns a save record into a placed and initialised trailer. Load resolves the specs, instantiates
 * the model, merges the record's parts over the stock axles through FittedAxles, then sets record,
 * pose, callback and Init in that order. Both failure paths log an error and return null, and a
 * model without a Trailer component is destroyed before that.
 */
#include "game/trailer/TrailerLoader.h"

#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerTemplates.h"

namespace game {

std::vector<FullAxle> TrailerLoader::FittedAxles(const TrailerSaveData& data, const TrailerSpecs& specs) {
    std::vector<FullAxle> fitted;
    for (size_t i = 0; i < specs.stockAxles.size(); ++i) {
        FullAxle axle = specs.stockAxles[i];
        // The stock list sets the number of axles. With three stock axles and two records the
        // third stays stock, and records past the stock count are ignored. A null record or an
        // unknown part id also leaves the stock part in place.
        if (i < data.axlesData.size()) {
            if (const AxleSaveData* record = data.axlesData[i].get()) {
                if (AxleSpecs* found = ResourcesManager::GetAxle(record->specsId)) axle.axleSpecs = found;
                if (record->tyreR)
                    if (TyreSpecs* found = ResourcesManager::GetTyre(record->tyreR->specsId)) axle.tyreR = found;
                if (record->tyreL)
                    if (TyreSpecs* found = ResourcesManager::GetTyre(record->tyreL->specsId)) axle.tyreL = found;
                if (record->rimR)
                    if (RimSpecs* found = ResourcesManager::GetRim(record->rimR->specsId)) axle.rimR = found;
                if (record->rimL)
                    if (RimSpecs* found = ResourcesManager::GetRim(record->rimL->specsId)) axle.rimL = found;
            }
        }
        fitted.push_back(std::move(axle));
    }
    return fitted;
}

Trailer* TrailerLoader::Load(const std::shared_ptr<TrailerSaveData>& trailerData, const engine::Vector3& position,
                             const engine::Quaternion& rotation, const BeforeInit& beforeInit) {
    TrailerSpecs* specs = trailerData ? trailerData->GetSpecs() : nullptr;
    if (!specs) {
        engine::Log::Errorf("[TrailerLoader] No trailer model named \"{}\"; no trailer in this drive.",
                            trailerData ? trailerData->trailerSpecsId : std::string());
        return nullptr;
    }
    engine::GameObject* go = specs->InstantiateForGame();
    Trailer* trailer = go ? go->GetComponent<Trailer>() : nullptr;
    if (!trailer) {
        engine::Log::Errorf("[TrailerLoader] The model of \"{}\" is not a trailer.", specs->name());
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    // A record that lost its axles drives on the model's stock ones.
    if (trailerData->axlesData.empty()) {
        engine::Log::Warningf(
            "[TrailerLoader] \"{}\" has no axles in its record; the stock axles are fitted.", specs->name());
    }
    const std::vector<FullAxle> fitted = FittedAxles(*trailerData, *specs);
    trailer->saveData = trailerData;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    // The callback sees a trailer that already has its record and pose, but whose axles Init has
    // not yet set up.
    if (beforeInit) beforeInit(*go, *trailer);
    trailer->Init(trailerData->axlesData, fitted, specs);
    // Process measures direction as position minus lastPosition, so starting at the spawn point
    // keeps the first step from reading as a jump.
    trailer->lastPosition = position;
    return trailer;
}

}  // namespace game
