#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// What a lamp's spot lights in the world; the graphics budget removes spots by this kind.
enum class RealTimeLightType {
    Reglamentary = 0,
    Lo,
    Hi,
    Brake,
    FrontFog,
    RearFog,
    Reverse,
    Turn,
    Plate,
    CabinInternal
};

// Which lamp material a lamp wears: 0..16 the truck's kinds, 17 and 18 the trailer's own.
enum class LinkedMaterial {
    ReglamentaryFront = 0,
    ReglamentaryRear,
    Lo,
    Hi,
    Stop,
    Reverse,
    Turn,
    CabinExt,
    FogFront,
    FogRear,
    Patente,
    CabinInt,
    Marias,
    Custom1,
    Custom2,
    Custom3,
    Custom4,
    TrailerSideReglamentary,
    TrailerMarias
};

// Index of the level's layer preset that gives a lamp's spots their culling mask.
enum class LightLayerPreset { Spots = 0, SpotsWithPlayer, Cabin, Patente };

struct LightMeshes {
    engine::Ref<engine::MeshRenderer> mesh;  // the lit glass piece
};

struct LightSpots {
    engine::Ref<engine::Light> spot;  // the real-time light behind the glass
};

// One lamp of a channel.
struct LightItems {
    std::string name;
    LinkedMaterial linkedMaterial = LinkedMaterial::ReglamentaryFront;
    engine::Ref<engine::GameObject> parentGOToCheck;  // the body piece that carries the lamp
    engine::Color initColor{1, 1, 1, 1};              // RGBA 0..1
    RealTimeLightType realTimeLightType = RealTimeLightType::Reglamentary;
    float initIntesity = 1.0f;  // spot intensity at set-up, light units
    LightLayerPreset layerPreset = LightLayerPreset::Spots;
    std::vector<LightMeshes> meshes;
    std::vector<LightSpots> spots;
};

// A group of lamps switched together.
struct ChannelsLights {
    std::string name;
    bool isOn = false;
    std::vector<LightItems> items;
};

// One lamp material: the instance every lamp of its kind wears.
struct LightMaterials {
    std::string name;  // shown in the workshop
    LinkedMaterial lightType = LinkedMaterial::ReglamentaryFront;
    bool enableMod = true;
    std::shared_ptr<engine::Material> mat;
    engine::Color initColor{1, 1, 1, 1};  // RGBA 0..1, stock
    float initR = 1.0f, initG = 1.0f, initB = 1.0f;
    bool hasColorMod = false;
    engine::Color moddedColor{0, 0, 0, 1};  // RGBA 0..1, the player's
    float moddedR = 0.0f, moddedG = 0.0f, moddedB = 0.0f;
    engine::Ref<engine::Transform> buttonPos;  // where the workshop puts this material's button
};

// A material the workshop may recolour; `index` is its position in the lamps' materials.
struct ModdeableMaterials {
    std::string name;
    LinkedMaterial lightType = LinkedMaterial::ReglamentaryFront;
    int index = 0;
    engine::Ref<engine::Transform> buttonPos;
};

}  // namespace game
