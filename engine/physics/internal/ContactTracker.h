#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace engine {
class Behaviour;
class Collider;
}  // namespace engine

namespace engine::physics_detail {

// Turns Bullet's contact manifolds into enter, stay and exit callbacks per pair of colliders, in a
// stable order (by the colliders' ids), triggers first.
class ContactTracker {
  public:
    // Reads the manifolds after a step.
    void Collect(btCollisionDispatcher& dispatcher);
    // Calls the callbacks for this step against the previous one.
    void Dispatch();
    void Clear();
    int pairCount() const { return static_cast<int>(current_.size()); }

  private:
    struct Point {
        uint64_t key;
        btVector3 onA;      // on collider a
        btVector3 onB;      // on collider b
        btVector3 normalB;  // from b towards a
        float distance;
        float impulse;
    };
    struct Pair {
        uint64_t key;
        Ref<Collider> a;  // the collider with the smaller id
        Ref<Collider> b;
        bool trigger;
        int first;  // range in points_
        int count;
        btVector3 velocityA;  // bodies' velocities before the step
        btVector3 velocityB;
    };
    struct Tag {
        Collider* a;
        Collider* b;
        bool trigger;
    };
    enum class Phase { Enter, Stay, Exit };

    void Send(const Pair& pair, Phase phase, bool withContacts);
    void SendTrigger(const Ref<Collider>& self, const Ref<Collider>& other, Phase phase);
    void SendCollision(const Ref<Collider>& self, const Ref<Collider>& other, Phase phase);
    void FillCollision(const Pair& pair, bool aSide, bool withContacts);
    // The behaviours told of `self`'s contacts: of its object's, then of its body's object's when
    // that is another, those whose class answers a contact, in their order. Kept with the collider
    // until a component of either object comes or goes or the collider joins another body; the
    // caller holds the list, so a callback that destroys the collider leaves it readable.
    static std::shared_ptr<const std::vector<Ref<Behaviour>>> Receivers(Collider& self);

    std::vector<Point> raw_;
    std::vector<Tag> tags_;   // colliders of raw_, same order
    std::vector<int> order_;  // raw_ sorted by pair
    std::vector<Point> points_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    Collision collision_;
};

}  // namespace engine::physics_detail
