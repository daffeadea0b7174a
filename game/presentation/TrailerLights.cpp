/*
 * Makes the trailer's lamps follow the truck it is coupled to. Setup takes the trailer, darkens
 * everything and loads the saved lamp colours; SetLights then dresses the lamps for one particular
 * truck, and Process copies that truck's lamp states, blink phase and brightness. FixedUpdate
 * decides which of them runs from the coupling status and the previous step's status. Nearly all
 * lamp work goes through LampChannels, which is handed this object's channels and materials, so
 * the two lists have to be filled before these methods have an effect.
 */
#include "game/presentation/TrailerLights.h"

#include <algorithm>

#include "game/data/TrailerSaveData.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/LampChannels.h"
#include "game/presentation/LampRigBuilder.h"
#include "game/presentation/VehicleLights.h"
#include "game/trailer/Trailer.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"

namespace game {

void TrailerLights::OnDestroy() {
    lightMeshes.clear();
}

// Works on edges: SetLights runs on the first coupled step and again if the truck changes while
// coupled, Process on each coupled step, and TurnOffAllLights once on the step the coupling is
// lost. SetLights has to come before Process, which reads the vehicle_ it stores.
void TrailerLights::FixedUpdate() {
    Trailer* trailer = trailer_.get();
    if (!trailer) return;
    const bool connected = trailer->Status() == ConnectionStatus::Connected;
    if (connected) {
        Vehicle* truck = trailer->vehicle.get();
        if (!wasConnected_ || truck != vehicle_.get()) SetLights(truck);
        Process();
    } else if (wasConnected_) {
        TurnOffAllLights();
    }
    wasConnected_ = connected;
}

void TrailerLights::Setup(Trailer* t) {
    trailer_ = t ? engine::Ref<Trailer>(t) : engine::Ref<Trailer>();
    TurnOffAllLights();
    // The saved colours must be in the materials before ApplyMatModsFromPP hands those materials
    // to the channels at the end. With no trailer or no saved lights record, LoadPP leaves them as
    // they were.
    LoadPP();
    lightMeshes.clear();
    for (ChannelsLights& channel : channels)
        for (LightItems& item : channel.items)
            for (LightMeshes& m : item.meshes)
                if (m.mesh.get()) lightMeshes.push_back(m.mesh);
    ApplyMatModsFromPP();
}

void TrailerLights::LoadPP() {
    Trailer* t = trailer_.get();
    TrailerLightsSaveData* record = t && t->saveData ? t->saveData->lightsData.get() : nullptr;
    if (!record) return;
    LampChannels::LoadColors(materials, *record);
}

void TrailerLights::ApplyMatModsFromPP() {
    LampChannels::ApplyMatMods(materials, channels);
}

void TrailerLights::SetLights(Vehicle* v) {
    vehicle_ = v ? engine::Ref<Vehicle>(v) : engine::Ref<Vehicle>();
    VehicleLights* truckLights = v ? v->GetComponent<VehicleLights>() : nullptr;
    // The truck's base material is preferred, and the builder's stands in when the truck has no
    // lights component or no base material, so v may be null here.
    const engine::Material* base = truckLights && truckLights->baseMaterial
                                       ? truckLights->baseMaterial.get()
                                       : LampRigBuilder::BaseMaterial().get();
    for (LightMaterials& m : materials) LampChannels::SetMaterialColor(m, base, m.initColor);
    // Process multiplies each item's initIntesity by the current brightness, so the starting
    // values are taken here, before the first Process for this truck.
    LampChannels::TakeInitIntensities(channels);
    lightMeshes.clear();
    for (ChannelsLights& channel : channels)
        for (LightItems& item : channel.items) {
            // The truck's material first; the trailer's own kind wins.
            LightMaterials* own = LampChannels::MaterialOf(materials, item.linkedMaterial);
            LightMaterials* truck =
                truckLights ? LampChannels::MaterialOf(truckLights->materials, item.linkedMaterial) : nullptr;
            // Example: a kind found in both lists wears the trailer's material, a kind found only
            // on the truck wears the truck's, and a kind found in neither keeps the material and
            // colour it has.
            LightMaterials* worn = own ? own : truck;
            if (worn) item.initColor = worn->initColor;
            for (LightMeshes& lm : item.meshes) {
                engine::MeshRenderer* mesh = lm.mesh.get();
                if (!mesh) continue;
                if (worn) mesh->SetSharedMaterial(worn->mat);
                mesh->SetShadowCastingMode(engine::ShadowCastingMode::Off);
                mesh->SetReceiveShadows(false);
                lightMeshes.push_back(lm.mesh);
            }
            for (LightSpots& s : item.spots) {
                engine::Light* spot = s.spot.get();
                if (!spot) continue;
                if (worn) spot->SetColor(worn->initColor);
                if (item.layerPreset == LightLayerPreset::Patente) spot->SetCullingMask(patenteLayerPreset);
                if (item.layerPreset == LightLayerPreset::Spots) spot->SetCullingMask(spotsLayerPreset);
            }
        }
    // Rebuilt from scratch so that a second coupling adds no duplicates. Each entry stores its
    // index into materials, which stays right only while that list keeps its order.
    moddeableMats.clear();
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i].enableMod)
            moddeableMats.push_back({materials[i].name, materials[i].lightType, static_cast<int>(i), {}});
    LampChannels::ApplyRealTimeBudget(channels, LampChannels::Graphics());
}

