/*
 * Switches groups of lamp meshes and spots, colours their materials and works out how strongly
 * they should shine for the hour. Channels hold the on/off state and the scene objects, materials
 * hold the default and modified colours, and an item's linkedMaterial ties the two together.
 * Colour changes therefore go to the material first and are then pushed to the spots. The
 * functions keep no lamp state of their own and work on the vectors passed in.
 */
#include "game/presentation/LampChannels.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "game/core/Settings.h"
#include "game/world/DayCycle.h"

namespace game::LampChannels {

void ChangeState(std::vector<ChannelsLights>& channels, bool state, int id) {
    // An id outside the list is ignored, so a caller may pass -1 where it has no such channel.
    if (id < 0 || id >= static_cast<int>(channels.size())) return;
    ChannelsLights& channel = channels[id];
    channel.isOn = state;
    for (LightItems& item : channel.items) {
        for (LightMeshes& m : item.meshes)
            if (engine::MeshRenderer* mesh = m.mesh.get()) mesh->gameObject()->SetActive(state);
        for (LightSpots& s : item.spots)
            if (engine::Light* spot = s.spot.get()) spot->gameObject()->SetActive(state);
    }
}

// Writes to the objects even where isOn is already false, which Follow would skip.
void TurnOffAll(std::vector<ChannelsLights>& channels) {
    for (int id = 0; id < static_cast<int>(channels.size()); ++id) ChangeState(channels, false, id);
}

bool IsOn(const std::vector<ChannelsLights>& channels, int id) {
    return id >= 0 && id < static_cast<int>(channels.size()) && channels[id].isOn;
}

// Returns true just when the state really changed, so it can be called every step and the caller
// can react to the switch itself.
bool Follow(std::vector<ChannelsLights>& channels, int id, bool state) {
    if (id < 0 || id >= static_cast<int>(channels.size()) || channels[id].isOn == state) return false;
    ChangeState(channels, state, id);
    return true;
}

void SetMaterialColor(LightMaterials& material, const engine::Material* base, const engine::Color& color) {
    // Cloning gives this record its own material, so later recolouring does not spread to other
    // users of the base.
    material.mat = base ? base->Clone() : engine::Material::Create("Lit", material.name);
    material.mat->SetColor(color);
    material.mat->EnableKeyword("_EMISSION");
    material.mat->SetColor(engine::ShaderIds::EmissionColor, color);
    material.initR = color.r;
    material.initG = color.g;
    material.initB = color.b;
}

void ShowColor(LightMaterials& material, float intensity) {
    if (!material.mat) return;
    const engine::Color rgb =
        material.hasColorMod ? engine::Color(material.moddedR, material.moddedG, material.moddedB, intensity)
                             : engine::Color(material.initR, material.initG, material.initB, intensity);
    // Intensity goes into the alpha here and scales the glow below. With red 0.8 and intensity
    // 0.5, the base colour keeps red 0.8 at alpha 0.5 and the emission red is 0.8 * 0.5 * 1.6 =
    // 0.64.
    material.mat->SetColor(rgb);
    // The glass glows with the voltage; alpha alone would not dim an opaque lamp.
    material.mat->SetColor(engine::ShaderIds::EmissionColor, engine::Color(rgb.r * intensity * 1.6f, rgb.g * intensity * 1.6f,
                                                           rgb.b * intensity * 1.6f, 1.0f));
}

// Returns the first match or null. The pointer leads into the vector, so it must not be kept
// across a resize.
LightMaterials* MaterialOf(std::vector<LightMaterials>& materials, LinkedMaterial kind) {
    for (LightMaterials& m : materials)
        if (m.lightType == kind) return &m;
    return nullptr;
}

void ChangeMaterialColor(std::vector<LightMaterials>& materials, std::vector<ChannelsLights>& channels, int x,
                         const engine::Color& c) {
    if (x < 0 || x >= static_cast<int>(materials.size())) return;
    LightMaterials& m = materials[x];
    m.hasColorMod = true;
    // The modified colour is held twice: ShowColor reads moddedR, moddedG and moddedB, while
    // CurrentColor and the spots read moddedColor. Both must be written together or the glass and
    // its light will differ.
    m.moddedColor = c;
    if (m.mat) m.mat->SetColor(c);
    m.moddedR = c.r;
    m.moddedG = c.g;
    m.moddedB = c.b;
    ApplyModColorsToSpots(channels, materials);
}

engine::Color CurrentColor(const std::vector<LightMaterials>& materials, int index) {
    if (index < 0 || index >= static_cast<int>(materials.size())) return engine::Color(1, 1, 1, 1);
    return materials[index].hasColorMod ? materials[index].moddedColor : materials[index].initColor;
}

engine::Color DefaultColor(const std::vector<LightMaterials>& materials, int index) {
    if (index < 0 || index >= static_cast<int>(materials.size())) return engine::Color(1, 1, 1, 1);
    return materials[index].initColor;
}

// Treats moddedColor as the source and rebuilds the separate components from it, which suits
// records whose colour and flag were filled in directly.
void ApplyMatMods(std::vector<LightMaterials>& materials, std::vector<ChannelsLights>& channels) {
    for (LightMaterials& m : materials) {
        if (!m.hasColorMod || !m.mat) continue;
        m.mat->SetColor(m.moddedColor);
        m.moddedR = m.moddedColor.r;
        m.moddedG = m.moddedColor.g;
        m.moddedB = m.moddedColor.b;
    }
    ApplyModColorsToSpots(channels, materials);
}

void ApplyModColorsToSpots(std::vector<ChannelsLights>& channels, std::vector<LightMaterials>& materials) {
    for (ChannelsLights& channel : channels)
        for (LightItems& item : channel.items) {
            const LightMaterials* m = MaterialOf(materials, item.linkedMaterial);
            // Items without a modified material keep the colour their spots already have.
            if (!m || !m->hasColorMod) continue;
            for (LightSpots& s : item.spots)
                if (engine::Light* spot = s.spot.get()) spot->SetColor(m->moddedColor);
        }
}

void ApplyRealTimeBudget(std::vector<ChannelsLights>& channels, const GraphicSettings& graphics) {
    const std::pair<bool, RealTimeLightType> budget[] = {
        {graphics.useRealtimeReverseLights, RealTimeLightType::Reverse},
        {graphics.useRealtimeReglamentaryLights, RealTimeLightType::Reglamentary},
        {graphics.useRealtimeFogFrontLights, RealTimeLightType::FrontFog},
        {graphics.useRealtimeFogRearLights, RealTimeLightType::RearFog},
        {graphics.useRealtimeBrakeLights, RealTimeLightType::Brake},
        {graphics.useRealtimeTurnLights, RealTimeLightType::Turn},
        {graphics.useRealtimePlateLights, RealTimeLightType::Plate},
    };
    for (const auto& [allowed, type] : budget) {
        if (allowed) continue;
        for (ChannelsLights& channel : channels)
            for (LightItems& item : channel.items) {
                if (item.realTimeLightType != type) continue;
                for (LightSpots& s : item.spots)
                    if (engine::Light* spot = s.spot.get()) spot->gameObject()->SetActive(false);
                // Dropping the references keeps ChangeState from lighting these spots again with
                // their channel. It also means that allowing the type later does not bring them
                // back in this vector.
                item.spots.clear();
            }
    }
}

// There is one stored value per item, so with several spots the last live one decides. Call it
// before anything dims the spots, since it reads their present intensity.
void TakeInitIntensities(std::vector<ChannelsLights>& channels) {
    for (ChannelsLights& channel : channels)
        for (LightItems& item : channel.items)
            for (LightSpots& s : item.spots)
                if (engine::Light* spot = s.spot.get()) item.initIntesity = spot->intensity();
}

std::vector<ChannelsLights> CopyOff(const std::vector<ChannelsLights>& channels) {
    std::vector<ChannelsLights> copy;
    copy.reserve(channels.size());
    for (const ChannelsLights& channel : channels) {
        ChannelsLights& c = copy.emplace_back();
        c.name = channel.name;
        // This clears the record alone; the shared lamps stay as they are. If the source was lit,
        // Follow with false on the copy does nothing, and ChangeState or TurnOffAll is needed to
        // darken them.
        c.isOn = false;
        c.items = channel.items;  // the same renderers and lights, new records
    }
    return copy;
}

namespace {

// Returns pointers into the record, so writes through the result change the save data itself and
// the record must outlive it.
template <typename Record>
SavedColor Fields(Record& r, engine::Color Record::*color, engine::Color Record::*modded, bool Record::*has) {
    return {&(r.*color), &(r.*modded), &(r.*has)};
}

}  // namespace

SavedColor SavedColorOf(TruckLightsSaveData& r, LinkedMaterial kind) {
    using R = TruckLightsSaveData;
    switch (kind) {
// Pastes the three member names from one: turnColor yields turnColor, turnColorModded and
// turnColorHasModded. A new kind needs all three members named this way.
#define HV_LAMP_KIND(kindName, field) \
    case LinkedMaterial::kindName:    \
        return Fields(r, &R::field, &R::field##Modded, &R::field##HasModded);
        HV_LAMP_KIND(ReglamentaryFront, reglamentaryFrontColor)
        HV_LAMP_KIND(ReglamentaryRear, reglamentaryRearColor)
        HV_LAMP_KIND(Lo, loColor)
        HV_LAMP_KIND(Hi, hiColor)
        HV_LAMP_KIND(Stop, stopColor)
        HV_LAMP_KIND(Reverse, reverseColor)
        HV_LAMP_KIND(Turn, turnColor)
        HV_LAMP_KIND(CabinExt, cabinColor)
        HV_LAMP_KIND(FogFront, fogFrontColor)
        HV_LAMP_KIND(FogRear, fogRearColor)
        HV_LAMP_KIND(Patente, patenteColor)
        HV_LAMP_KIND(CabinInt, cabinInternalColor)
        HV_LAMP_KIND(Marias, mariasColor)
        HV_LAMP_KIND(Custom1, custom1Color)
        HV_LAMP_KIND(Custom2, custom2Color)
        HV_LAMP_KIND(Custom3, custom3Color)
        HV_LAMP_KIND(Custom4, custom4Color)
#undef HV_LAMP_KIND
        default:
            return {};
    }
}

SavedColor SavedColorOf(TrailerLightsSaveData& r, LinkedMaterial kind) {
    using R = TrailerLightsSaveData;
    // Trailer records answer for two kinds; the others get an empty result.
    if (kind == LinkedMaterial::TrailerSideReglamentary)
        return Fields(r, &R::sideReglamentaryColor, &R::sideReglamentaryColorModded,
                      &R::sideReglamentaryColorHasModded);
    if (kind == LinkedMaterial::TrailerMarias)
        return Fields(r, &R::mariasColor, &R::mariasColorModded, &R::mariasColorHasModded);
    return {};
}

float NightLightFactor(float hour) {
    // Full from dusk to dawn, none in full daylight, a ramp through twilight.
    if (hour < 5.5f || hour > 20.0f) return 1.0f;
    // The ramps meet the flat parts without a jump: 5.5 gives 1, 6.5 gives 0.5 and 7.5 gives 0,
    // and the evening mirrors this from 18 to 20.
    if (hour < 7.5f) return (7.5f - hour) / 2.0f;
    if (hour > 18.0f) return (hour - 18.0f) / 2.0f;
    return 0.0f;
}

float NightLightFactorNow() {
    const DayCycle* day = DayCycle::Existing();
    if (day && day->initialized) return day->realLightsIntensity;
    // Without a day cycle the hour is taken as 13, which gives 0.
    return NightLightFactor(day ? day->currentTime : 13.0f);
}

float FrontLightFactorNow() {
    const DayCycle* day = DayCycle::Existing();
    if (day && day->initialized) return day->realFrontTruckLightsIntensity;
    // The floor of 0.35 keeps front lights visible by day, and applies just while no initialized
    // day cycle supplies a value.
    return std::max(NightLightFactorNow(), 0.35f);
}

// Fetch this anew rather than keeping the reference: one taken before Settings exists stays on the
// fallback.
const GraphicSettings& Graphics() {
    if (const Settings* settings = Settings::Existing()) return settings->graphics;
    static const GraphicSettings fallback = [] {
        GraphicSettings g;
        g.UseHighSettings();
        return g;
    }();
    return fallback;
}

}  // namespace game::LampChannels
