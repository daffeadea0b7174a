#pragma once

namespace engine {

// The one implementation of an interface that a lower layer declares and a higher one fills in:
// the last to register is the one in use, and only the one in use can take itself off again (so a
// stale owner going away never clears its successor).
template <class T>
class Registered {
  public:
    T* get() const { return item_; }
    T* operator->() const { return item_; }
    explicit operator bool() const { return item_ != nullptr; }

    void Set(T* item) { item_ = item; }
    void Clear(const T* item) {
        if (item_ == item) item_ = nullptr;
    }

  private:
    T* item_ = nullptr;
};

}  // namespace engine
