#include "game/trailer/NewTrailerRecord.h"

#include <string>

#include "game/core/SecureHelper.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"

namespace game {

namespace {

std::string NameOf(const GameDataAsset* asset) {
    return asset ? asset->name() : std::string();
}

std::shared_ptr<TyreSaveData> NewTyre(const TyreSpecs* specs) {
    auto tyre = std::make_shared<TyreSaveData>();
    tyre->specsId = NameOf(specs);
    tyre->hasMigredFromPressureToVolume = true;
    tyre->airPressure = 110.0f;
    tyre->airVolume = 20.0f;
    return tyre;
}

std::shared_ptr<RimSaveData> NewRim(const RimSpecs* specs) {
    auto rim = std::make_shared<RimSaveData>();
    rim->specsId = NameOf(specs);
    return rim;
}

}  // namespace

std::shared_ptr<TrailerSaveData> NewTrailerRecord::FromFactory(const TrailerSpecs& specs) {
    static int serial = 0;
    auto trailer = std::make_shared<TrailerSaveData>();
    trailer->trailerSpecsId = specs.name();
    trailer->uniqueId = SecureHelper::Hash(std::to_string(++serial) + specs.name());
    trailer->isOwned = true;
    trailer->isNew = true;
    trailer->yearModel = specs.MaxYearModel;
    trailer->shopPrice = specs.defaultPrice;
    trailer->shouldSpawnFromHome = true;
    trailer->legsPosition = -1000.0f;
    trailer->bodyData = std::make_shared<BodySaveData>();
    trailer->lightsData = std::make_shared<TrailerLightsSaveData>();
    for (const FullAxle& stock : specs.stockAxles) {
        auto axle = std::make_shared<AxleSaveData>();
        axle->specsId = NameOf(stock.axleSpecs.get());
        axle->tyreL = NewTyre(stock.tyreL.get());
        axle->tyreR = NewTyre(stock.tyreR.get());
        axle->rimL = NewRim(stock.rimL.get());
        axle->rimR = NewRim(stock.rimR.get());
        axle->axleHeight = 0.5f;
        trailer->axlesData.push_back(axle);
    }
    return trailer;
}

}  // namespace game
