#pragma once

#include "game/control/CameraHost.h"
#include "game/control/OnFootServices.h"

namespace game {

// The level cameras' and the on-foot panel's view of the whole game: the level's truck and trailer,
// the map parts, the mixer, the cab's dashboard and the HUD's pause and full-screen state. What is
// not built yet (the tyre inflator and workshop panels) says so in one log line.
class LevelCameraHost : public CameraHost::Port, public OnFootServices::Port {
  public:
    static void Register();
    static void Unregister();

    engine::Transform* TruckRoot() override;
    engine::Transform* FirstPersonSpawn() override;
    engine::Transform* CameraTarget() override;
    bool IsTruckReversing() override;
    bool HasTrailer() override;
    bool IsTrailerCoupled() override { return TrailerCoupled(); }
    void SetTrailerCastsShadows(bool cast) override;
    void SetTruckProjectedShadow(bool on) override;
    bool IsMapObject(const engine::Transform& hit) override;
    void CopyLiveVehiclesToRecords() override;
    void SetInsideCabAudio(float volumeDb) override;
    void SetOutsideCabAudio(float volumeDb, float cutoffHz) override;
    void SetDashboardActive(bool active) override;
    bool IsFullScreenOpen() override;
    bool IsPausedOrFading() override;
    bool IsMapOpen() override { return false; }

    int TruckWheelsGrounded() override;
    TruckServiceZone TruckZone() override;
    bool JobHasTrailer() override;
    bool LevelHasTrailer() override;
    bool TrailerCoupled() override;
    void OpenPanel(OnFootPanel panel) override;
    void ClosePanel(OnFootPanel panel) override;
    void DeselectCurrentPartPoint() override;
    void HideTruckPartPoints(bool andDeselect) override;
    void ShowPartPoints(OnFootPartPoint kind) override;
    void CloseHood() override;
    void UnhookTrailer() override;
    void MoveCouplingLever() override;
    void CrankLegs(bool up, float leverDegrees) override;
    void ShowCrankLever(bool show) override;
    void SetKingpinCamera(bool on) override;
};

}  // namespace game
