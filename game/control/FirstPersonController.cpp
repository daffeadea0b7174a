/*
 * Moves a person on foot through the level, from getting out of the truck until getting back in.
 * Create builds him parked far below; the camera manager's enter and exit events place him beside
 * the truck or park him again, and isActive lets the work of Update and FixedUpdate run only in
 * between. Update reads sticks, keys and mouse into the input fields, moves and turns him, times
 * his footsteps and looks for presses on objects. FixedUpdate tests the ground and derives from
 * those fields the walking state that times the steps.
 */
#include "game/control/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/control/CameraHost.h"
#include "game/control/CameraManager.h"
#include "game/control/InputManager.h"
#include "game/control/InteractableArea.h"
#include "game/control/MouseTouchManager.h"
#include "game/control/VirtualJoystick.h"
#include "game/control/WalkerSounds.h"

namespace game {

namespace {

constexpr float kCapsuleRadius = 0.3f;    // m
// Starting above the feet lets the ray find ground that the feet have sunk into slightly. With its
// length of 0.5 it ends 0.1 m below them, which is the gap still taken for standing.
constexpr float kGroundRayRise = 0.4f;    // m above the feet
constexpr float kGroundRayLength = 0.5f;  // m
constexpr float kStepSeconds = 0.55f;     // s between steps at full walking speed
constexpr float kWalkerMass = 80.0f;      // kg
constexpr float kMaxPitch = 80.0f;        // degrees up or down
const engine::Vector3 kParked(0.0f, -100.0f, 0.0f);

// Opposite keys held together cancel to 0, and two keys for the same direction still count as 1. A
// caller without a second key passes the first one twice.
float Axis(engine::KeyCode positive, engine::KeyCode positiveAlt, engine::KeyCode negative,
           engine::KeyCode negativeAlt) {
    float v = 0.0f;
    if (engine::Input::GetKey(positive) || engine::Input::GetKey(positiveAlt)) v += 1.0f;
    if (engine::Input::GetKey(negative) || engine::Input::GetKey(negativeAlt)) v -= 1.0f;
    return v;
}

}  // namespace

FirstPersonController* FirstPersonController::Create() {
    engine::GameObject* go = engine::GameObject::Create("FirstPersonController");
    // Parked before its body exists: a body made at the origin would stand there for the physics
    // until the next step, where the drive test and the level place the truck.
    go->transform()->SetLocalPosition(kParked);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(kWalkerMass);
    // Contacts must not tip him over; he is turned by Update through the transform instead.
    body->SetConstraints(engine::kFreezeRotation);
    // Parked, he is kinematic and without gravity, or he would go on falling from there.
    // SetPositionNextToTruck reverses both.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(kCapsuleRadius);
    engine::GameObject* head = engine::GameObject::Create("CamViewer", go->transform());
    engine::GameObject* lamp = engine::GameObject::Create("Linterna", head->transform());
    auto* light = lamp->AddComponent<engine::Light>(engine::LightType::Spot);
    light->SetRange(25.0f);
    light->SetSpotAngle(45.0f);
    light->SetIntensity(1.6f);
    light->SetEnabled(false);
    engine::GameObject* hand = engine::GameObject::Create("PlayerHand", head->transform());
    hand->transform()->SetLocalPosition(kHandFromEyes);
    // Turned a little inwards, as a right hand holds a thing out before the eyes.
    hand->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, -12.0f, 0.0f));
    // Added after the body and the capsule, which Awake looks up on this object.
    auto* walker = go->AddComponent<FirstPersonController>();
    walker->camViewer = head->transform();
    walker->playerHand = hand->transform();
    walker->linterna = light;
    walker->audioSource = go->AddComponent<engine::AudioSource>();
    walker->footStepLeft = WalkerSounds::FootstepLeft();
    walker->footStepRight = WalkerSounds::FootstepRight();
    walker->jumpStart = WalkerSounds::JumpStart();
    walker->jumpEnd = WalkerSounds::JumpEnd();
    walker->lanternOn = WalkerSounds::LanternOn();
    walker->lanternOff = WalkerSounds::LanternOff();
    // Has to follow the setting of camViewer: SetHeight places the head as well as sizing the
    // capsule, and skips whichever of the two is missing.
    walker->SetHeight(kStandingHeight);
    walker->transform()->SetLocalPosition(kParked);
    return walker;
}

