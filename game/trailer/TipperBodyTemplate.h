#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Turns the dump body that a rigid tipper truck's model carries under "BateaVolcadora" into a
// working one: the body on its rear hinge, the tail door on its top hinge with the latch, the
// telescopic ram aimed at its anchor under the body, and the tipper component driving them.
struct TipperBodyTemplate {
    // Nothing when the object holds no dump body.
    static void Build(engine::GameObject& tipperRoot);
};

}  // namespace game
