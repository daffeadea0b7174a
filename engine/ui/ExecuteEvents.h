#pragma once

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Delivers an event to the components of an object that handle it.
class ExecuteEvents {
  public:
    // Calls the handler on every active component of `target` implementing it; true if any did.
    template <typename Handler, typename Data>
    static bool Execute(GameObject* target, Data& data, void (Handler::*method)(Data&)) {
        if (!IsAlive(target) || !target->activeInHierarchy()) return false;
        std::vector<std::pair<Component*, Handler*>> handlers;
        for (auto& c : target->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get(), h);
        }
        for (const auto& entry : handlers) {
            // A handler may destroy the others (or the whole object) at once.
            if (!IsAlive(entry.first)) continue;
            Handler* h = entry.second;
            SafeInvoke(entry.first, "event handler", [&] { (h->*method)(data); });
        }
        return !handlers.empty();
    }

    // The first object from `root` up the hierarchy with an active handler.
    template <typename Handler>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = IsAlive(root) ? root->transform() : nullptr; t; t = t->parent()) {
            if (HasHandler<Handler>(t->gameObject())) return t->gameObject();
        }
        return nullptr;
    }

    // Executes on the first object up the hierarchy that handles the event and returns it.
    template <typename Handler, typename Data>
    static GameObject* ExecuteHierarchy(GameObject* root, Data& data, void (Handler::*method)(Data&)) {
        GameObject* target = GetEventHandler<Handler>(root);
        if (target) Execute(target, data, method);
        return target;
    }

    template <typename Handler>
    static bool HasHandler(const GameObject* go) {
        if (!IsAlive(go) || !go->activeInHierarchy()) return false;
        for (auto& c : go->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
        }
        return false;
    }
};

}  // namespace engine
