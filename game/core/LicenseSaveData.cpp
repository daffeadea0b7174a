/*
 * Looks the specs up by `LicenseName` afresh on each call.
 */
#include "game/core/LicenseSaveData.h"

#include "game/core/ResourcesManager.h"

namespace game {

LicenseSpecs* LicenseSaveData::GetSpecs() const {
    return ResourcesManager::GetLicenseSpec(LicenseName);
}

}  // namespace game
