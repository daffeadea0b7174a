#pragma once

#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

// One entry of the tuning asset's country list.
struct Country {
    std::string name;         // display text
    int phoneCode = 0;        // international dialling code
    int secondPhoneCode = 0;  // second dialling code; 0 for none
    bool isUE = false;        // true: a member of the European Union
    bool isUSA = false;       // true: the United States
    HV_FIELDS(name, phoneCode, secondPhoneCode, isUE, isUSA)
};

}  // namespace game
