#pragma once

namespace engine {

class Object;

// Objects handed to Destroy(), destroyed at the end of the frame (or when their delay runs out).
class DestroyQueue {
  public:
    static void Add(Object* object, double atTime);
    static void Flush();
    static void Clear();
    static void DestroyNow(Object* object) { CallDestroyNow(object); }

  private:
    static void CallDestroyNow(Object* object);
};

}  // namespace engine
