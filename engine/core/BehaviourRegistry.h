#pragma once

#include <vector>

namespace engine {

class Behaviour;

// The behaviours that are active and enabled, in the order they were enabled, one list per callback.
// Lists tolerate changes while they are being walked: removed entries are skipped, added ones wait
// for the next walk.
class BehaviourRegistry {
  public:
    static void Add(Behaviour* b);
    static void Remove(Behaviour* b);
    static void RunStarts();
    static void RunUpdate();
    static void RunFixedUpdate();
    static void RunLateUpdate();
    // Drops the holes left by removals; called once a frame.
    static void Compact();
    static void Clear();
};

}  // namespace engine
