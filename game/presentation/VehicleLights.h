#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "game/presentation/LampRecords.h"
#include "game/presentation/LightStatus.h"

namespace game {

class Vehicle;
class Cockpit;
class MeshDeformDetection;

// The truck's lamps: channels of lit glass and real-time lights switched by the driver and by the
// truck's state (contact, brake, reverse, steering), blinking with the cab's rhythm and dimmed with the
// electrical system's voltage. It reads the truck each physics step; the truck never calls it.
class VehicleLights : public engine::Behaviour {
  public:
    // Channel positions every truck model keeps.
    static constexpr int kPosition = 0;
    static constexpr int kLowBeam = 1;
    static constexpr int kHighBeam = 2;
    static constexpr int kBrake = 3;
    static constexpr int kReverse = 4;
    static constexpr int kFrontFog = 5;
    static constexpr int kTurnLeft = 7;
    static constexpr int kTurnRight = 8;
    static constexpr int kCabinInternal = 9;
    static constexpr float kBlinkMinTension = 7.0f;     // V; at or below it nothing blinks
    static constexpr float kFullBrightTension = 25.5f;  // V for full brightness
    static constexpr float kFrontLightsIntensityTrim = 0.52f;
    static constexpr float kOtherLightsTrim = 0.85f;

    LightStatus mainStatus = LightStatus::Off;
    LightStatus beaconStatus = LightStatus::Off;
    LightStatus fogFrontStatus = LightStatus::Off;
    LightStatus fogRearStatus = LightStatus::Off;  // no switch changes it
    LightStatus cabinInternalStatus = LightStatus::Off;
    std::shared_ptr<engine::Material> baseMaterial;  // every lamp material is cloned from it
    std::vector<engine::Ref<engine::MeshRenderer>> lightMeshes;
    std::vector<ChannelsLights> channels;
    std::vector<ChannelsLights> channelsInitSettings;  // the lamps as set up, for the body repair
    std::vector<LightMaterials> materials;
    std::vector<ModdeableMaterials> moddeableMats;
    float intensity = 1.0f;  // 0..1 from the system voltage
    float frontLightsIntensityTrim = kFrontLightsIntensityTrim;
    float dashboardLightInitIntensity = 1.0f;
    float testigosLightInitIntensity = 1.0f;
    bool autoOffTurnsReady = false;
    bool isRainyOrStormyDay = false;
    bool realTimeLightsSetUp = false;
    // The layer masks of the level's lamp presets (spots, spots with the player, cab, plate).
    std::vector<uint32_t> layerPresets;

    // The HUD's turn-light routine: asked to cancel an indicator once the wheel is straight again.
    static inline engine::Event<Vehicle&, LightStatus> onTurnLightAutoCancel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void Setup(Vehicle* v);
    void DelayedSetup();
    void GetChannelsSettingsCopy();
    void Process();

    void LightChangeState(bool state, int id);
    void TurnOffAllLights();

    // Driver's switches.
    void MainLightsSwitch();
    void SliderLightSwitch(LightStatus ls);
    void FogLightSwitch(int value);
    void CabinInternalLightSwitch();
    void TurnLightChangeState(LightStatus ls);
    void ResetMainLights();

    // Colours (the workshop passes material indices).
    void ChangeMaterialColor(int x, const engine::Color& c);
    void ResetMaterialColorToDefault(int x);
    engine::Color GetCurrentLightColor(int index) const;
    engine::Color GetDefaultLightColor(int index) const;

    // A crashed body piece: its lamp glass goes dark until the body repair.
    void CheckForCrashedPart(MeshDeformDetection* mdd, engine::MeshRenderer* mr);
    void RestoreInitChannelsData();

    bool IsOn(int id) const;
    Vehicle* vehicle() const { return vehicle_.get(); }

  private:
    engine::EventHandle lampCrashed_, lampsRestored_;
    void LoadPP();
    void ApplyMatModsFromPP();
    void BindMeshesAndSpots();
    void SetMainChannels(LightStatus ls);
    void ProcessIndicators(bool contact, float tension, bool phase);
    void ProcessAutoCancel();
    void CancelIndicator(LightStatus status);
    void FitCoupledTrailer();
    void ProcessSpots(const Cockpit* cockpit);
    void PlayBlinker(int clip);
    // The lamps' draw on the truck's battery.
    void ReportLoads();

    engine::Ref<Vehicle> vehicle_;
    engine::Ref<Cockpit> cockpit_;
    bool setUp_ = false;
};

}  // namespace game
