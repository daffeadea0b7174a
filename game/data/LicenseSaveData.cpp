/*
 * Looks up the licence's specs by its saved asset name.
 */
#include "game/data/LicenseSaveData.h"

#include "game/data/ResourcesManager.h"

namespace game {

LicenseSpecs* LicenseSaveData::GetSpecs() const {
    return ResourcesManager::GetLicenseSpec(LicenseName);
}

}  // namespace game
