#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale in a parent-child tree. World values are derived from the parent chain
// and cached until something above changes.
class Transform : public Component {
  public:
    Transform();
    ~Transform() override;

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    // Local pose, relative to the parent.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }
    void SetUp(const Vector3& u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }
    void SetRight(const Vector3& r) { SetRotation(Quaternion::FromToRotation(Vector3::right(), r)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions ignore scale; vectors include it.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (true) or keeps the local values (false).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/' ("Triggers/Areas").
    Transform* Find(std::string_view path) const;
    // Depth-first search of the whole subtree by name.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Set when the transform or one of its ancestors moves; whoever reads it clears it.
    bool hasChanged() const { return version() != changedSeen_; }
    void SetHasChanged(bool v) { changedSeen_ = v ? kNeverSeen : version(); }
    // Grows on every change of this transform's world pose; for caches in other modules. It is the
    // sum of the own changes up the parent chain, so a move of a parent need not visit the
    // children, and a child's lead over its parent stays the same until the child itself moves.
    // The sum is kept until a move up the chain marks it stale.
    uint64_t version() const { return versionStale_ ? SumVersion() : chainVersion_; }

    // Caches of world-space state kept elsewhere (the cull's boxes, static colliders) learn of
    // changes through a channel each, instead of reading every transform every step: a watched
    // transform joins its channel's list once when its pose (or anything else its watchers read,
    // such as the object's layer) changes, until the watcher takes the list.
    enum class Watcher : uint8_t { Render = 0, Physics = 1 };
    static constexpr int kWatchers = 2;
    void Watch(Watcher w);
    // Leaves the channel (a raised entry stays in its list until taken).
    void Unwatch(Watcher w);
    bool watched(Watcher w) const { return watched_ & Bit(w); }
    // Joins the lists of its watchers without a move (a layer or mesh change).
    void RaiseChanged() {
        if (watched_ & (~raised_ | movedOnly_)) Raise(false);
    }
    // For a transform in a list just taken: true when only its world pose changed since it joined,
    // so a watcher may redo the pose-dependent part of its record and keep the rest.
    bool movedOnly(Watcher w) const { return movedOnly_ & Bit(w); }
    // Hands over the channel's list and lowers its flags; entries of transforms destroyed since
    // they joined are null.
    static void TakeChanged(Watcher w, std::vector<Transform*>& out);
    // A number the channel's watcher keeps here to find its own record of this transform without a
    // search (the watcher checks it before use); kNoWatcherSlot until it sets one.
    static constexpr int32_t kNoWatcherSlot = -1;
    int32_t watcherSlot(Watcher w) const { return watcherSlot_[static_cast<size_t>(w)]; }
    void SetWatcherSlot(Watcher w, int32_t slot) { watcherSlot_[static_cast<size_t>(w)] = slot; }

  protected:
    void MarkDirty();

  private:
    friend class GameObject;
    friend class SceneManager;
    void UpdateWorld() const;
    uint64_t SumVersion() const;
    void AttachChild(Transform* child, int index);
    void DetachChild(Transform* child);
    static constexpr uint8_t Bit(Watcher w) { return static_cast<uint8_t>(1u << static_cast<int>(w)); }
    void Raise(bool moved);
    void MarkSubtree();
    // Stores a new local pose; false when it equals the one stored, which then stays unmarked.
    bool StoreLocal(const Vector3& p, const Quaternion& q);
    // Puts this transform in its parent's list of clean children once it is clean.
    void JoinParentsCleanList() const;
    // Adds to the count of watched transforms in this subtree and every one above.
    void AddWatchedBelow(int32_t n);

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // A dirty transform has only dirty descendants (a clean one cleans its parents first), so a
    // move stops at a subtree that is dirty already and has nothing watched in it.
    mutable bool worldDirty_ = true;
    // Like worldDirty_, for chainVersion_: a stale transform has only stale descendants.
    mutable bool versionStale_ = true;
    // Children read (cleaned) since the last move went through them: with nothing watched below, a
    // move visits these alone, as every other child is dirty already.
    mutable std::vector<Transform*> cleanChildren_;
    mutable bool inParentsCleanList_ = false;
    mutable uint64_t chainVersion_ = 0;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Matrix4x4 localToWorld_;
    static constexpr uint64_t kNeverSeen = ~0ull;
    uint64_t changedSeen_ = kNeverSeen;
    uint64_t ownVersion_ = 0;
    int32_t watchedBelow_ = 0;  // transforms watched by any channel in this subtree, itself included
    uint8_t watched_ = 0;
    uint8_t raised_ = 0;
    uint8_t movedOnly_ = 0;                        // per channel: joined by a move and nothing else since
    std::array<int32_t, kWatchers> raisedSlot_{};  // position in each list it joined
    std::array<int32_t, kWatchers> watcherSlot_{kNoWatcherSlot, kNoWatcherSlot};
};

}  // namespace engine
