#pragma once

#include "engine/core/Core.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "game/control/InteractableAreaType.h"
#include "game/control/OnFootServices.h"
#include "game/core/Singleton.h"

namespace game {

class VirtualJoystick;

// The on-foot panel: the walking and looking sticks, the walker's own jump, crouch and flashlight
// buttons, and by where the driver stands a button to get back in, to uncouple the trailer or to
// crank its legs, and the service panels of the zone.
class FirstPersonModeUI : public Singleton<FirstPersonModeUI> {
  public:
    static constexpr float kCrankLeverDegrees = 10.0f;
    // The walker's buttons' keys on the desktop; a locked button locks its key.
    static constexpr engine::KeyCode kJumpKey = engine::KeyCode::Space;
    static constexpr engine::KeyCode kCrouchKey = engine::KeyCode::LeftControl;
    static constexpr engine::KeyCode kFlashlightKey = engine::KeyCode::L;
    // Capsule height a crouch takes the walker down to, m.
    static constexpr float kCrouchedHeight = 1.2f;

    engine::Ref<engine::GameObject> panelGeneral;
    engine::Ref<engine::GameObject> panelJoysticks;
    engine::Ref<engine::Button> btnEnterTruck;
    engine::Ref<engine::Button> btnUnhook;
    engine::Ref<engine::Button> btnMalacate;
    engine::Ref<engine::Button> btnJump, btnCrouch, btnLinterna;
    bool isCrankLeverShown = false;
    bool isKingpinCameraOn = false;

    // The panel on its own screen canvas, with its sticks handed to the walker.
    static FirstPersonModeUI* Create();

    void OnClickUnhookTrailerBtn();
    void OnClickMalacateBtn();
    // Standing he jumps; crouched he stands up.
    void OnClickJumpBtn();
    // Down to a crouch, or up again when crouched.
    void OnClickCrouchBtn();
    void OnClickLinternaBtn();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnExitTruck();
    void OnEnterTruck();
    void OnEnterArea(InteractableAreaType type);
    void OnExitArea(InteractableAreaType type);
    void OnClickPointPart(OnFootPartPoint kind);
    void OnHook();
    void CommonEnd();
    void CrankLever(bool show);
    static void Show(const engine::Ref<engine::Button>& button, bool show);
    static void Show(const engine::Ref<engine::GameObject>& object, bool show);

    engine::EventHandle exitTruck_, enterTruck_, enterArea_, exitArea_, startCharge_, stopCharge_,
        clickPoint_, hook_;
};

}  // namespace game
