#pragma once

// Lamp colours of trucks and trailers: the stock colour, the player's colour and whether the
// player's colour is in use.

#include "engine/data/JsonRecord.h"
#include "engine/math/Color.h"

namespace game {

// The 17 truck lamp kinds, grouped by kind of field: stock colours, player colours, flags.
struct TruckLightsSaveData {
    engine::Color reglamentaryFrontColor;
    engine::Color reglamentaryRearColor;
    engine::Color loColor;
    engine::Color hiColor;
    engine::Color stopColor;
    engine::Color reverseColor;
    engine::Color turnColor;
    engine::Color cabinColor;
    engine::Color fogFrontColor;
    engine::Color fogRearColor;
    engine::Color patenteColor;
    engine::Color cabinInternalColor;
    engine::Color mariasColor;
    engine::Color custom1Color;
    engine::Color custom2Color;
    engine::Color custom3Color;
    engine::Color custom4Color;

    engine::Color reglamentaryFrontColorModded;
    engine::Color reglamentaryRearColorModded;
    engine::Color loColorModded;
    engine::Color hiColorModded;
    engine::Color stopColorModded;
    engine::Color reverseColorModded;
    engine::Color turnColorModded;
    engine::Color cabinColorModded;
    engine::Color fogFrontColorModded;
    engine::Color fogRearColorModded;
    engine::Color patenteColorModded;
    engine::Color cabinInternalColorModded;
    engine::Color mariasColorModded;
    engine::Color custom1ColorModded;
    engine::Color custom2ColorModded;
    engine::Color custom3ColorModded;
    engine::Color custom4ColorModded;

    bool reglamentaryFrontColorHasModded = false;
    bool reglamentaryRearColorHasModded = false;
    bool loColorHasModded = false;
    bool hiColorHasModded = false;
    bool stopColorHasModded = false;
    bool reverseColorHasModded = false;
    bool turnColorHasModded = false;
    bool cabinColorHasModded = false;
    bool fogFrontColorHasModded = false;
    bool fogRearColorHasModded = false;
    bool patenteColorHasModded = false;
    bool cabinInternalColorHasModded = false;
    bool mariasColorHasModded = false;
    bool custom1ColorHasModded = false;
    bool custom2ColorHasModded = false;
    bool custom3ColorHasModded = false;
    bool custom4ColorHasModded = false;

    HV_FIELDS(reglamentaryFrontColor, reglamentaryRearColor, loColor, hiColor, stopColor, reverseColor,
              turnColor, cabinColor, fogFrontColor, fogRearColor, patenteColor, cabinInternalColor,
              mariasColor, custom1Color, custom2Color, custom3Color, custom4Color,
              reglamentaryFrontColorModded, reglamentaryRearColorModded, loColorModded, hiColorModded,
              stopColorModded, reverseColorModded, turnColorModded, cabinColorModded, fogFrontColorModded,
              fogRearColorModded, patenteColorModded, cabinInternalColorModded, mariasColorModded,
              custom1ColorModded, custom2ColorModded, custom3ColorModded, custom4ColorModded,
              reglamentaryFrontColorHasModded, reglamentaryRearColorHasModded, loColorHasModded,
              hiColorHasModded, stopColorHasModded, reverseColorHasModded, turnColorHasModded,
              cabinColorHasModded, fogFrontColorHasModded, fogRearColorHasModded, patenteColorHasModded,
              cabinInternalColorHasModded, mariasColorHasModded, custom1ColorHasModded, custom2ColorHasModded,
              custom3ColorHasModded, custom4ColorHasModded)
};

struct TrailerLightsSaveData {
    engine::Color sideReglamentaryColor;
    engine::Color mariasColor;
    engine::Color sideReglamentaryColorModded;
    engine::Color mariasColorModded;
    bool sideReglamentaryColorHasModded = false;
    bool mariasColorHasModded = false;

    HV_FIELDS(sideReglamentaryColor, mariasColor, sideReglamentaryColorModded, mariasColorModded,
              sideReglamentaryColorHasModded, mariasColorHasModded)
};

}  // namespace game
