#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/AnimationClip.h"

namespace engine {

// A named state playing a clip (a state without clip just holds).
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
};

// A change of state: from a state (empty: from any state) when its trigger is set (empty: no
// trigger) and, with an exit time, once the state has played that far (normalised time).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;  // the first is the default state
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(std::string_view name) const;
};

// The states and transitions an Animator runs; shared by every animator using it.
class AnimatorController {
  public:
    // Returns the new layer's index.
    int AddLayer(std::string name);
    AnimatorController& AddState(int layer, std::string name, std::shared_ptr<AnimationClip> clip = nullptr,
                                 float speed = 1.0f);
    AnimatorController& AddTransition(int layer, AnimatorTransition transition);
    // The common case: any state goes to `to` when `trigger` is set.
    AnimatorController& AddTriggerTransition(int layer, std::string trigger, std::string to);
    // `from` goes on to `to` once it has played to the end.
    AnimatorController& AddExitTransition(int layer, std::string from, std::string to, float exitTime = 1.0f);

    const std::vector<AnimatorLayer>& layers() const { return layers_; }

  private:
    AnimatorLayer* Layer(int index);
    std::vector<AnimatorLayer> layers_;
};

}  // namespace engine