void FirstPersonController::Awake() {
    // References that are already set are kept; the search fills in missing ones.
    if (!col) col = GetComponentInChildren<engine::CapsuleCollider>(true);
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

// The handlers capture this, so the returned handles are kept for OnDisable to take them off
// again. Left on, the events would go on calling a walker that is disabled or gone.
void FirstPersonController::OnEnable() {
    enterFirstPerson_ = CameraManager::OnCameraEnterFirstPerson += [this] { SetPositionNextToTruck(); };
    exitFirstPerson_ = CameraManager::OnCameraExitFirstPerson += [this] { SetDesactivatedPosition(); };
}

void FirstPersonController::OnDisable() {
    CameraManager::OnCameraEnterFirstPerson -= enterFirstPerson_;
    CameraManager::OnCameraExitFirstPerson -= exitFirstPerson_;
}

void FirstPersonController::SetHeight(float height) {
    height_ = std::clamp(height, kMinHeight, kStandingHeight);
    if (engine::CapsuleCollider* capsule = col.get()) {
        capsule->SetHeight(height_);
        capsule->SetCenter(engine::Vector3(0.0f, height_ * 0.5f, 0.0f));
    }
    if (engine::Transform* head = camViewer.get())
        head->SetLocalPosition(engine::Vector3(0.0f, std::max(0.1f, height_ - kEyeBelowTop), 0.0f));
}

// Places him at the host's spawn point, turned from the truck's heading by kTurnAside, and hands
// him over to the physics. Without a spawn point he becomes active where he stands.
void FirstPersonController::SetPositionNextToTruck() {
    CameraHost::Port* host = CameraHost::port();
    engine::Transform* spawn = host ? host->FirstPersonSpawn() : nullptr;
    engine::Transform* truck = host ? host->TruckRoot() : nullptr;
    engine::Transform* self = transform();
    if (spawn) {
        // The spawn is his parent just long enough to take over its position; he is released with
        // his world pose kept, so that he does not ride along with the truck.
        self->SetParent(spawn, false);
        self->SetLocalPosition(engine::Vector3::zero());
        self->SetRotation(truck ? truck->rotation() : spawn->rotation());
        self->Rotate(engine::Vector3::up(), kTurnAside);
        self->SetParent(nullptr, true);
        // Keeps the heading alone: on a slope the truck's pitch and roll would otherwise leave him
        // leaning, and frozen rotation would hold him so.
        self->SetEulerAngles(engine::Vector3(0.0f, self->eulerAngles().y, 0.0f));
    }
    if (engine::Transform* head = camViewer.get()) head->SetLocalEulerAngles(engine::Vector3::zero());
    isActive = true;
    if (engine::Rigidbody* body = rb.get()) {
        // The body takes the pose whole: setting one part writes the body's other part back.
        const engine::Vector3 position = self->position();
        const engine::Quaternion rotation = self->rotation();
        body->SetRotation(rotation);
        body->SetPosition(position);
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        // Speed left over from an earlier walk or fall must not carry over.
        body->SetVelocity(engine::Vector3::zero());
    }
    // Comes last, so that listeners find him placed and active.
    onExitTruck.Invoke();
}

// Undoes SetPositionNextToTruck: he is parked, taken out of the physics and made to leave the area
// he was in, if any. Clearing isActive stops Update and FixedUpdate at their first line.
void FirstPersonController::SetDesactivatedPosition() {
    transform()->SetLocalPosition(kParked);
    isActive = false;
    if (engine::Rigidbody* body = rb.get()) {
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        body->SetPosition(transform()->position());
    }
    if (InteractableArea* area = currentArea.get()) {
        // Parked far away: the area he stood in is left without a trigger contact.
        currentArea = nullptr;
        onExitArea.Invoke(area->type);
    }
    onEnterTruck.Invoke();
}

// A running InputManager decides by its chosen mode; before there is one, the kind of machine
// does.
bool FirstPersonController::UsesTouchControls() {
    if (const InputManager* input = InputManager::Existing())
        return input->inputMode == ControllerMode::Touch;
    return MouseTouchManager::ModeForThisMachine() == ControlMode::Touch;
}

void FirstPersonController::ReadInput() {
    const VirtualJoystick* move = joystickL.get();
    const VirtualJoystick* look = joystickR.get();
    inputMovementX = move ? move->x : 0.0f;
    inputMovementZ = move ? move->y : 0.0f;
    inputRotationY = look ? look->x : 0.0f;
    // Looking down is positive here, so the stick's upward y is negated; numpad 2 counts up and
    // numpad 8 down for the same reason.
    inputViewX = look ? -look->y : 0.0f;
    // The keys walk whatever the controls: W/S and the up and down arrows go, A/D step aside, the
    // left and right arrows turn and the numpad looks as it does in the cab.
    using K = engine::KeyCode;
    // Stick and key add up, but not past full speed: 0.6 from the stick and 1 from the key give 1.
    inputMovementX = std::clamp(inputMovementX + Axis(K::D, K::D, K::A, K::A), -1.0f, 1.0f);
    inputMovementZ = std::clamp(inputMovementZ + Axis(K::W, K::UpArrow, K::S, K::DownArrow), -1.0f, 1.0f);
    inputRotationY =
        std::clamp(inputRotationY + Axis(K::RightArrow, K::Keypad6, K::LeftArrow, K::Keypad4), -1.0f, 1.0f);
    inputViewX = std::clamp(inputViewX + Axis(K::Keypad2, K::Keypad2, K::Keypad8, K::Keypad8), -1.0f, 1.0f);
    // A drag of the mouse outside the buttons looks, as the look stick does on a touch screen.
    const MouseTouchManager* pointer = MouseTouchManager::Existing();
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector3 d = mouse - lastMouse_;
    lastMouse_ = mouse;
    const bool dragging =
        pointer && pointer->editorControlMode == ControlMode::Mouse && pointer->mouse.isActive;
    // The first frame of a drag just marks it, as the pointer's jump to the place of the press is
    // not part of the drag.
    if (dragging && wasDragging_ && rotSpeed > 0.0f) {
        // Update multiplies by rotSpeed and the frame time, so dividing by them here makes the
        // turn depend on the pointer's way alone. With rotSpeed 100, a frame of 0.02 s and
        // mouseLookSpeed 0.2, a move of 10 adds 2 / 2 = 1, which turns him 2 degrees. The lower
        // bound avoids a division by zero while time stands still.
        const float perFrame = rotSpeed * std::max(engine::Time::deltaTime(), 1e-4f);
        inputRotationY += d.x * mouseLookSpeed / perFrame;
        inputViewX -= d.y * mouseLookSpeed / perFrame;
    }
    wasDragging_ = dragging;
}

void FirstPersonController::Update() {
    if (!isActive) return;
    const float dt = engine::Time::deltaTime();
    ReadInput();
    if (!isMovementLocked)
        transform()->Translate(
            engine::Vector3(inputMovementX * movSpeed * dt, 0.0f, inputMovementZ * movSpeed * dt));
    if (!isViewLocked) {
        transform()->Rotate(engine::Vector3::up(), inputRotationY * rotSpeed * dt);
        if (engine::Transform* head = camViewer.get()) {
            head->Rotate(engine::Vector3::right(), inputViewX * rotSpeed * dt);
            // The head stops short of straight up and down, where the view would turn over.
            float pitch = head->localEulerAngles().x;
            // Brings angles from 0 to 360 into -180 to 180 before the clamp: 350 is 10 degrees up
            // and has to stay -10, not become 80.
            if (pitch > 180.0f) pitch -= 360.0f;
            head->SetLocalEulerAngles(engine::Vector3(std::clamp(pitch, -kMaxPitch, kMaxPitch), 0.0f, 0.0f));
        }
    }
    // The steps follow the walk: one foot per stride at the pace the sticks give.
    if (walkAnimation) {
        // The timer runs at the walking speed, so steps come 0.55 s apart at full speed and 1.1 s
        // apart at half speed.
        footstepTimer_ += dt * walkSpeed;
        if (footstepTimer_ >= kStepSeconds) {
            footstepTimer_ = 0.0f;
            PlayFootstepSound();
        }
    }
    DetectPress();
}

// Reports a press on an interactable object and later its release, holding one object at a time.
// The release goes to the object pressed first, even if the pointer has left it since.
void FirstPersonController::DetectPress() {
    const MouseTouchManager* pointer = MouseTouchManager::Existing();
    engine::Camera* camera = engine::Camera::main();
    if (!pointer || !camera) return;
    bool pressed = false;
    bool released = false;
    engine::Vector3 position;
    if (pointer->editorControlMode == ControlMode::Touch) {
        const engine::Touch& touch = pointer->touchFingerA.touch;
        pressed = pointer->touchFingerA.isActive && touch.phase == engine::TouchPhase::Began;
        // Does not ask for isActive as the press does, so a finger that has ended still counts as
        // released.
        released = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        position = engine::Vector3(touch.position.x, touch.position.y, 0.0f);
    } else {
        pressed = engine::Input::GetMouseButtonDown(0);
        released = engine::Input::GetMouseButtonUp(0);
        position = engine::Input::mousePosition();
    }
    // While an object is held, another press is ignored, so the down and up events stay in pairs.
    if (pressed && !selectedInteractableObject) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(camera->ScreenPointToRay(position), hit, kPressReach,
                                     interactableLayerMask) &&
            hit.collider) {
            selectedInteractableObject = hit.collider->gameObject();
            onTouchDownInteractableObject.Invoke(hit.collider->gameObject());
        }
    }
    if (released && selectedInteractableObject) {
        engine::GameObject* object = selectedInteractableObject.get();
        // Cleared before the event, so that a listener finds no object held any more.
        selectedInteractableObject = nullptr;
        onTouchUpInteractableObject.Invoke(object);
    }
}

