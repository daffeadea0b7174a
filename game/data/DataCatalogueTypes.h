#pragma once

// The kinds of data asset the catalogue loads, and how its messages name them. Internal to the
// catalogue's own files.

#include <string>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "game/data/BrakeSpecs.h"
#include "game/data/ClutchSpecs.h"
#include "game/data/GameColors.h"
#include "game/data/GameIcons.h"
#include "game/data/GameOptions.h"
#include "game/data/GameSounds.h"
#include "game/data/SparePartModels.h"

namespace game::catalogue {

template <class... T>
struct TypeList {};

// Every kind of data asset, in the order they are loaded (references are resolved after all).
using DataTypes =
    TypeList<LicenseSpecs, LoadSpecs, LubricantSpecs, RefrigerantSpecs, TyreSpecs, RimSpecs, AxleSpecs,
             BattSpecs, DifferentialSpecs, GearBoxSpecs, ClutchSpecs, BrakeSpecs, EngineSoundSpecs,
             EngineSpecs, TruckColorSpecs, TruckLightsSpecs, TrailerLightsSpecs, TruckSpecs, TrailerSpecs,
             GameOptions, GameSounds, GameIcons, GameColors>;

template <class F, class... T>
void ForEachType(TypeList<T...>, F&& f) {
    (f.template operator()<T>(), ...);
}

// The type's name, which is also its folder under "data/" and its label in the asset catalogue.
template <class T>
const std::string& TypeName() {
    static const std::string name = engine::ShortTypeName(typeid(T));
    return name;
}

// "TruckSpecs 'Name'", for messages.
template <class T>
std::string Describe(const T& asset) {
    return TypeName<T>() + " '" + asset.name() + "'";
}

}  // namespace game::catalogue
