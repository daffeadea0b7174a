/*
 * Builds objects into a scene tree, switches them on and off, and takes them apart again. The
 * scene owns each object and the object owns its components, so creation and scene moves hand over
 * a unique_ptr while the transforms keep the parent and child links. Activity flows downwards:
 * PropagateActive updates an object's flag, runs its components' callbacks, then descends.
 * Destruction marks the tree, runs the callbacks, detaches and frees, in that order. Callbacks may
 * change the state being walked, so flags are read again after them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneMoves.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order, the transform (first) last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateInternal(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateInternal(std::string name, Transform* parent,
                                       std::unique_ptr<Transform> transform) {
    // The constructor is private and so out of make_unique's reach.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->transform_ = transform.get();
    transform->gameObject_ = go;
    transform->transform_ = transform.get();
    // First in, so that the destructor, popping from the back, frees it after every other
    // component.
    go->components_.push_back(std::move(transform));
    Scene* scene = parent ? parent->gameObject()->scene() : &SceneManager::GetActiveScene();
    scene->Adopt(std::move(owned));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->AttachChild(go->transform_, -1);
        // Only the inherited flag follows the parent; activeSelf_ stays true. An object created
        // under an inactive parent therefore starts inactive and wakes when the parent is switched
        // on.
        go->SetActiveInHierarchy(parent->gameObject()->activeInHierarchy_);
    } else {
        scene->AddRoot(go->transform_);
    }
    // The transform is a component like the others: it is awake and enabled with its object.
    if (go->activeInHierarchy_) {
        go->transform_->awoken_ = true;
        go->transform_->SetEnabledState(true);
    }
    return go;
}

// Takes ownership and sets the component's links before Awake, which may use them. On an inactive
// object Awake and enabling wait until PropagateActive(true) reaches it.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (activeInHierarchy_ && !pendingDestroy_) {
        c->DoAwake();
        // Awake may have disabled, enabled or destroyed the component, or deactivated the object,
        // so each condition is read after it.
        if (c->enabledSelf() && !c->pendingDestroy_ && !c->enabledState_ && activeInHierarchy_) c->DoEnable();
    }
    if (detail::componentAttached) detail::componentAttached(*this, *c);
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Erasing frees the component: the caller's pointer dangles from here on.
    components_.erase(it);
    ++componentsVersion_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    Transform* p = transform_->parent();
    // Both flags must agree. Under an inactive parent, SetActive(true) gives true && false =
    // false, which equals the current state, so no callback runs until the parent is activated.
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now != activeInHierarchy_) PropagateActive(now);
}

void GameObject::SetActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    for (auto& c : components_) c->RefreshActiveAndEnabled();
}

void GameObject::PropagateActive(bool active) {
    // The flag changes before any callback, so a component added by one of them is woken, or left
    // asleep, by Attach according to the new state.
    SetActiveInHierarchy(active);
    const size_t n = components_.size();
    // Components added by a callback lie beyond n and were already handled by Attach; the second
    // bound keeps the index valid when a callback removes some.
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->pendingDestroy_) continue;
        if (active) {
            if (!c->awoken_) {
                if (c == transform_) {
                    c->awoken_ = true;
                } else {
                    c->DoAwake();
                }
            }
            // Awake may have deactivated the object, in which case enabling is dropped.
            if (activeInHierarchy_ && c->enabledSelf() && !c->enabledState_) {
                if (c == transform_) {
                    c->SetEnabledState(true);
                } else {
                    c->DoEnable();
                }
            }
        } else {
            if (c->enabledState_) {
                if (c == transform_) {
                    c->SetEnabledState(false);
                } else {
                    c->DoDisable();
                }
            }
            // Outside the enabledState_ test, because a disabled behaviour can still have routines
            // running and they end with the object's activity.
            if (auto* b = dynamic_cast<Behaviour*>(c)) RoutineScheduler::StopAll(b);
        }
    }
    // A callback may have changed the state again; children follow what stands now.
    if (activeInHierarchy_ != active) return;
    // A copy, since callbacks further down may reparent or destroy children and so alter the list
    // itself.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* child : kids) {
        GameObject* go = child->gameObject();
        // A child whose own flag is off is inactive under either state of its parent, so it and
        // its subtree need no visit.
        if (!IsAlive(go) || !go->activeSelf_ || go->activeInHierarchy_ == active) continue;
        go->PropagateActive(active);
    }
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    // What the cull and the physics keep of the layer is read again.
    transform_->RaiseChanged();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_->children()) child->gameObject()->SetLayerRecursively(layer);
}

// Marks the whole subtree before any callback runs. From then on Find and GetComponent pass these
// objects and components over, and Attach no longer wakes what is added to them.
void GameObject::MarkPendingDestroy() {
    pendingDestroy_ = true;
    for (auto& c : components_) c->pendingDestroy_ = true;
    for (Transform* child : transform_->children()) child->gameObject()->MarkPendingDestroy();
}

void GameObject::RunDestroyCallbacks() {
    // Every object of the tree is disabled first (parent before children), then told it is destroyed
    // in the same order, so OnDestroy still finds the whole tree.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        tree.push_back(go);
        const auto& kids = go->transform_->children();
        // Pushed in reverse so that they pop in child order: a root with children A and B, where A
        // has a child A1, is listed as root, A, A1, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (GameObject* go : tree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->enabledState_) {
                if (c == go->transform_) {
                    c->SetEnabledState(false);
                } else {
                    c->DoDisable();
                }
            }
            if (auto* b = dynamic_cast<Behaviour*>(c)) RoutineScheduler::StopAll(b);
        }
    }
    for (GameObject* go : tree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            // OnDestroy goes only to components that had their Awake; one on an object that was
            // never active is freed without it.
            if (c != go->transform_ && c->awoken_) SafeInvoke(c, "OnDestroy", [c] { c->OnDestroy(); });
            // Cleared so that OnDestroy cannot be delivered a second time.
            c->awoken_ = false;
        }
        go->SetActiveInHierarchy(false);
    }
}

void GameObject::DestroyNow() {
    if (!scene_) return;
    MarkPendingDestroy();
    RunDestroyCallbacks();
    // Detach from the tree, then free the subtree children first.
    Transform* parent = transform_->parent();
    if (parent) {
        parent->DetachChild(transform_);
        transform_->parent_ = nullptr;
        // The former parent outlives this object, so its components hear of the lost child, except
        // those being destroyed themselves. A root has no one to tell.
        for (auto& c : parent->gameObject()->components_) {
            if (!c->pendingDestroy_)
                SafeInvoke(c.get(), "OnTransformChildrenChanged", [&] { c->OnTransformChildrenChanged(); });
        }
    } else {
        scene_->RemoveRoot(transform_);
    }
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        order.push_back(go);
        for (Transform* child : go->transform_->children()) stack.push_back(child->gameObject());
    }
    std::vector<std::unique_ptr<GameObject>> owned;
    // The order list has each parent before its descendants; walking it backwards takes children
    // out of their scene first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) owned.push_back((*it)->scene_->Release(*it));
    // Empties the child lists before anything is freed, so no transform is left with pointers to
    // freed children.
    for (auto& go : owned) go->transform_->children_.clear();
    owned.clear();
}

// Moves this object and its whole subtree. Ownership rests in the local pointer between the two
// scenes, and parent and child links stay as they are.
void GameObject::MoveToScene(Scene* scene) {
    if (scene_ == scene) return;
    SceneMoves::Count();
    Scene* old = scene_;
    // Only a parentless object is in a scene's root list; the descendants reached by the recursion
    // change owner alone.
    if (!transform_->parent()) old->RemoveRoot(transform_);
    std::unique_ptr<GameObject> me = old->Release(this);
    scene->Adopt(std::move(me));
    if (!transform_->parent()) scene->AddRoot(transform_);
    for (Transform* child : transform_->children()) child->gameObject()->MoveToScene(scene);
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* s : SceneManager::loadedScenes()) {
        // Scans in scene order, then object order, so the first match wins among equal names.
        // Empty slots, inactive objects and those awaiting destruction are passed over.
        for (auto& go : s->objects()) {
            if (go && !go->pendingDestroy_ && go->activeInHierarchy_ && go->name() == name) return go.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : SceneManager::loadedScenes()) {
        for (auto& go : s->objects()) {
            if (go && !go->pendingDestroy_ && go->activeInHierarchy_ && go->tag_ == tag) return go.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::loadedScenes()) {
        for (auto& go : s->objects()) {
            if (go && !go->pendingDestroy_ && go->activeInHierarchy_ && go->tag_ == tag)
                out.push_back(go.get());
        }
    }
    return out;
}

}  // namespace engine
