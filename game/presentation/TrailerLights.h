#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "game/presentation/LampRecords.h"

namespace game {

class Trailer;
class Vehicle;
class VehicleLights;

// The semi-trailer's lamps. While coupled they copy the truck's lamp states every physics step and wear
// the truck's lamp materials for the kinds only the truck has; at every uncoupling they all go dark.
class TrailerLights : public engine::Behaviour {
  public:
    static constexpr int kPosition = 0;
    static constexpr int kBrake = 1;
    static constexpr int kTurnLeft = 2;
    static constexpr int kTurnRight = 3;
    static constexpr int kReverse = 4;

    uint32_t spotsLayerPreset = 0xFFFFFFFFu;    // culling mask of spots with preset Spots
    uint32_t patenteLayerPreset = 0xFFFFFFFFu;  // culling mask of spots with preset Patente
    std::vector<ChannelsLights> channels;
    std::vector<LightMaterials> materials;
    std::vector<ModdeableMaterials> moddeableMats;
    std::vector<engine::Ref<engine::MeshRenderer>> lightMeshes;

    void FixedUpdate() override;
    void OnDestroy() override;

    void Setup(Trailer* t);
    void SetLights(Vehicle* v);
    void Process();
    void TurnOffAllLights();
    void LightChangeState(bool state, int id);
    bool IsOn(int id) const;

    void ChangeMaterialColor(int x, const engine::Color& c);
    engine::Color GetCurrentLightColor(int index) const;
    engine::Color GetDefaultLightColor(int index) const;

    Vehicle* vehicle() const { return vehicle_.get(); }

  private:
    void LoadPP();
    void ApplyMatModsFromPP();

    engine::Ref<Vehicle> vehicle_;
    engine::Ref<Trailer> trailer_;
    bool wasConnected_ = false;
};

}  // namespace game
