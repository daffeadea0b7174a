/*
 * Switches a lamp and its halo meshes from two sources: the day cycle's events and the visibility
 * of the part. Setup must run first; it finds the lamp and halos, starts them dark and subscribes,
 * and from then on enabling and disabling the component subscribes and unsubscribes. Halos follow
 * the night alone, while the lamp also depends on the real-time lights setting. Separately,
 * TakeInTruck moves the player's truck from one controller's light mask to the next as an axle
 * changes ground.
 */
#include "game/world/RutaLightController.h"

#include "engine/core/Layers.h"
#include "game/core/Settings.h"
#include "game/truck/Axle.h"
#include "game/truck/TruckLayers.h"
#include "game/world/DayCycle.h"
#include "game/world/GameMapManager.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/Visible.h"

namespace game {

namespace {

constexpr const char* kSwitchOff = "SwitchOffLights";

}  // namespace

// The name only decides whether there is a mask at all: the five known names give the same result.
// If the player layer were 8, the mask without the player would be 0xFFFFFEFF. An unknown name
// gives 0, which the callers take as leaving the light's mask alone.
uint32_t RutaLightController::LayerMask(const std::string& layerName, bool withPlayer) {
    static const char* const kNames[] = {"No Data", "A", "B", "C", "D"};
    bool known = false;
    for (const char* name : kNames) known = known || layerName == name;
    if (!known) return 0;
    const uint32_t everything = 0xFFFFFFFFu;
    const uint32_t player = 1u << TruckLayers::Layer(TruckLayers::kPlayer);
    return withPlayer ? everything : everything & ~player;
}

bool RutaLightController::RealtimeAllowed() {
    const Settings* settings = Settings::Existing();
    return settings ? settings->graphics.useRealtimeStreetLights : true;
}

// Without a day cycle this reads as daytime, so nothing is lit on its account.
float RutaLightController::Intensity() {
    const DayCycle* day = DayCycle::Existing();
    return day ? day->realLightsIntensity : 0.0f;
}

void RutaLightController::Setup(const std::string& layerMaskName, bool overrideControl, Visible* visible) {
    // The old trigger has to lose its handler before visibleTrigger is replaced, because
    // Unsubscribe only reaches the current one.
    if (visibleTrigger && subscribed_) visibleTrigger->OnVisibilityChanged -= onVisibility_;
    layerMaskAssigned = layerMaskName;
    shouldOverrideControl = overrideControl;
    visibleTrigger = visible;
    isSetUp = true;
    spotlight = nullptr;
    // Only the first light found is driven.
    for (engine::Light* light : GetComponentsInChildren<engine::Light>(false)) {
        spotlight = light;
        break;
    }
    haloMeshes.clear();
    if (!shouldOverrideControl && spotlight) {
        const GameMapManager* builder = GameMapManager::Existing();
        const std::shared_ptr<engine::Material> hot = builder ? builder->lightHotMat : nullptr;
        for (RoadLightHotMark* mark : GetComponentsInChildren<RoadLightHotMark>(false))
            if (auto* r = mark->GetComponent<engine::MeshRenderer>()) {
                if (hot) r->SetSharedMaterial(hot);
                haloMeshes.emplace_back(r);
                mark->gameObject()->SetActive(false);
            }
        // The dark state is set before subscribing, since Subscribe may light the lamp at once
        // when it is already night. An inactive component is left to OnEnable, which subscribes
        // because isSetUp is now true.
        spotlight->SetEnabled(false);
        lightsOn_ = false;
        Unsubscribe();
        if (isActiveAndEnabled()) Subscribe();
    } else {
        // Another controller owns the light, or there is none: this one never reacts.
        SetEnabled(false);
    }
}

void RutaLightController::OnEnable() {
    if (isSetUp) Subscribe();
}

void RutaLightController::OnDisable() {
    // A pending switch-off is dropped along with the events, so offPending_ never outlives the
    // timer it stands for.
    CancelSwitchOff();
    Unsubscribe();
}

void RutaLightController::Subscribe() {
    // Setup and OnEnable can both get here; the flag keeps each handler attached once, as each
    // handle member can remember only one.
    if (subscribed_) return;
    subscribed_ = true;
    onDusk_ = DayCycle::OnAnochecerStarted += [this] { TurnOnLights(); };
    onDawnEnd_ = DayCycle::OnAmanecerEnded += [this] { TurnOffLights(); };
    onInit_ = DayCycle::OnInitReady += [this] { OnInitReady(); };
    // If the day cycle was ready before this part appeared, its ready event may be past, so the
    // state is taken from it directly.
    if (const DayCycle* day = DayCycle::Existing(); day && day->initialized) OnInitReady();
    if (Visible* visible = visibleTrigger.get()) {
        onVisibility_ = visible->OnVisibilityChanged += [this](bool v) { OnVisibilityChanged(v); };
        // The check comes after the handler is attached, so that a change it raises is heard.
        visible->CheckVisibility();
    }
}

void RutaLightController::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    DayCycle::OnAnochecerStarted -= onDusk_;
    DayCycle::OnAmanecerEnded -= onDawnEnd_;
    DayCycle::OnInitReady -= onInit_;
    if (Visible* visible = visibleTrigger.get()) visible->OnVisibilityChanged -= onVisibility_;
}

