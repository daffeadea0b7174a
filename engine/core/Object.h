#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object dies.
struct ObjectLife {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything that lives in a scene or is a shared asset (game objects, components, meshes...).
class Object {
  public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    // True from Destroy() until the object is really gone at the end of the frame.
    bool isPendingDestroy() const { return pendingDestroy_; }

    // Deferred to the end of the frame (or after `delay` seconds of game time).
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(Object* object);

    const std::shared_ptr<detail::ObjectLife>& life() const { return life_; }

  protected:
    // Called by Destroy before the object is queued; game objects and components mark their subtree.
    virtual void MarkPendingDestroy() { pendingDestroy_ = true; }
    // Performs the real destruction (removal from the scene or owner).
    virtual void DestroyNow();
    friend class DestroyQueue;

    bool pendingDestroy_ = false;

  private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<detail::ObjectLife> life_;
};

// A weak reference: reads as null once the object is destroyed, never dangles.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* o) const { return get() == o; }

    void Reset(T* object) {
        if (object) {
            life_ = static_cast<const Object*>(object)->life();
            ptr_ = object;
        } else {
            life_.reset();
            ptr_ = nullptr;
        }
    }

  private:
    template <typename U>
    friend class Ref;
    std::shared_ptr<detail::ObjectLife> life_;
    T* ptr_ = nullptr;
};

// True when the object exists and is not destroyed: the null test of raw pointers held within one call.
inline bool IsAlive(const Object* object) {
    return object && object->life() && object->life()->object;
}

}  // namespace engine
