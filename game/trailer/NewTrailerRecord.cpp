#include "game/trailer/NewTrailerRecord.h"

#include <string>

#include "game/core/SecureHelper.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/truck/NewTruckRecord.h"

namespace game {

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
        axle->specsId = NewTruckRecord::NameOf(stock.axleSpecs.get());
        axle->tyreL = NewTruckRecord::NewTyre(stock.tyreL.get());
        axle->tyreR = NewTruckRecord::NewTyre(stock.tyreR.get());
        axle->rimL = NewTruckRecord::NewRim(stock.rimL.get());
        axle->rimR = NewTruckRecord::NewRim(stock.rimR.get());
        axle->axleHeight = 0.5f;
        trailer->axlesData.push_back(axle);
    }
    return trailer;
}

}  // namespace game