// Without a truck or its lights component nothing is touched and the lamps keep their last state.
void TrailerLights::Process() {
    Vehicle* v = vehicle_.get();
    VehicleLights* truckLights = v ? v->GetComponent<VehicleLights>() : nullptr;
    if (!truckLights) return;
    const bool contact = v->engine.isContactOn;
    const Cockpit* cockpit = v->GetComponent<Cockpit>();
    const bool phase = cockpit && cockpit->blink2On;

    LampChannels::Follow(channels, kPosition, truckLights->IsOn(VehicleLights::kPosition));
    // The empty checks run left to right and guard the front() calls below. While the truck's main
    // lights are on, the first position spot is active only if the position channel is not lit.
    if (truckLights->mainStatus != LightStatus::Off && !channels.empty() &&
        !channels[kPosition].items.empty() && !channels[kPosition].items.front().spots.empty()) {
        if (engine::Light* spot = channels[kPosition].items.front().spots.front().spot.get())
            spot->gameObject()->SetActive(!IsOn(kPosition));
    }
    const PlayerDriveAssist* assist = v->playerDriveAssist.get();
    LampChannels::Follow(channels, kBrake, contact && assist && assist->brake > 0.0f);
    // Either the gearbox's own reverse flag or the automatic selector in reverse is enough, but
    // the lamp also needs the contact on.
    const bool reverse = v->gearBox.isInReverse || v->gearBox.autoSelection == AutoGearBoxSelection::Reverse;
    LampChannels::Follow(channels, kReverse, contact && reverse);

    // No voltage condition and no sound: the truck clicks for both.
    const LightStatus beacon = truckLights->beaconStatus;
    if (beacon == LightStatus::Beacon) {
        // Acting when either side differs from the phase brings both into step. If the left lamp
        // was already lit by a turn signal, the next lit phase switches both on together. This
        // branch does not ask for contact, unlike the turn signals below.
        if (phase && (!IsOn(kTurnLeft) || !IsOn(kTurnRight))) {
            LightChangeState(true, kTurnLeft);
            LightChangeState(true, kTurnRight);
        } else if (!phase && (IsOn(kTurnLeft) || IsOn(kTurnRight))) {
            LightChangeState(false, kTurnLeft);
            LightChangeState(false, kTurnRight);
        }
    } else if ((beacon == LightStatus::TurnRight || beacon == LightStatus::TurnLeft) && contact) {
        const bool right = beacon == LightStatus::TurnRight;
        LampChannels::Follow(channels, right ? kTurnRight : kTurnLeft, phase);
        // The opposite side is forced dark, so changing from left to right leaves no lamp lit
        // behind. With the contact off a turn signal falls to the last branch, which darkens both
        // sides.
        LampChannels::Follow(channels, right ? kTurnLeft : kTurnRight, false);
    } else {
        LampChannels::Follow(channels, kTurnLeft, false);
        LampChannels::Follow(channels, kTurnRight, false);
    }

    const float intensity = truckLights->intensity;
    for (LightMaterials& m : materials) {
        // The trailer's own mods are not shown by the step: its materials glow in their stock colour.
        const bool mod = m.hasColorMod;
        m.hasColorMod = false;
        LampChannels::ShowColor(m, intensity);
        // The flag is only masked for the ShowColor call; without putting it back the material
        // would lose its mark as modded after one step.
        m.hasColorMod = mod;
    }
    const float realLightsIntensity = LampChannels::NightLightFactorNow();
    for (ChannelsLights& channel : channels)
        for (LightItems& item : channel.items)
            for (LightSpots& s : item.spots)
                if (engine::Light* spot = s.spot.get()) {
                    // Example: a starting intensity of 2, truck intensity 0.5 and night factor 0.5
                    // give 0.5. At a night factor of 0 the light component is disabled as well,
                    // separately from the object's active state set above.
                    spot->SetIntensity(item.initIntesity * intensity * realLightsIntensity);
                    spot->SetEnabled(realLightsIntensity > 0.0f);
                }
}

void TrailerLights::TurnOffAllLights() {
    LampChannels::TurnOffAll(channels);
}

void TrailerLights::LightChangeState(bool state, int id) {
    LampChannels::ChangeState(channels, state, id);
}

bool TrailerLights::IsOn(int id) const {
    return LampChannels::IsOn(channels, id);
}

void TrailerLights::ChangeMaterialColor(int x, const engine::Color& c) {
    LampChannels::ChangeMaterialColor(materials, channels, x, c);
}

engine::Color TrailerLights::GetCurrentLightColor(int index) const {
    return LampChannels::CurrentColor(materials, index);
}

engine::Color TrailerLights::GetDefaultLightColor(int index) const {
    return LampChannels::DefaultColor(materials, index);
}

}  // namespace game
