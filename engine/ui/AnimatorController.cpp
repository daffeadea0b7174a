/*
 * Builds the layers, states and transitions that animators read. The Add calls for states and
 * transitions create missing layers through Layer and return the controller, so they can be
 * chained.
 */
#include "engine/ui/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

// With duplicate names the first state wins. The pointer holds only until states are added to the
// layer.
const AnimatorState* AnimatorLayer::FindState(std::string_view n) const {
    for (const AnimatorState& s : states) {
        if (s.name == n) return &s;
    }
    return nullptr;
}

int AnimatorController::AddLayer(std::string name) {
    layers_.push_back({std::move(name), {}, {}});
    return static_cast<int>(layers_.size() - 1);
}

// Fills the gap up to `index`: asking for 2 on an empty controller makes layers 0, 1 and 2. A
// negative index gives null, and the callers then add nothing.
AnimatorLayer* AnimatorController::Layer(int index) {
    if (index < 0) return nullptr;
    while (static_cast<int>(layers_.size()) <= index) AddLayer(layers_.empty() ? "Base Layer" : "Layer");
    return &layers_[static_cast<size_t>(index)];
}

AnimatorController& AnimatorController::AddState(int layer, std::string name,
                                                 std::shared_ptr<AnimationClip> clip, float speed) {
    if (AnimatorLayer* l = Layer(layer)) l->states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(int layer, AnimatorTransition transition) {
    if (AnimatorLayer* l = Layer(layer)) {
        // Only a warning: the transition is kept and works once the state is added later.
        if (!l->FindState(transition.to)) {
            Log::Warningf("[Animator] A transition goes to the unknown state '{}'", transition.to);
        }
        l->transitions.push_back(std::move(transition));
    }
    return *this;
}

AnimatorController& AnimatorController::AddTriggerTransition(int layer, std::string trigger, std::string to) {
    return AddTransition(layer, {"", std::move(to), std::move(trigger), false, 1.0f});
}

AnimatorController& AnimatorController::AddExitTransition(int layer, std::string from, std::string to,
                                                          float exitTime) {
    return AddTransition(layer, {std::move(from), std::move(to), "", true, exitTime});
}

}  // namespace engine
