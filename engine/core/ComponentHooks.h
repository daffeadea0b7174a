#pragma once

namespace engine {

class Component;
class GameObject;

namespace detail {
// Set by a module that keeps its own record of what objects hold (the renderer: whether anything
// on a renderer's object listens for its visibility); told of every component that joins an object.
inline void (*componentAttached)(GameObject&, Component&) = nullptr;
}  // namespace detail

}  // namespace engine
