#pragma once

#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

class LicenseSpecs;

// A licence named by its asset name.
struct LicenseSaveData {
    std::string LicenseName;  // asset name of the licence

    HV_FIELDS(LicenseName)

    LicenseSpecs* GetSpecs() const;
};

}  // namespace game
