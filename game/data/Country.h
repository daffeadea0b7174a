#pragma once

#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

// One entry of the tuning asset's country list.
struct Country {
    std::string name;
    int phoneCode = 0;
    int secondPhoneCode = 0;
    bool isUE = false;  // member of the European Union
    bool isUSA = false;
    HV_FIELDS(name, phoneCode, secondPhoneCode, isUE, isUSA)
};

}  // namespace game
