#pragma once

#include "engine/core/Core.h"
#include "game/world/TriggerCheckUnderRoof.h"

namespace game {

// Empty components that tell trigger and collision handlers which colliders matter: a handler
// tests whether the other collider's object carries one. The vehicle and world templates put them
// on their colliders.

// A computer-driven vehicle, for crossing detectors and the side and short-range sensors.
class SecureAIDetection : public engine::Behaviour {};
// A crash partner of a traffic vehicle; hides a service zone's floor marker while inside.
class SecureIACollision : public engine::Behaviour {};
// A hood action area of the player's truck.
class SecureTriggerCapot : public engine::Behaviour {};
// A parking probe of the player's rig, counted by the loading and unloading zones.
class SecureTriggerDestino : public engine::Behaviour {};
// The player's truck, for service zones, traffic-light barriers and toll booths.
class TriggerCheckInteractableZone : public engine::Behaviour {};
// TriggerCheckUnderRoof, the roofed volumes, keeps a list of itself: see its own header.
// Markers that no handler looks for.
class WipeSecure : public engine::Behaviour {};
class SecureTriggerDoor : public engine::Behaviour {};
class SecureTriggerFuel : public engine::Behaviour {};
class SecureTriggerMalacate : public engine::Behaviour {};
class SecureTriggerNoRain : public engine::Behaviour {};

// True when the collider's own object carries the marker M.
template <class M>
bool Carries(const engine::Collider* collider) {
    return collider && collider->gameObject()->GetComponent<M>() != nullptr;
}

}  // namespace game
