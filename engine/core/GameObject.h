/*
 * Declares the scene node and the typed component lookups on it. AddComponent works out at compile
 * time which callbacks a behaviour class overrides, stores that in the component and passes it to
 * Attach, which takes ownership and may wake it at once. The lookups use dynamic_cast over the
 * component list and skip components awaiting destruction; the child and parent variants walk the
 * transform links and apply the same test on each object. Component's own lookups, defined at the
 * end, forward to its object.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// Bits to be combined: kHideInHierarchy | kDontSave is 3.
enum HideFlags : uint8_t { kHideNone = 0, kHideInHierarchy = 1, kDontSave = 2 };

namespace detail {
// Builds the mask from the type of &T::Name. Where T and its bases leave a callback alone, the
// name resolves to Behaviour's member and the type matches; an override in T or in a class between
// gives another type and sets the bit. A class overriding only Update thus gets kCallsUpdate
// alone, provided all the names are accessible.
template <typename T>
constexpr uint8_t CallbackMaskOf() {
    uint8_t mask = 0;
    if constexpr (requires { &T::Start; }) {
        if (!std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>) mask |= kCallsStart;
    } else {
        // The name cannot be taken from here, for example because the override is private or
        // overloaded. The bit is set anyway: a needless call costs little, a missed one would
        // silence the callback.
        mask |= kCallsStart;
    }
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kCallsUpdate;
    } else {
        mask |= kCallsUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kCallsFixedUpdate;
    } else {
        mask |= kCallsFixedUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kCallsLateUpdate;
    } else {
        mask |= kCallsLateUpdate;
    }
    // The six contact callbacks share one bit: overriding any of them sets it, and so does a
    // single one whose name cannot be taken.
    if constexpr (requires {
                      &T::OnTriggerEnter;
                      &T::OnTriggerStay;
                      &T::OnTriggerExit;
                      &T::OnCollisionEnter;
                      &T::OnCollisionStay;
                      &T::OnCollisionExit;
                  }) {
        using OnTrigger = void (Behaviour::*)(Collider&);
        using OnCollision = void (Behaviour::*)(const Collision&);
        if (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger> ||
            !std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger> ||
            !std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger> ||
            !std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision> ||
            !std::is_same_v<decltype(&T::OnCollisionStay), OnCollision> ||
            !std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>)
            mask |= kCallsContacts;
    } else {
        mask |= kCallsContacts;
    }
    return mask;
}

// A class whose overrides are out of reach here is taken to listen.
template <typename T>
constexpr bool ListensForVisibility() {
    // One override of the two is enough to count as listening.
    if constexpr (requires { &T::OnBecameVisible; &T::OnBecameInvisible; }) {
        return !std::is_same_v<decltype(&T::OnBecameVisible), void (Behaviour::*)()> ||
               !std::is_same_v<decltype(&T::OnBecameInvisible), void (Behaviour::*)()>;
    } else {
        return true;
    }
}
}  // namespace detail

// A node of a scene: a transform, components, an active flag, a layer and a tag.
class GameObject final : public Object {
  public:
    // Created in the active scene (or under `parent`, in the parent's scene), active.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a transform of another class (the UI's RectTransform).
    template <typename TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        // The new transform is stored as a plain Transform pointer, yet GetComponent<TTransform>()
        // still finds it through its dynamic type.
        return CreateInternal(std::move(name), parent, std::make_unique<TTransform>());
    }

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // The object's own switch, which may be on while an inactive ancestor keeps
    // activeInHierarchy() false.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    uint8_t hideFlags() const { return hideFlags_; }
    void SetHideFlags(uint8_t flags) { hideFlags_ = flags; }

    // Constructs the component, then attaches it. The object keeps ownership; the returned pointer
    // is for use only. On an active object Awake, and enabling if the component is enabled, have
    // run before this returns.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            // Must come before Attach, which can run Awake and enable the component. It also has
            // to happen here, where T is still known: Attach sees only a Component.
            static_cast<Behaviour*>(raw)->callbacks_ = detail::CallbackMaskOf<T>();
            static_cast<Component*>(raw)->listensForVisibility_ = detail::ListensForVisibility<T>();
        }
        Attach(std::move(owned));
        return raw;
    }

    // Returns the first match in the order of adding, or null. T may be a base class or an
    // interface, so asking for Transform also finds a derived transform.
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (c->isPendingDestroy()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    bool TryGetComponent(T*& out) const {
        // On failure out is overwritten with null, so an earlier value in it is lost.
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Searches this object first, then each child's subtree in depth before the next sibling.
    // Without includeInactive an inactive object ends its branch, because everything below it is
    // inactive too.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        AppendInChildren(out, includeInactive);
        return out;
    }
    // Starts at this object and climbs to the root, so the nearest match wins.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            GameObject* go = t->gameObject();
            // Skips this level but keeps climbing: an inactive object can still have an active
            // parent, whose components count.
            if (!includeInactive && !go->activeInHierarchy_) continue;
            if (T* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // Results are ordered from this object up to the root, and within one object by the order of
    // adding.
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = transform_; t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (!includeInactive && !go->activeInHierarchy_) continue;
            go->AppendComponents(out);
        }
        return out;
    }

    // The transform comes first. Adding or removing a component may move the list's storage, so
    // iterators into it do not survive a callback that does so.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Grows each time a component is added to this object or taken off it, so that what is
    // gathered from its components (the physics' contact receivers) knows when to gather again.
    uint32_t componentsVersion() const { return componentsVersion_; }

    // The first active object with this name in any loaded scene.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Internal: used by Object::Destroy on components.
    void RemoveComponent(Component* component);

  protected:
    // Marks this object, its components and all descendants; DestroyNow calls it before any
    // destroy callback.
    void MarkPendingDestroy() override;
    // Does nothing for an object that has no scene. Otherwise this object and its subtree are
    // freed by the time it returns.
    void DestroyNow() override;

  private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Runtime;
    friend class Object;
    // Private, because a bare object has no transform yet; CreateInternal adds one and places the
    // object in a scene.
    GameObject(std::string name);
    static GameObject* CreateInternal(std::string name, Transform* parent,
                                      std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool active);
    // Sets the flag and what each component keeps of it.
    void SetActiveInHierarchy(bool active);
    void UpdateActiveInHierarchy();
    void RunDestroyCallbacks();
    void MoveToScene(Scene* scene);

    // Adds to out without clearing it, which lets the tree walks gather many objects into one
    // vector.
    template <typename T>
    void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (c->isPendingDestroy()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <typename T>
    void AppendInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (Transform* child : transform_->children())
            child->gameObject()->AppendInChildren(out, includeInactive);
    }

    // Not an owner: it points at the first entry of components_, which frees it.
    Transform* transform_ = nullptr;
    // The scene that owns this object through a unique_ptr; moving to another scene passes that
    // ownership on.
    Scene* scene_ = nullptr;
    int sceneIndex_ = -1;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Kept as activeSelf_ combined with the parent's value, so queries need no climb to the root.
    // It starts true and CreateInternal corrects it for an inactive parent.
    bool activeInHierarchy_ = true;
    uint8_t hideFlags_ = kHideNone;
};

// This and the forwards below are defined here because they need the complete GameObject. They
// rely on gameObject_, which Attach sets after construction, so a component's constructor cannot
// use them.
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine
