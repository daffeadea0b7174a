#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Random.h"

namespace engine {
class Dropdown;
class Rigidbody;
class ScrollRect;
}  // namespace engine

namespace game {

// Small helpers over scene objects, lists and bodies.
class ExtensionMethods {
  public:
    // The names from just below the nearest ancestor carrying a `Root` component (the map parts'
    // base) down to the object, joined with "/"; the object's own name when it carries one itself.
    // Without such an ancestor, the path from the top of the tree.
    template <class Root>
    static std::string GetPathToRoot(const engine::Transform* transform) {
        std::vector<const engine::Transform*> chain;
        for (const engine::Transform* t = transform; t; t = t->parent()) {
            if (t != transform && t->gameObject()->GetComponent<Root>()) break;
            chain.push_back(t);
            if (t == transform && t->gameObject()->GetComponent<Root>()) break;
        }
        std::string path;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (!path.empty()) path += '/';
            path += (*it)->gameObject()->name();
        }
        return path;
    }

    // One entry per direct child, in child order: the child's component T, or null where it has
    // none. Nothing at all (not an empty list) when there are no children.
    template <class T>
    static std::optional<std::vector<T*>> GetChildsOfType(const engine::Transform* transform) {
        if (transform->childCount() == 0) return std::nullopt;
        std::vector<T*> children;
        for (engine::Transform* child : transform->children()) {
            if constexpr (std::is_base_of_v<engine::Transform, T>) {
                children.push_back(dynamic_cast<T*>(child));
            } else {
                children.push_back(child->gameObject()->GetComponent<T>());
            }
        }
        return children;
    }

    static void TurnOffChildrens(engine::Transform* transform);
    // At the end of the frame, as the engine destroys.
    static void DestroyChildrens(engine::Transform* transform);
    static void DestroyChildrensImmediate(engine::Transform* transform);

    // One option per name of an enumeration, in declaration order, leaving out "H" (the gearbox mode
    // that no such list offers).
    static void FillWithEnum(engine::Dropdown& dropdown, std::span<const std::string_view> enumNames);
    static void FillWithArray(engine::Dropdown& dropdown, const std::vector<std::string>& array);
    static void FillWithArray(engine::Dropdown& dropdown, const std::vector<int>& array);
    // Destroys every child of the scroll view's content.
    static void ClearContent(engine::ScrollRect& scrollRect);
    // Sets the horizontal position (0 left, 1 right) at the end of this frame, once the layout is
    // done; the bootstrap manager waits, so the request survives its caller.
    static void HorizontalScrollTo(engine::ScrollRect* scrollRect, float value);

    // Moves the body's transform to the pose after the next physics step, from a routine on the
    // bootstrap manager so that it survives the caller; `onComplete` runs after the move.
    static void TeleportAfterFixedUpdate(engine::Rigidbody* rigidbody, const engine::Vector3& pos,
                                         const engine::Quaternion& rot,
                                         std::function<void()> onComplete = {});
    static void TeleportAfterFixedUpdate(engine::Rigidbody* rigidbody, const engine::Vector3& pos,
                                         const engine::Vector3& eulerAngles,
                                         std::function<void()> onComplete = {});

    // The items of every list of `lists`, in order; what `list` holds is not taken.
    template <class T>
    static std::vector<T> Merge(const std::vector<T>& list, const std::vector<std::vector<T>>& lists) {
        (void)list;
        std::vector<T> merged;
        for (const auto& part : lists) merged.insert(merged.end(), part.begin(), part.end());
        return merged;
    }

    // The items in random order (the engine's generator); `list` is left empty.
    template <class T>
    static std::vector<T> Shuffle(std::vector<T>& list) {
        std::vector<T> shuffled;
        shuffled.reserve(list.size());
        while (!list.empty()) {
            const int index = engine::Random::Range(0, static_cast<int>(list.size()));
            shuffled.push_back(std::move(list[static_cast<size_t>(index)]));
            list.erase(list.begin() + index);
        }
        return shuffled;
    }
};

}  // namespace game
