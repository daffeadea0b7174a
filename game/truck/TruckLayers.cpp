/*
 * Keeps the truck's named layers in the engine's layer table and decides, from object names alone,
 * which layer and shadow flags a mesh gets. RuleFor returns a layer name, not a number; Layer
 * turns such a name into its number and claims a free slot when the name is new. EnsureLayers does
 * that for the whole set ahead of time.
 */
#include "game/truck/TruckLayers.h"

#include <initializer_list>

#include "engine/core/Layers.h"

namespace game {

namespace {

// Where the truck's layers go in a table that does not name them yet.
constexpr int kFirstTruckLayer = 8;

// Compares whole names, case included; a name that merely contains a listed one does not match.
bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
        if (name == n) return true;
    }
    return false;
}

}  // namespace

void TruckLayers::EnsureLayers() {
    // The wheel collider layer is named here too although RuleFor never returns it: the truck
    // builder puts the wheel objects on it.
    for (const char* name :
         {kPlayer, kPartSelector, kGpsRoad, kLightTablero, kArrowTablero, kWheelColliderPlayer}) {
        Layer(name);
    }
}

int TruckLayers::Layer(const char* name) {
    int layer = engine::Layers::NameToLayer(name);
    // A name already in the table keeps its number, even one below kFirstTruckLayer, so repeated
    // calls change nothing.
    if (layer >= 0) return layer;
    // Takes the first unnamed slot from 8 upwards: with 8 and 9 named and 10 empty, the new name
    // gets 10. Numbers therefore depend on what was named before, so look them up by name instead
    // of storing them.
    for (int i = kFirstTruckLayer; i < engine::Layers::kCount; ++i) {
        if (engine::Layers::LayerToName(i).empty()) {
            engine::Layers::SetName(i, name);
            return i;
        }
    }
    // With no slot free, nothing is named and the caller gets layer 0.
    return 0;
}

// The order of the tests is part of the result, since a mesh can fit several. "Screen" under
// "Interior" stops at the Interior rule and casts no shadow; the later rule for "Screen" would
// make it cast one. Put a narrower rule above the broader one it must beat. The two flags in each
// result are casts, then receives.
std::optional<TruckLayers::MeshLayer> TruckLayers::RuleFor(std::string_view own, std::string_view parent,
                                                           std::string_view grandparent) {
    // Matching is exact, so the "(Clone)" form of the name needs its own entry.
    if (IsOneOf(own, {"pointPartSelector(Clone)", "pointPartSelector", "FuelTankTrigger",
                      "ManijaPlatoTrigger", "LubricantTrigger", "RefrigerantTrigger"}))
        return MeshLayer{kPartSelector, false, false};
    if (IsOneOf(own, {"Icon", "PointSuspension"})) return MeshLayer{kGpsRoad, false, false};
    if (IsOneOf(parent, {"NoWipeArea", "WipeAreaBottom", "WipeAreaTop"}))
        return MeshLayer{kPlayer, false, false};
    // The test is on the grandparent because a wheel model has a root of its own: container, model
    // root, then the mesh.
    if (grandparent == "WheelModelContainer" ||
        IsOneOf(own, {"Tyre_Front_Destroyed", "SwipeLeft", "SwipeRight"}))
        return MeshLayer{kPlayer, true, true};
    if (grandparent == "Cockpit" && parent == "Vidrios") return MeshLayer{kPlayer, false, true};
    // The cab's inside and the action areas' markers shade nothing outside.
    if (parent == "Interior" || grandparent == "Interior") return MeshLayer{kPlayer, false, true};
    if (own == "Helper" && grandparent == "Areas") return MeshLayer{kPlayer, false, false};
    if (IsOneOf(own, {"reloj_blanco", "reloj_rojo"})) return MeshLayer{kArrowTablero, false, true};
    // Both dashboard groups need parent and grandparent to agree; a "Testigos" or "Arrows" group
    // elsewhere is not caught here.
    if (grandparent == "Dashboard" && parent == "Testigos") return MeshLayer{kLightTablero, false, false};
    if (grandparent == "Dashboard" && parent == "Arrows") return MeshLayer{kArrowTablero, false, true};
    if (IsOneOf(own, {"CockpitLightMesh", "VolanteLightMesh"})) return MeshLayer{kArrowTablero, false, false};
    if (IsOneOf(own, {"StereoLightMesh", "StereoLights"}) || parent == "OC" || grandparent == "OC")
        return MeshLayer{kLightTablero, false, false};
    if (IsOneOf(parent, {"MirrorLeft", "MirrorRight"})) return MeshLayer{kPlayer, false, false};
    if (IsOneOf(own, {"FalseRendererRightRear", "FalseRendererRightFront", "FalseRendererLeft"}))
        return MeshLayer{kPlayer, false, false};
    if (parent == "SteerWheel") return MeshLayer{kPlayer, true, true};
    if (IsOneOf(own,
                {"Axle1Model", "Axle2Model", "Axle3Model", "Axle4Model", "Axle5Model", "CardanCortoModel",
                 "CardanModel", "Exhaust", "ExhaustLeft", "ExhaustRight", "AntenaPX", "LightRoof_0"}) ||
        parent == "GuardaBarros")
        return MeshLayer{kPlayer, false, true};
    if (own == "Patente") return MeshLayer{kLightTablero, false, true};
    if (parent == "Torpedo" || own == "CentroAguja") return MeshLayer{kPlayer, true, true};
    if (parent == "Engine" || parent == "EngineFan" || IsOneOf(own, {"Engine", "Radiador"}))
        return MeshLayer{kPlayer, false, true};
    // The fuel tank pieces are also named "Chasis" by the truck builder, so they get this rule
    // along with the frame.
    if (IsOneOf(own, {"Chasis", "Capot", "FrontBumper", "Cabin", "Aleron", "PlatoEnganche", "PalancaGanchoU",
                      "Device", "GPSScreen", "Screen", "CajaRefrigerada", "Stereo", "Sunshield",
                      "ConectorFiltrera", "FiltreraB", "HoodBay", "OilFill", "CoolantFill"}))
        return MeshLayer{kPlayer, true, true};
    if (parent == "Insignias") return MeshLayer{kPlayer, false, true};
    if (IsOneOf(own, {"BateaVolcadoraC_Cama", "BateaVolcadoraC_Piston", "BateaVolcadoraC_ExtensionPiston",
                      "BateaVolcadoraC_ExtensionPiston2", "BateaVolcadoraC_ExtensionPiston3",
                      "BateaVolcadoraC_ExtensionPiston4", "BateaVolcadoraC_ExtensionPiston5",
                      "BateaVolcadoraC_ExtensionPiston6", "BateaVolcadoraC_Puerta", "BateaVolcadoraC_Traba",
                      "BateaVolcadoraC_Batea"}) ||
        parent == "Load")
        return MeshLayer{kPlayer, true, true};
    // No match is an ordinary outcome, for instance for a lamp "LightLoL" directly under "Body";
    // the caller has to handle the empty result.
    return std::nullopt;
}

}  // namespace game
