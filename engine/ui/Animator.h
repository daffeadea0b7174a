#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/AnimatorController.h"

namespace engine {

class Transform;

// Where a layer is: its state and how far it has played (1 = one length; keeps growing after the
// end of a clip that does not loop).
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;

    bool IsName(std::string_view n) const { return name == n; }
};

// Plays a controller's states on its object's UI tree: each frame it takes the transitions whose
// triggers are set (using the triggers up), advances the states in game or real time and writes
// the clips' properties.
class Animator : public Behaviour {
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> controller);
    UpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    int layerCount() const;

    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Goes to a state at once.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // One step of `deltaTime` seconds (Update calls it with the frame's time).
    void Advance(float deltaTime);
    void Update() override;
    void OnEnable() override;

  private:
    struct LayerState {
        int state = -1;  // index in the controller's layer (its states may grow later)
        float time = 0;  // seconds in the state
    };
    const AnimatorState* StateOf(int layer) const;
    void EnsureLayers();
    void TakeTransitions(int layer);
    void Apply(const AnimatorState& state, float seconds);
    Transform* Resolve(const std::string& path);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::set<std::string, std::less<>> triggers_;
    std::unordered_map<std::string, Ref<Transform>> paths_;
    UpdateMode updateMode_ = UpdateMode::Normal;
    float speed_ = 1.0f;
};

}  // namespace engine
