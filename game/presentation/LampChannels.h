#pragma once

#include <vector>

#include "game/core/GraphicSettings.h"
#include "game/data/LightsSaveData.h"
#include "game/presentation/LampRecords.h"

namespace game {

// The channel and material operations the truck's and the trailer's lamps share.
namespace LampChannels {

// Sets a channel's flag and shows or hides every lamp mesh and spot of it.
void ChangeState(std::vector<ChannelsLights>& channels, bool state, int id);
void TurnOffAll(std::vector<ChannelsLights>& channels);
bool IsOn(const std::vector<ChannelsLights>& channels, int id);
// Switches a channel only when it differs from `state`; true when it changed.
bool Follow(std::vector<ChannelsLights>& channels, int id, bool state);

// A fresh instance of `base` in `color`, with the colour's red, green and blue kept as the initial ones.
void SetMaterialColor(LightMaterials& material, const engine::Material* base, const engine::Color& color);
// Writes a lamp material's colour, its glow scaled by `intensity` (0..1) in alpha and emission.
void ShowColor(LightMaterials& material, float intensity);
// The first material of `kind`, or null.
LightMaterials* MaterialOf(std::vector<LightMaterials>& materials, LinkedMaterial kind);
// The workshop's colour operations, by material index; out-of-range indices do nothing.
void ChangeMaterialColor(std::vector<LightMaterials>& materials, std::vector<ChannelsLights>& channels, int x,
                         const engine::Color& c);
engine::Color CurrentColor(const std::vector<LightMaterials>& materials, int index);
engine::Color DefaultColor(const std::vector<LightMaterials>& materials, int index);
// Stored mods onto the materials' instances and the spots of their kinds.
void ApplyMatMods(std::vector<LightMaterials>& materials, std::vector<ChannelsLights>& channels);
// Every spot of a lamp of a modded kind takes that kind's mod colour.
void ApplyModColorsToSpots(std::vector<ChannelsLights>& channels, std::vector<LightMaterials>& materials);
// Takes away the spots the graphics settings do not allow; the meshes stay.
void ApplyRealTimeBudget(std::vector<ChannelsLights>& channels, const GraphicSettings& graphics);
// Every lamp's spot intensity as the model set it (the last spot's stays).
void TakeInitIntensities(std::vector<ChannelsLights>& channels);
// A copy of the channels that refers to the same meshes and lights, every channel off.
std::vector<ChannelsLights> CopyOff(const std::vector<ChannelsLights>& channels);

// The colour fields of a kind in the truck's record, or nulls for a kind it does not hold.
struct SavedColor {
    engine::Color* color = nullptr;
    engine::Color* modded = nullptr;
    bool* hasModded = nullptr;
};
SavedColor SavedColorOf(TruckLightsSaveData& record, LinkedMaterial kind);
SavedColor SavedColorOf(TrailerLightsSaveData& record, LinkedMaterial kind);

// The record's colours into the materials of the kinds it holds. A record written before its lamp
// colours were filled (all black) keeps the model's stock colour.
template <typename Record>
void LoadColors(std::vector<LightMaterials>& materials, Record& record) {
    for (LightMaterials& m : materials) {
        SavedColor saved = SavedColorOf(record, m.lightType);
        if (!saved.color) continue;
        const engine::Color& c = *saved.color;
        if (c.r > 0.0f || c.g > 0.0f || c.b > 0.0f) m.initColor = c;
        m.moddedColor = *saved.modded;
        m.hasColorMod = *saved.hasModded;
    }
}

// How strongly the lamps light the world at this hour, 0 by day to 1 at night.
float NightLightFactor(float hour);
// The same for the level's current hour (midday without a day cycle).
float NightLightFactorNow();
// How strongly the truck's real-time front lights shine now, 0..1 (never quite off before dusk).
float FrontLightFactorNow();
// The player's graphics settings, or the high preset before the settings service is up.
const GraphicSettings& Graphics();

}  // namespace LampChannels

}  // namespace game
