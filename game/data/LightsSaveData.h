#pragma once

// Lamp colours of trucks and trailers: the stock colour, the player's colour and whether the
// player's colour is in use.

#include "engine/data/JsonRecord.h"
#include "engine/math/Color.h"

namespace game {

// The 17 truck lamp kinds, grouped by kind of field: stock colours, player colours, flags.
struct TruckLightsSaveData {
    engine::Color reglamentaryFrontColor;  // RGBA 0..1, stock, front position lamps
    engine::Color reglamentaryRearColor;   // RGBA 0..1, stock, rear position lamps
    engine::Color loColor;                 // RGBA 0..1, stock, low beam
    engine::Color hiColor;                 // RGBA 0..1, stock, high beam
    engine::Color stopColor;               // RGBA 0..1, stock, brake lamps
    engine::Color reverseColor;            // RGBA 0..1, stock, reversing lamps
    engine::Color turnColor;               // RGBA 0..1, stock, indicators
    engine::Color cabinColor;              // RGBA 0..1, stock, cab exterior lamps
    engine::Color fogFrontColor;           // RGBA 0..1, stock, front fog lamps
    engine::Color fogRearColor;            // RGBA 0..1, stock, rear fog lamps
    engine::Color patenteColor;            // RGBA 0..1, stock, plate lamp
    engine::Color cabinInternalColor;      // RGBA 0..1, stock, cab interior lamp
    engine::Color mariasColor;             // RGBA 0..1, stock, clearance lamps
    engine::Color custom1Color;            // RGBA 0..1, stock, custom lamp 1
    engine::Color custom2Color;            // RGBA 0..1, stock, custom lamp 2
    engine::Color custom3Color;            // RGBA 0..1, stock, custom lamp 3
    engine::Color custom4Color;            // RGBA 0..1, stock, custom lamp 4

    engine::Color reglamentaryFrontColorModded;  // RGBA 0..1, player, front position lamps
    engine::Color reglamentaryRearColorModded;   // RGBA 0..1, player, rear position lamps
    engine::Color loColorModded;                 // RGBA 0..1, player, low beam
    engine::Color hiColorModded;                 // RGBA 0..1, player, high beam
    engine::Color stopColorModded;               // RGBA 0..1, player, brake lamps
    engine::Color reverseColorModded;            // RGBA 0..1, player, reversing lamps
    engine::Color turnColorModded;               // RGBA 0..1, player, indicators
    engine::Color cabinColorModded;              // RGBA 0..1, player, cab exterior lamps
    engine::Color fogFrontColorModded;           // RGBA 0..1, player, front fog lamps
    engine::Color fogRearColorModded;            // RGBA 0..1, player, rear fog lamps
    engine::Color patenteColorModded;            // RGBA 0..1, player, plate lamp
    engine::Color cabinInternalColorModded;      // RGBA 0..1, player, cab interior lamp
    engine::Color mariasColorModded;             // RGBA 0..1, player, clearance lamps
    engine::Color custom1ColorModded;            // RGBA 0..1, player, custom lamp 1
    engine::Color custom2ColorModded;            // RGBA 0..1, player, custom lamp 2
    engine::Color custom3ColorModded;            // RGBA 0..1, player, custom lamp 3
    engine::Color custom4ColorModded;            // RGBA 0..1, player, custom lamp 4

    bool reglamentaryFrontColorHasModded = false;  // true: front position lamps in the player colour
    bool reglamentaryRearColorHasModded = false;   // true: rear position lamps in the player colour
    bool loColorHasModded = false;                 // true: low beam in the player colour
    bool hiColorHasModded = false;                 // true: high beam in the player colour
    bool stopColorHasModded = false;               // true: brake lamps in the player colour
    bool reverseColorHasModded = false;            // true: reversing lamps in the player colour
    bool turnColorHasModded = false;               // true: indicators in the player colour
    bool cabinColorHasModded = false;              // true: cab exterior lamps in the player colour
    bool fogFrontColorHasModded = false;           // true: front fog lamps in the player colour
    bool fogRearColorHasModded = false;            // true: rear fog lamps in the player colour
    bool patenteColorHasModded = false;            // true: plate lamp in the player colour
    bool cabinInternalColorHasModded = false;      // true: cab interior lamp in the player colour
    bool mariasColorHasModded = false;             // true: clearance lamps in the player colour
    bool custom1ColorHasModded = false;            // true: custom lamp 1 in the player colour
    bool custom2ColorHasModded = false;            // true: custom lamp 2 in the player colour
    bool custom3ColorHasModded = false;            // true: custom lamp 3 in the player colour
    bool custom4ColorHasModded = false;            // true: custom lamp 4 in the player colour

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
    engine::Color sideReglamentaryColor;          // RGBA 0..1, stock, side position lamps
    engine::Color mariasColor;                    // RGBA 0..1, stock, clearance lamps
    engine::Color sideReglamentaryColorModded;    // RGBA 0..1, player, side position lamps
    engine::Color mariasColorModded;              // RGBA 0..1, player, clearance lamps
    bool sideReglamentaryColorHasModded = false;  // true: side position lamps in the player colour
    bool mariasColorHasModded = false;            // true: clearance lamps in the player colour

    HV_FIELDS(sideReglamentaryColor, mariasColor, sideReglamentaryColorModded, mariasColorModded,
              sideReglamentaryColorHasModded, mariasColorHasModded)
};

}  // namespace game