// Works on the inputs of the latest Update. Ground, falling and walking are settled here, and
// Update uses walkAnimation and walkSpeed for the footsteps.
void FirstPersonController::FixedUpdate() {
    if (!isActive) return;
    const engine::Vector3 origin = transform()->position() + engine::Vector3::up() * kGroundRayRise;
    engine::RaycastHit hit;
    // The walker's own capsule is not ground.
    bool grounded = false;
    // Collects the hits along the ray instead of the nearest one, since his own capsule could hide
    // the ground behind it. Triggers are ignored, so an interactable area is not taken for a
    // floor.
    for (const engine::RaycastHit& h :
         engine::Physics::RaycastAll(origin, engine::Vector3::down(), kGroundRayLength,
                                     engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Ignore)) {
        if (h.collider && h.collider != col.get()) grounded = true;
    }
    if (grounded) {
        // Sounds once per landing: the flag is set by a step in the air and cleared right after.
        if (isFalling_) Play(jumpEnd, 1.0f);
        isFalling_ = false;
        isGrounded_ = true;
    } else {
        isGrounded_ = false;
        isFalling_ = true;
    }
    if (!isMovementLocked) {
        // Forward and sideways parts are added and capped: 0.3 and 0.4 give 0.7, two full parts
        // give 1. Turning does not count as walking.
        walkSpeed = std::min(std::abs(inputMovementZ) + std::abs(inputMovementX), 1.0f);
        walkAnimation = isGrounded_ && walkSpeed > 0.0f;
        // Twice the walking speed; on standing still the last value is kept.
        walkAnimationSpeed = walkAnimation ? walkSpeed * 2.0f : walkAnimationSpeed;
    } else {
        walkAnimation = false;
        walkSpeed = 0.0f;
    }
}

