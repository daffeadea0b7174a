/*
 * Keeps the local pose of each object in the tree and works out world poses and version numbers
 * lazily, when they are read. A write that changes the local pose ends in MarkDirty, which marks
 * the subtree stale and queues the watched transforms in it; TakeChanged hands such a queue to its
 * watcher. Reads enter a child in its parent's clean list, which lets a later mark skip children
 * nobody has read. SetParent carries these lists, counts and versions over before it tells
 * components of the change.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::array<std::vector<Transform*>, Transform::kWatchers>& ChangedLists() {
    // Never freed, so a transform destroyed while the program's statics go down can still clear
    // its slot.
    static auto* lists = new std::array<std::vector<Transform*>, Transform::kWatchers>();
    return *lists;
}

// Bit for bit: the math types' == allows a tolerance, and a write within it is still a move.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

Transform::Transform() = default;

Transform::~Transform() {
    for (int w = 0; w < kWatchers; ++w) {
        const auto at = static_cast<size_t>(w);
        // Nulls the queue entry instead of erasing it, because the other entries' raisedSlot_
        // values are indexes into the same list.
        if (raised_ & (1u << w)) ChangedLists()[at][static_cast<size_t>(raisedSlot_[at])] = nullptr;
    }
}

void Transform::MarkDirty() {
    ++ownVersion_;
    MarkSubtree();
}

void Transform::MarkSubtree() {
    worldDirty_ = true;
    versionStale_ = true;
    if (watched_ & ~raised_) Raise(true);
    // watchedBelow_ counts this transform too, so a watched one with nothing watched beneath it
    // has exactly 1.
    if (watchedBelow_ == (watched_ ? 1 : 0)) {
        // Nothing watched below: only the children read since the last walk need a mark. A child
        // may call MarkSubtree on its own children, never on this list.
        for (Transform* c : cleanChildren_) {
            c->inParentsCleanList_ = false;
            // A listed child may have been marked by a write of its own since it was read; then
            // its subtree is stale already and needs no second walk.
            if (!c->worldDirty_ || !c->versionStale_) c->MarkSubtree();
        }
        cleanChildren_.clear();
        return;
    }
    for (Transform* c : cleanChildren_) c->inParentsCleanList_ = false;
    cleanChildren_.clear();
    // The walk waits on each child's memory (a vehicle has dozens of parts): ask for all of them
    // before going down the first.
    for (Transform* c : children_) __builtin_prefetch(&c->worldDirty_, 1);
    for (Transform* c : children_) {
        // A stale child is still entered when something in its subtree is watched: its watcher may
        // have taken the last change without reading the pose, and must hear of this one.
        if (!c->worldDirty_ || !c->versionStale_ || c->watchedBelow_ != 0) c->MarkSubtree();
    }
}

// Whoever clears worldDirty_ or versionStale_ must call this. A child with a fresh cache missing
// from the list could be passed over by MarkSubtree and keep its old pose. The flag keeps a child
// from being listed twice.
void Transform::JoinParentsCleanList() const {
    if (!parent_ || inParentsCleanList_) return;
    inParentsCleanList_ = true;
    parent_->cleanChildren_.push_back(const_cast<Transform*>(this));
}

// A transform with 3 changes of its own under a root with 5 gets version 8, and a move of either
// makes it 9, so a cache can compare one number.
uint64_t Transform::SumVersion() const {
    // The parent's sum first, so a kept sum never sits below a stale one.
    chainVersion_ = ownVersion_ + (parent_ ? parent_->version() : 0);
    versionStale_ = false;
    JoinParentsCleanList();
    return chainVersion_;
}

void Transform::Watch(Watcher w) {
    // A transform counts once however many watchers it has, so only the first one added and the
    // last one removed change the ancestors' counts.
    if (!watched_) AddWatchedBelow(1);
    watched_ |= Bit(w);
}

void Transform::Unwatch(Watcher w) {
    if (!(watched_ & Bit(w))) return;
    watched_ &= static_cast<uint8_t>(~Bit(w));
    movedOnly_ &= static_cast<uint8_t>(~Bit(w));
    if (!watched_) AddWatchedBelow(-1);
}

void Transform::AddWatchedBelow(int32_t n) {
    for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += n;
}

// Queues this transform at most once for each watcher. The movedOnly_ bit stays only while all
// changes since queueing are moves: a later change of another kind clears it, and a move after one
// stops at the raised_ test.
void Transform::Raise(bool moved) {
    auto& lists = ChangedLists();
    for (int w = 0; w < kWatchers; ++w) {
        const uint8_t bit = static_cast<uint8_t>(1u << w);
        if (!(watched_ & bit)) continue;
        if (!moved) movedOnly_ &= static_cast<uint8_t>(~bit);
        if (raised_ & bit) continue;
        if (moved) movedOnly_ |= bit;
        auto& list = lists[static_cast<size_t>(w)];
        raised_ |= bit;
        raisedSlot_[static_cast<size_t>(w)] = static_cast<int32_t>(list.size());
        list.push_back(this);
    }
}

// Entries may be null where a transform died while queued. One destroyed after this call is no
// longer nulled, so use the pointers before anything can destroy them. The swap leaves out's
// emptied buffer for the next changes.
void Transform::TakeChanged(Watcher w, std::vector<Transform*>& out) {
    out.clear();
    out.swap(ChangedLists()[static_cast<size_t>(w)]);
    const uint8_t bit = Bit(w);
    for (Transform* t : out) {
        if (t) t->raised_ &= static_cast<uint8_t>(~bit);
    }
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        // This brings every stale ancestor up to date, from the root down, so the rotation() call
        // below finds a finished value. Rotation is multiplied separately because the matrix mixes
        // it with scale.
        const Matrix4x4& p = parent_->localToWorldMatrix();
        worldRotation_ = parent_->rotation() * localRotation_;
        worldPosition_ = p.MultiplyPoint3x4(localPosition_);
        localToWorld_ = p * Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        JoinParentsCleanList();
    } else {
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
        localToWorld_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    }
    worldDirty_ = false;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

// Gauges, wheels and resting bodies write the pose they already have on most steps: such a write
// marks nothing, so it costs no walk of the children and no cache's refresh.
bool Transform::StoreLocal(const Vector3& p, const Quaternion& q) {
    // The stored rotation as read back is the same, though normalizing it again may move a bit.
    const bool samePlace = Same(p, localPosition_);
    if (samePlace && Same(q, localRotation_)) return false;
    Quaternion n = q;
    n.Normalize();
    // A q of (0, 0, 0, 2) written over the identity normalizes to (0, 0, 0, 1) and so counts as no
    // move.
    if (samePlace && Same(n, localRotation_)) return false;
    localPosition_ = p;
    localRotation_ = n;
    return true;
}

// A world write of the world pose as read is no move, though the way back to local values may round.
void Transform::SetPosition(const Vector3& p) {
    // A stale cached pose says nothing about the current one, so it is not compared; the local
    // setter makes its own check.
    if (!worldDirty_ && Same(p, worldPosition_)) return;
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    if (!worldDirty_ && Same(q, worldRotation_)) return;
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (!worldDirty_ && Same(p, worldPosition_) && Same(q, worldRotation_)) return;
    if (parent_) {
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(p),
                                    Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (StoreLocal(localPosition_, q)) MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (Same(s, localScale_)) return;
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (StoreLocal(p, q)) MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Unscale after unrotating so that a zero scale axis does not poison the others.
    Vector3 local = Quaternion::Inverse(rotation()) * (p - position());
    Vector3 s = lossyScale();
    // With scale (2, 0, 1), no rotation and the origin as position, the point (4, 5, 6) gives (2,
    // 0, 6).
    return Vector3(s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 local = Quaternion::Inverse(rotation()) * v;
    Vector3 s = lossyScale();
    return Vector3(s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + delta);
    } else {
        SetPosition(position() + TransformDirection(delta));
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDegrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angleDegrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees) {
    Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
    // Turning (2, 0, 0) by 180 degrees about the y axis through (1, 0, 0) swings the offset (1, 0,
    // 0) to (-1, 0, 0) and lands on the origin.
    Vector3 p = point + q * (position() - point);
    SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Errorf("[Transform] Child index {} out of bounds on '{}'", index, name());
        return nullptr;
    }
    return children_[index];
}

// Walks one level for each name: "a/b" takes the first live child a, then its child b. If that a
// has no b the answer is null, even when a later sibling is also called a. An empty path gives
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject() && !c->gameObject()->isPendingDestroy() && c->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// Looks at all direct children before going down, then searches each child's subtree in turn, so a
// deep match under the first child beats a shallower one under the second.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->name() == name) return c;
    }
    for (Transform* c : children_) {
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

// A transform counts as its own child here, which is how SetParent also refuses to parent one to
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index is a place in the list without this entry: moving A to 1 in A, B, C gives B, A, C.
    // SetAsLastSibling leans on the clamp.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

void Transform::AttachChild(Transform* child, int index) {
    if (index < 0 || index >= childCount()) {
        children_.push_back(child);
    } else {
        children_.insert(children_.begin() + index, child);
    }
    // A child that arrives with a fresh cache must be listed at once. The call goes through
    // child->parent_, which the caller has to set beforehand.
    if (!child->worldDirty_ || !child->versionStale_) child->JoinParentsCleanList();
    if (child->watchedBelow_) AddWatchedBelow(child->watchedBelow_);
}

void Transform::DetachChild(Transform* child) {
    std::erase(children_, child);
    if (child->inParentsCleanList_) {
        std::erase(cleanChildren_, child);
        child->inParentsCleanList_ = false;
    }
    if (child->watchedBelow_) AddWatchedBelow(-child->watchedBelow_);
}

namespace {
void NotifyParentChanged(Transform* t) {
    for (auto& c : t->gameObject()->components()) {
        Component* comp = c.get();
        SafeInvoke(comp, "OnTransformParentChanged", [comp] { comp->OnTransformParentChanged(); });
    }
    // Copied, as a handler may reparent children during the walk.
    std::vector<Transform*> kids = t->children();
    for (Transform* k : kids) NotifyParentChanged(k);
}
void NotifyChildrenChanged(Transform* t) {
    if (!t) return;
    for (auto& c : t->gameObject()->components()) {
        Component* comp = c.get();
        SafeInvoke(comp, "OnTransformChildrenChanged", [comp] { comp->OnTransformChildrenChanged(); });
    }
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Errorf("[Transform] Cannot make '{}' a child of its own descendant '{}'", name(),
                    newParent->name());
        return;
    }
    GameObject* go = gameObject();
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const uint64_t versionBefore = version();
    Transform* oldParent = parent_;
    if (parent_) {
        parent_->DetachChild(this);
    } else if (go->scene()) {
        go->scene()->RemoveRoot(this);
    }
    parent_ = newParent;
    if (newParent) {
        Scene* target = newParent->gameObject()->scene();
        if (target && go->scene() != target) go->MoveToScene(target);
        newParent->AttachChild(this, -1);
    } else if (go->scene()) {
        go->scene()->AddRoot(this);
    }
    if (worldPositionStays) {
        // Fields are written directly so that the MarkDirty further down covers all three at once.
        // A root's local values are its world values; under a parent of scale 2, a world scale of
        // 3 becomes 1.5.
        localPosition_ = worldPos;
        localRotation_ = worldRot;
        localScale_ = worldScale;
        if (newParent) {
            Vector3 ps = newParent->lossyScale();
            localPosition_ = newParent->InverseTransformPoint(worldPos);
            localRotation_ = Quaternion::Inverse(newParent->rotation()) * worldRot;
            localRotation_.Normalize();
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
        }
    }
    MarkDirty();
    // Versions sum up the chain: under a parent with fewer changes the sum could fall back to a
    // value a cache has seen. Keep it growing for this subtree.
    if (const uint64_t now = version(); now <= versionBefore) {
        // Say the version was 12 and is now 8, from own 5 and parent 3: own grows by 12 - 8 + 1 =
        // 5 to 10, and the sum becomes 13.
        ownVersion_ += versionBefore - now + 1;
        versionStale_ = true;  // the children are stale since MarkDirty
    }
    go->UpdateActiveInHierarchy();
    // These handlers run last, when links, lists and versions agree again, since they may read
    // poses or reparent.
    NotifyParentChanged(this);
    NotifyChildrenChanged(oldParent);
    NotifyChildrenChanged(newParent);
}

void Transform::DetachChildren() {
    // SetParent edits children_, so the loop needs its own copy.
    std::vector<Transform*> kids = children_;
    for (Transform* k : kids) k->SetParent(nullptr, true);
}

}  // namespace engine
