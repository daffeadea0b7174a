#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class Axle;
class Visible;

// The street light of a lit map part: its real-time lamp and its glowing lamp heads (halos) come on
// at dusk and go off at dawn, go off a second after the part leaves the view and come back when it
// returns at night. Only the road part under the truck's front axle lights the truck itself.
class RutaLightController : public engine::Behaviour {
  public:
    engine::Ref<engine::Light> spotlight;
    std::string layerMaskAssigned = "No Data";  // "A", "B", "C", "D" or "No Data"
    bool shouldOverrideControl = false;
    float invisibilityDelay = 1.0f;  // s from leaving the view to switching off
    std::vector<engine::Ref<engine::MeshRenderer>> haloMeshes;
    engine::Ref<Visible> visibleTrigger;
    bool affectsPlayer = false;  // this part's light takes in the player's truck
    bool isSetUp = false;

    void Setup(const std::string& layerMaskName, bool overrideControl, Visible* visible);

    void TurnOnLights();
    void TurnOffLights();
    void SetLayerForAffectPlayer();
    void SetLayerForIgnorePlayer();
    bool lightsOn() const { return lightsOn_; }
    bool switchOffPending() const { return offPending_; }

    // The light mask of a layer name, with or without the player's truck; 0 for an unknown name.
    static uint32_t LayerMask(const std::string& layerName, bool withPlayer);

    // A truck's first axle rolled onto the map piece of `ground`: when that piece's lighting is
    // another than the one the axle was in, the one before leaves the truck out and the new one
    // takes it in (the axle keeps both).
    static void TakeInTruck(Axle& axle, engine::Collider& ground);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnInitReady();
    void OnVisibilityChanged(bool visible);
    void Subscribe();
    void Unsubscribe();
    void CancelSwitchOff();
    static bool RealtimeAllowed();
    static float Intensity();

    bool lightsOn_ = false;
    bool offPending_ = false;
    bool subscribed_ = false;
    engine::EventHandle onDusk_, onDawnEnd_, onInit_, onVisibility_;
};

}  // namespace game