// Serves as both jump and stand up. After a crouch, calls first raise him by kHeightStep each; a
// call at full height then only sets isJumpReady, and the next one jumps if he is on the ground.
void FirstPersonController::Jump() {
    if (isGrounded_ && height_ >= kStandingHeight && isJumpReady) {
        Play(jumpStart, 1.0f);
        // The force is an impulse, so his mass divides it: a jumpForce of 400 on 80 kg would give
        // 5 m/s upwards.
        if (engine::Rigidbody* body = rb.get())
            body->AddForce(engine::Vector3::up() * jumpForce, engine::ForceMode::Impulse);
    }
    if (height_ < kStandingHeight || isJumpReady) {
        SetHeight(height_ + kHeightStep);
    } else {
        isJumpReady = true;
    }
}

// Lowers him one step per call, down to kMinHeight, and takes back the readiness to jump, which
// Jump has to restore.
void FirstPersonController::CrouchPosition() {
    isJumpReady = false;
    SetHeight(height_ - kHeightStep);
}

// Stands him up in one go but leaves isJumpReady alone, so after a crouch the first Jump still
// only makes him ready.
void FirstPersonController::NormalPosition() {
    SetHeight(kStandingHeight);
    isCrouched_ = false;
}

// Flips the foot after playing, so that left and right alternate.
void FirstPersonController::PlayFootstepSound() {
    Play(isFootstepRight ? footStepRight : footStepLeft, kFootstepVolume);
    isFootstepRight = !isFootstepRight;
}

void FirstPersonController::Linterna() {
    engine::Light* light = linterna.get();
    if (!light) return;
    const bool on = !light->enabled();
    light->SetEnabled(on);
    // Each switch plays its own click.
    if (on) {
        Play(lanternOn, 1.0f);
    } else {
        Play(lanternOff, kLanternOffVolume);
    }
}

// Records the clip and volume even when there is no source or no clip to play.
void FirstPersonController::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    lastPlayed = clip;
    lastPlayedVolume = volume;
    if (engine::AudioSource* source = audioSource.get(); source && clip) source->PlayOneShot(clip, volume);
}

// interactableArea follows the latest contact and becomes null for a collider without an area,
// while currentArea changes for real areas alone and is what SetDesactivatedPosition goes by.
void FirstPersonController::OnTriggerEnter(engine::Collider& other) {
    InteractableArea* area = other.GetComponent<InteractableArea>();
    interactableArea = area;
    if (!area) return;
    currentArea = area;
    onEnterArea.Invoke(area->type);
}

void FirstPersonController::OnTriggerExit(engine::Collider& other) {
    InteractableArea* area = other.GetComponent<InteractableArea>();
    interactableArea = area;
    if (!area) return;
    currentArea = nullptr;
    // Sent after currentArea is cleared, the same order as when he is parked inside an area.
    onExitArea.Invoke(area->type);
}

}  // namespace game
