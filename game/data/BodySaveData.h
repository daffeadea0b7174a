#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "engine/math/Color.h"
#include "game/data/SaveRecordJson.h"
#include "game/data/CrashData.h"

namespace game {

// Body damage, recorded crashes, tint and skin pictures (a trailer uses only the skin fields).
struct BodySaveData {
    float bodyDamage = 0;
    std::vector<std::shared_ptr<CrashData>> crashesData;
    bool isBodyTinted = false;
    bool isBodyModded = false;
    bool isParabrisasModded = false;
    bool isInteriorModded = false;
    bool isTorpedoModded = false;
    bool isChasisItemModded = false;
    engine::Color bodyTintColor;
    std::string bodyPath;
    std::string parabrisasPath;
    std::string interiorPath;
    std::string torpedoPath;
    std::string chasisItemPath;

    HV_FIELDS(bodyDamage, crashesData, isBodyTinted, isBodyModded, isParabrisasModded, isInteriorModded,
              isTorpedoModded, isChasisItemModded, bodyTintColor, bodyPath, parabrisasPath, interiorPath,
              torpedoPath, chasisItemPath)
};

}  // namespace game
