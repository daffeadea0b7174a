/*
 * Runs one state per controller layer and writes that state's clip values onto the object tree.
 * Each frame Update passes game or unscaled time to Advance, which, layer by layer, takes at most
 * one transition, moves the state's time on and applies the clip. Play and OnEnable apply a state
 * directly, without waiting for the next step. The layers share one set of triggers and one cache
 * of resolved paths.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Every layer starts again from its default state and paths are looked up afresh, but triggers
// already set stay set.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.clear();
    paths_.clear();
    EnsureLayers();
}

int Animator::layerCount() const {
    return controller_ ? static_cast<int>(controller_->layers().size()) : 0;
}

void Animator::EnsureLayers() {
    if (!controller_) return;
    const auto& layers = controller_->layers();
    if (layers_.size() < layers.size()) layers_.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        // Only layers without a state get the default, so running layers keep their place. A layer
        // that was empty picks up its first state here once one has been added.
        if (layers_[i].state < 0 && !layers[i].states.empty()) layers_[i].state = 0;
    }
}

// The pointer goes into the controller's state vector, so it must not be kept while states may be
// added; that is why layers store an index.
const AnimatorState* Animator::StateOf(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    const auto& states = controller_->layers()[static_cast<size_t>(layer)].states;
    const int s = layers_[static_cast<size_t>(layer)].state;
    return s >= 0 && s < static_cast<int>(states.size()) ? &states[static_cast<size_t>(s)] : nullptr;
}

namespace {
// Pointer subtraction: `state` must be an element of this layer's own vector, or null, which gives
// -1.
int IndexOf(const AnimatorLayer& layer, const AnimatorState* state) {
    return state ? static_cast<int>(state - layer.states.data()) : -1;
}
}  // namespace

// Nothing resets a layer when the animator is disabled, so enabling it again shows the state and
// time where it stopped.
void Animator::OnEnable() {
    EnsureLayers();
    // The default states show their first frame at once, not a frame late.
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
        if (const AnimatorState* s = StateOf(i)) Apply(*s, layers_[static_cast<size_t>(i)].time);
    }
}

void Animator::SetTrigger(std::string_view name) {
    triggers_.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return triggers_.find(name) != triggers_.end();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureLayers();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
    const AnimatorState* s = controller_->layers()[static_cast<size_t>(layer)].FindState(stateName);
    if (!s) {
        Log::Warningf("[Animator] '{}' has no state '{}'", gameObject() ? gameObject()->name() : "",
                      stateName);
        return;
    }
    const float length = s->clip ? s->clip->length() : 0;
    // The start is given in clip lengths but stored in seconds: 0.5 of a 2 second clip starts at
    // 1. A state without clip starts at 0.
    layers_[static_cast<size_t>(layer)] = {IndexOf(controller_->layers()[static_cast<size_t>(layer)], s),
                                           normalizedTime * length};
    Apply(*s, normalizedTime * length);
}

// The time is not wrapped: 3 seconds into a 2 second clip reads 1.5, looping or not. A layer
// without a state gives an empty name and zeros.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const AnimatorState* s = StateOf(layer);
    if (!s) return {};
    const float time = layers_[static_cast<size_t>(layer)].time;
    const float length = s->clip ? s->clip->length() : 0;
    // A state without length has played through at once.
    const float normalized = length > 0 ? time / length : 1.0f;
    return {s->name, normalized, length, s->clip && s->clip->isLooping()};
}

// The first transition that fits, in the order they were added, wins and ends the search. The
// tests use the time reached by the previous step.
void Animator::TakeTransitions(int layer) {
    LayerState& l = layers_[static_cast<size_t>(layer)];
    const AnimatorLayer& def = controller_->layers()[static_cast<size_t>(layer)];
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
    const AnimatorState* current = StateOf(layer);
    for (const AnimatorTransition& t : def.transitions) {
        if (!t.from.empty() && (!current || t.from != current->name)) continue;
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        if (t.hasExitTime && info.normalizedTime < t.exitTime) continue;
        // With neither a trigger nor an exit time there is nothing to wait for, so such a
        // transition is never taken.
        if (t.trigger.empty() && !t.hasExitTime) continue;
        const AnimatorState* next = def.FindState(t.to);
        // Checked before the trigger is used up, so an unknown target leaves the trigger set for a
        // later transition.
        if (!next) continue;
        // Triggers are shared, so layers with a higher index no longer see this one in the same
        // step.
        if (!t.trigger.empty()) ResetTrigger(t.trigger);
        // The new state starts at 0; time played past the exit point is not carried over.
        l = {IndexOf(def, next), 0};
        return;
    }
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    EnsureLayers();
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
        // Transitions come before the time moves, so a state entered here already advances by this
        // step, while an exit time reached in this step is noticed in the next one.
        TakeTransitions(i);
        const AnimatorState* s = StateOf(i);
        if (!s) continue;
        LayerState& l = layers_[static_cast<size_t>(i)];
        // Both speeds multiply: a step of 0.1 seconds at animator speed 2 and state speed 0.5 adds
        // 0.1.
        l.time += dt * speed_ * s->speed;
        Apply(*s, l.time);
    }
}

void Animator::Update() {
    Advance(updateMode_ == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

Transform* Animator::Resolve(const std::string& path) {
    if (path.empty()) return transform();
    auto it = paths_.find(path);
    // An empty entry counts as a miss, so a path that found nothing is searched again on every
    // use.
    if (it != paths_.end() && it->second) return it->second.get();
    Transform* t = transform()->Find(path);
    paths_[path] = t;
    return t;
}

void Animator::Apply(const AnimatorState& state, float seconds) {
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    const float length = clip.length();
    float t = seconds;
    // At 5 seconds a 2 second clip shows second 1 when looping and holds second 2 when not. A
    // looping clip at exactly 2 is back at 0.
    if (length > 0) t = clip.isLooping() ? std::fmod(seconds, length) : std::min(seconds, length);
    for (const AnimationTrack& track : clip.tracks()) {
        Transform* target = Resolve(track.path);
        if (!target) continue;
        const float v = track.curve.Evaluate(t);
        auto* rt = dynamic_cast<RectTransform*>(target);
        GameObject* go = target->gameObject();
        switch (track.property) {
            case AnimatedProperty::AnchoredPositionX:
            case AnimatedProperty::AnchoredPositionY:
            case AnimatedProperty::SizeDeltaX:
            case AnimatedProperty::SizeDeltaY: {
                // Position and size exist only on a RectTransform; on a plain transform these
                // tracks do nothing.
                if (!rt) break;
                const bool position = track.property == AnimatedProperty::AnchoredPositionX ||
                                      track.property == AnimatedProperty::AnchoredPositionY;
                const int axis = track.property == AnimatedProperty::AnchoredPositionX ||
                                         track.property == AnimatedProperty::SizeDeltaX
                                     ? 0
                                     : 1;
                Vector2 value = position ? rt->anchoredPosition() : rt->sizeDelta();
                // An unchanged value skips the setter, so a clip held at its end does not keep
                // writing the same rectangle.
                if (value[axis] == v) break;
                value[axis] = v;
                position ? rt->SetAnchoredPosition(value) : rt->SetSizeDelta(value);
                break;
            }
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY:
            case AnimatedProperty::Scale: {
                Vector3 s = target->localScale();
                // Scale passes both tests and writes x and y; ScaleX and ScaleY each pass one. The
                // z scale is kept.
                if (track.property != AnimatedProperty::ScaleY) s.x = v;
                if (track.property != AnimatedProperty::ScaleX) s.y = v;
                if (!s.Equals(target->localScale())) target->SetLocalScale(s);
                break;
            }
            case AnimatedProperty::RotationZ:
                // Sets the whole rotation, so any tilt about x or y is replaced by 0.
                target->SetLocalEulerAngles(Vector3(0, 0, v));
                break;
            case AnimatedProperty::Alpha:
                if (auto* group = go->GetComponent<CanvasGroup>()) {
                    group->SetAlpha(v);
                    break;
                }
                // Without a canvas group, Alpha goes on as a colour track and ends up as channel 3
                // below.
                [[fallthrough]];
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA:
                if (auto* g = go->GetComponent<Graphic>()) {
                    Color c = g->color();
                    const int channel = track.property == AnimatedProperty::ColorR   ? 0
                                        : track.property == AnimatedProperty::ColorG ? 1
                                        : track.property == AnimatedProperty::ColorB ? 2
                                                                                     : 3;
                    c[channel] = v;
                    g->SetColor(c);
                }
                break;
        }
    }
}

}  // namespace engine
