#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/LightStatus.h"

namespace game {

class Vehicle;

// Minimal form until the lamps are built: their states (the battery's drain reads them) and the lamp
// meshes of the truck model.
class VehicleLights {
  public:
    LightStatus mainStatus = LightStatus::Off;
    LightStatus fogFrontStatus = LightStatus::Off;
    LightStatus fogRearStatus = LightStatus::Off;
    std::vector<engine::Ref<engine::MeshRenderer>> lightMeshes;
    bool realTimeLightsSetUp = false;
    bool channelsCopied = false;

    void Setup(Vehicle&) {}
    void DelayedSetup() { realTimeLightsSetUp = true; }
    void Process() {}
    void GetChannelsSettingsCopy() { channelsCopied = true; }
    void RestoreInitChannelsData() {}

    bool IsLightMesh(const engine::MeshRenderer* renderer) const {
        for (const auto& mesh : lightMeshes) {
            if (mesh.get() == renderer) return true;
        }
        return false;
    }
};

}  // namespace game