void RutaLightController::OnInitReady() {
    const float intensity = Intensity();
    // Unlike TurnOnLights and TurnOffLights, this writes the lamp's state even when real-time
    // lights are disallowed, which forces it off. The halos depend on the intensity only.
    if (engine::Light* light = spotlight.get()) light->SetEnabled(intensity > 0.0f && RealtimeAllowed());
    for (auto& halo : haloMeshes)
        if (halo) halo->gameObject()->SetActive(intensity > 0.0f);
    lightsOn_ = intensity > 0.0f;
}

void RutaLightController::OnVisibilityChanged(bool visible) {
    // An inactive part goes dark at once instead of waiting on a timer.
    if (!isActiveAndEnabled() || !gameObject()->activeInHierarchy()) {
        CancelSwitchOff();
        TurnOffLights();
        return;
    }
    if (Intensity() > 0.0f && visible) {
        CancelSwitchOff();
        TurnOnLights();
        return;
    }
    // Reached when out of view, but also when in view by day. Cancelling first restarts the delay:
    // with 1 s, a second report at 0.6 s moves the switch-off to 1.6 s. Coming back into view at
    // night before then cancels it, so a brief look away causes no flicker.
    CancelSwitchOff();
    offPending_ = true;
    Invoke(kSwitchOff, invisibilityDelay, [this] {
        offPending_ = false;
        TurnOffLights();
    });
}

void RutaLightController::CancelSwitchOff() {
    if (!offPending_) return;
    CancelInvoke(kSwitchOff);
    offPending_ = false;
}

void RutaLightController::TurnOnLights() {
    if (RealtimeAllowed())
        if (engine::Light* light = spotlight.get()) light->SetEnabled(true);
    for (auto& halo : haloMeshes)
        if (halo) halo->gameObject()->SetActive(true);
    lightsOn_ = true;
}

void RutaLightController::TurnOffLights() {
    if (RealtimeAllowed())
        if (engine::Light* light = spotlight.get()) light->SetEnabled(false);
    for (auto& halo : haloMeshes)
        if (halo) halo->gameObject()->SetActive(false);
    lightsOn_ = false;
}

void RutaLightController::SetLayerForAffectPlayer() {
    affectsPlayer = true;
    if (!RealtimeAllowed()) return;
    const uint32_t mask = LayerMask(layerMaskAssigned, true);
    if (engine::Light* light = spotlight.get(); light && mask != 0) light->SetCullingMask(mask);
}

void RutaLightController::SetLayerForIgnorePlayer() {
    affectsPlayer = false;
    if (!RealtimeAllowed()) return;
    const uint32_t mask = LayerMask(layerMaskAssigned, false);
    if (engine::Light* light = spotlight.get(); light && mask != 0) light->SetCullingMask(mask);
}

void RutaLightController::TakeInTruck(Axle& axle, engine::Collider& ground) {
    // Ground with no lighting of its own or in its part changes nothing: the axle keeps its
    // current controller, and that light keeps the truck.
    RutaLightController* found = ground.GetComponentInParent<RutaLightController>();
    // A built part keeps its lighting beside its ground, under the part's root.
    if (!found)
        if (auto* part = ground.GetComponentInParent<VelkorObjectGame>())
            found = part->GetComponentInChildren<RutaLightController>(true);
    // Rolling on within the same lighting must stop here, or the previous and current controllers
    // would become the same one.
    if (!found || found == axle.currentRutaGame.get()) return;
    axle.previusRutaGame = axle.currentRutaGame;
    axle.currentRutaGame = found;
    if (auto* previous = dynamic_cast<RutaLightController*>(axle.previusRutaGame.get()))
        previous->SetLayerForIgnorePlayer();
    found->SetLayerForAffectPlayer();
}

}  // namespace game
