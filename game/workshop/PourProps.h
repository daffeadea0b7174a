#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

enum class PropActionType;

// The objects the walker holds while pouring, built from the shared palette's pieces: the pump's
// fuel nozzle with its hose stub, the oil can and the coolant jug. Each is made under `parent` at its
// origin, spout along +Z, grip at the origin, so a hand holds it as it comes.
class PourProps {
  public:
    static engine::GameObject* Nozzle(engine::Transform* parent);
    static engine::GameObject* OilCan(engine::Transform* parent);
    static engine::GameObject* CoolantJug(engine::Transform* parent);
    // The object of an action: the nozzle for fuel and premium fuel, the can or jug for the hood.
    static engine::GameObject* For(PropActionType type, engine::Transform* parent);
};

}  // namespace game
