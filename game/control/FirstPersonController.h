#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/control/InteractableAreaType.h"
#include "game/core/Singleton.h"

namespace game {

class InteractableArea;
class VirtualJoystick;

// The driver on foot: a capsule body that stands beside the cab when he gets out, walks and turns
// with the keys and the mouse (and the two on-screen sticks with touch controls), looks up and down,
// jumps, crouches, plays footsteps and carries a flashlight. It reports the action areas it walks
// into and the objects within reach that the player presses. Parked under the world and frozen
// while the driver is in the truck.
class FirstPersonController : public Singleton<FirstPersonController> {
  public:
    using ExitTruck = engine::Event<>;
    using EnterTruck = engine::Event<>;
    using EnterArea = engine::Event<InteractableAreaType>;
    using ExitArea = engine::Event<InteractableAreaType>;
    using TouchDownInteractableObject = engine::Event<engine::GameObject*>;
    using TouchUpInteractableObject = engine::Event<engine::GameObject*>;

    static constexpr float kStandingHeight = 2.0f;  // m of capsule
    static constexpr float kHeightStep = 0.2f;      // m per crouch or stand step
    static constexpr float kMinHeight = 0.2f;       // m
    static constexpr float kTurnAside = 50.0f;      // degrees off the truck's heading on getting out
    static constexpr float kPressReach = 10.0f;     // m
    static constexpr float kFootstepVolume = 0.25f;
    static constexpr float kLanternOffVolume = 0.25f;
    static constexpr float kEyeBelowTop = 0.3f;  // m from the top of the capsule to the eyes
    static constexpr engine::Vector3 kHandFromEyes{0.14f, -0.2f, 0.55f};  // m, in the view's axes

    engine::Ref<VirtualJoystick> joystickL;  // walking
    engine::Ref<VirtualJoystick> joystickR;  // looking
    engine::Ref<engine::Transform> camViewer;
    engine::Ref<engine::Transform> playerHand;  // under the eyes, low and right: what is held shows there
    int fieldOfView = 65;    // degrees, vertical
    float movSpeed = 1.4f;   // m/s at full stick
    float rotSpeed = 90.0f;  // degrees/s at full stick
    float jumpForce = 220.0f;  // N·s upwards: about 0.4 m for his 80 kg
    bool isJumpReady = false;
    // Desktop look: degrees per pixel of mouse drag.
    float mouseLookSpeed = 0.25f;
    engine::Ref<engine::Light> linterna;
    std::shared_ptr<engine::AudioClip> footStepRight, footStepLeft, jumpStart, jumpEnd, lanternOn, lanternOff;
    uint32_t interactableLayerMask = 0xFFFFFFFFu;
    engine::Ref<InteractableArea> currentArea;
    engine::Ref<engine::CapsuleCollider> col;
    bool isActive = false;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::AudioSource> audioSource;
    bool isFootstepRight = false;
    float inputMovementX = 0.0f;  // -1..1
    float inputMovementZ = 0.0f;  // -1..1
    float inputViewX = 0.0f;      // -1..1
    float inputRotationY = 0.0f;  // -1..1
    bool isMovementLocked = false;
    bool isViewLocked = false;
    float walkSpeed = 0.0f;  // 0..1
    engine::Ref<InteractableArea> interactableArea;
    engine::Ref<engine::GameObject> selectedInteractableObject;
    // The last one-shot the walker played and its volume, 0..1.
    std::shared_ptr<engine::AudioClip> lastPlayed;
    float lastPlayedVolume = 0.0f;
    bool walkAnimation = false;       // the walk animation's "Walk" flag
    float walkAnimationSpeed = 0.0f;  // its playback speed

    static inline ExitTruck onExitTruck;
    static inline EnterTruck onEnterTruck;
    static inline EnterArea onEnterArea;
    static inline ExitArea onExitArea;
    static inline TouchDownInteractableObject onTouchDownInteractableObject;
    static inline TouchUpInteractableObject onTouchUpInteractableObject;

    bool IsGrounded() const { return isGrounded_; }
    bool IsCrouched() const { return isCrouched_; }
    bool IsFalling() const { return isFalling_; }
    float CapsuleHeight() const { return height_; }

    // Whether the on-screen sticks are the controls on foot (touch chosen or a touch screen); the
    // keys and the mouse work in every mode.
    static bool UsesTouchControls();

    // A walker with its body, head, light and sound, at the scene's root.
    static FirstPersonController* Create();

    void SetPositionNextToTruck();
    void SetDesactivatedPosition();
    void Jump();
    void CrouchPosition();
    void NormalPosition();
    void PlayFootstepSound();
    void Linterna();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    void ReadInput();
    void DetectPress();
    void SetHeight(float height);
    void Play(const std::shared_ptr<engine::AudioClip>& clip, float volume);

    bool isGrounded_ = false;
    bool isCrouched_ = false;
    bool isFalling_ = false;
    float height_ = kStandingHeight;
    float footstepTimer_ = 0.0f;  // s walked since the last step
    engine::Vector3 lastMouse_;   // screen pixels
    bool wasDragging_ = false;
    engine::EventHandle enterFirstPerson_;
    engine::EventHandle exitFirstPerson_;
};

}  // namespace game
