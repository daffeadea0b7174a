#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "engine/math/Color.h"
#include "game/data/CrashData.h"
#include "game/data/SaveRecordJson.h"

namespace game {

// Body damage, recorded crashes, tint and skin pictures (a trailer uses only the skin fields).
struct BodySaveData {
    float bodyDamage = 0;                                 // percentage points of total body damage, 0..100
    std::vector<std::shared_ptr<CrashData>> crashesData;  // crashes replayed on the mesh, oldest first
    bool isBodyTinted = false;                            // true: the body has a tint colour
    bool isBodyModded = false;                            // true: the body carries a player's picture
    bool isParabrisasModded = false;                      // true: the windscreen carries one
    bool isInteriorModded = false;                        // true: the cab interior carries one
    bool isTorpedoModded = false;                         // true: the dashboard carries one
    bool isChasisItemModded = false;                      // true: the chassis item carries one
    engine::Color bodyTintColor;                          // RGBA 0..1
    std::string bodyPath;                                 // full file path of the body's picture
    std::string parabrisasPath;                           // full file path of the windscreen's picture
    std::string interiorPath;                             // full file path of the interior's picture
    std::string torpedoPath;                              // full file path of the dashboard's picture
    std::string chasisItemPath;                           // full file path of the chassis item's picture

    HV_FIELDS(bodyDamage, crashesData, isBodyTinted, isBodyModded, isParabrisasModded, isInteriorModded,
              isTorpedoModded, isChasisItemModded, bodyTintColor, bodyPath, parabrisasPath, interiorPath,
              torpedoPath, chasisItemPath)
};

}  // namespace game
