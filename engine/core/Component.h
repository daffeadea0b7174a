#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Anything attached to a game object. Engine components (colliders, renderers...) hook the same
// lifecycle as game behaviours.
class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    // Cached: a transform is fixed for its object's life, and this is read on every step.
    Transform* transform() const { return transform_; }
    // A component's name is its object's name.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Lifecycle. Awake runs once, when the object is first active; OnEnable/OnDisable each time the
    // component becomes active and enabled or stops being so; OnDestroy once, if Awake ran.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnRectTransformDimensionsChange() {}

    virtual bool enabledSelf() const { return true; }
    // Kept as the object's activity, the component's enabled flag and its OnEnable change, since
    // per-step callers (wheels, UI) read it far more often than it changes.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    bool hasAwoken() const { return awoken_; }
    // The transform watchers (bits of Transform::Watcher) this component belongs to, so a watcher
    // finds its components on a changed object without a cast each.
    uint8_t watcherBits() const { return watcherBits_; }
    // Whether the component's class overrides OnBecameVisible or OnBecameInvisible, found as it is
    // added, so the cull knows the listeners on an object without a cast.
    bool listensForVisibility() const { return listensForVisibility_; }

  protected:
    void SetWatcherBits(uint8_t bits) { watcherBits_ = bits; }
    void MarkPendingDestroy() override;
    void DestroyNow() override;

  private:
    friend class GameObject;
    friend class Behaviour;
    void DoAwake();
    void DoEnable();
    void DoDisable();
    void SetEnabledState(bool on);
    void RefreshActiveAndEnabled();

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool activeAndEnabled_ = false;
    uint8_t watcherBits_ = 0;
    bool listensForVisibility_ = false;
};

// Which per-frame callbacks a behaviour class overrides; found at AddComponent so that the loop only
// calls what exists.
enum BehaviourCallbacks : uint8_t {
    kCallsStart = 1,
    kCallsUpdate = 2,
    kCallsFixedUpdate = 4,
    kCallsLateUpdate = 8,
    // Any of OnTriggerEnter/Stay/Exit or OnCollisionEnter/Stay/Exit: the physics tells only these.
    kCallsContacts = 16,
};

// A component that can be enabled and disabled, with per-frame callbacks, routines and delayed calls.
class Behaviour : public Component {
  public:
    Behaviour();
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool enabledSelf() const override { return enabled_; }

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnWillRenderObject() {}
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine at once up to its first wait. Routines end with the object's deactivation
    // or destruction (not with disabling the behaviour).
    Coroutine StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(const Coroutine& coroutine);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                         std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    uint8_t callbackMask() const { return callbacks_; }
    bool hasStarted() const { return started_; }

  private:
    friend class GameObject;
    friend class BehaviourRegistry;
    bool enabled_ = true;
    bool started_ = false;
    uint8_t callbacks_ = kCallsStart | kCallsUpdate | kCallsFixedUpdate | kCallsLateUpdate | kCallsContacts;
    int slot_[4] = {-1, -1, -1, -1};  // positions in the registry's start/update/fixed/late lists
};

// Logs the exception being handled as an error tagged with the object's class; call inside a catch.
void ReportException(const Object* where, const char* callback);

// Calls a callback of an object; what it throws is logged and swallowed so the loop goes on.
template <typename F>
inline void SafeInvoke(const Object* where, const char* callback, F&& call) {
    try {
        call();
    } catch (...) {
        ReportException(where, callback);
    }
}

}  // namespace engine
