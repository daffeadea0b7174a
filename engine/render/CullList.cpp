#include "engine/render/CullList.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr uint8_t kRenderBit = 1u << static_cast<int>(Transform::Watcher::Render);
constexpr int32_t kSeveral = -2;  // a transform's slot when its object has several renderers listed
}

CullList& CullList::Live() {
    static CullList* list = new CullList();
    return *list;
}

void CullList::Add(Renderer* r) {
    if (r->listSlot_ >= 0) return;
    Transform* t = r->transform();
    // A second renderer of one object: the transform's one slot no longer tells them all.
    const int32_t held = t->watcherSlot(Transform::Watcher::Render);
    if (held >= 0 && static_cast<size_t>(held) < transforms_.size() && transforms_[held] == t)
        t->SetWatcherSlot(Transform::Watcher::Render, kSeveral);
    r->listSlot_ = static_cast<int>(items_.size());
    r->listedAfter_ = lastRender_;
    items_.push_back(r);
    transforms_.push_back(t);
    entries_.emplace_back();
    localBoxes_.emplace_back();
    Fill(*r, items_.size() - 1);
    if (!paused_) r->transform()->Watch(Transform::Watcher::Render);
    if (!r->visibilityRead_) {
        for (const auto& c : r->gameObject()->components()) {
            if (c.get() != r && ListensForVisibility(*c)) {
                r->visibilityRead_ = true;
                break;
            }
        }
    }
    if (r->visibilityRead_) Watch(*r);
}

bool CullList::ListensForVisibility(const Component& c) {
    return c.listensForVisibility() && !c.isPendingDestroy();
}

void CullList::Watch(Renderer& r) {
    r.visibilityRead_ = true;
    if (r.listSlot_ < 0 || r.watchSlot_ >= 0) return;
    r.watchSlot_ = static_cast<int>(watched_.size());
    watched_.push_back(&r);
}

void CullList::SkipSync() {
    Transform::TakeChanged(Transform::Watcher::Render, changed_);
    // A second skip in a row: the records go unread for a while (a run without a picture). Stop
    // hearing of moves then, so a vehicle's move need not visit and queue each of its parts.
    if (stale_ && !paused_) {
        for (Renderer* r : items_) r->transform()->Unwatch(Transform::Watcher::Render);
        paused_ = true;
    }
    stale_ = true;
}

void CullList::Remove(Renderer* r) {
    const int slot = r->listSlot_;
    if (slot < 0) return;
    const auto at = static_cast<size_t>(slot);
    Renderer* last = items_.back();
    items_[at] = last;
    entries_[at] = entries_.back();
    transforms_[at] = transforms_.back();
    localBoxes_[at] = localBoxes_.back();
    last->listSlot_ = slot;
    items_.pop_back();
    entries_.pop_back();
    transforms_.pop_back();
    localBoxes_.pop_back();
    r->listSlot_ = -1;
    if (const int w = r->watchSlot_; w >= 0) {
        Renderer* moved = watched_.back();
        watched_[static_cast<size_t>(w)] = moved;
        moved->watchSlot_ = w;
        watched_.pop_back();
        r->watchSlot_ = -1;
    }
}

void CullList::Fill(Renderer& r, size_t slot) {
    Entry& e = entries_[slot];
    e.bounds = r.bounds();
    e.layer = r.gameObject()->layer();
    e.layerBit = LayerMask::Bit(e.layer);
    e.lodHidden = r.lodHiddenSerial_;
    e.flags = 0;
    if (r.shadowCastingMode() == ShadowCastingMode::ShadowsOnly) e.flags |= kShadowsOnly;
    // World-space geometry is rebuilt per camera; a renderer still without a mesh may get one.
    const Mesh* mesh = r.renderMesh();
    if (r.worldSpaceGeometry() || !mesh) {
        e.flags |= kReadEachCull;
    } else {
        mesh->MarkBoundsRead();
        localBoxes_[slot] = r.localBounds();
    }
}

void CullList::Move(size_t slot, const Transform& t) {
    Entry& e = entries_[slot];
    if (e.flags & kReadEachCull) return;  // read again below anyway
    e.bounds = Renderer::WorldBox(localBoxes_[slot], t.localToWorldMatrix());
}

void CullList::Refresh(Renderer& r) {
    if (r.listSlot_ >= 0) Fill(r, static_cast<size_t>(r.listSlot_));
}

void CullList::SetLodHidden(Renderer& r, uint32_t stamp) {
    r.lodHiddenSerial_ = stamp;
    if (r.listSlot_ >= 0) entries_[static_cast<size_t>(r.listSlot_)].lodHidden = stamp;
}

int32_t CullList::OnlySlotOf(Transform* t) {
    // The slot a transform keeps is checked against the list, since removals and swaps do not
    // follow a renderer's transform (it may be going away with its object).
    constexpr auto kRender = Transform::Watcher::Render;
    const int32_t slot = t->watcherSlot(kRender);
    if (slot >= 0 && static_cast<size_t>(slot) < transforms_.size() && transforms_[slot] == t) return slot;
    if (slot == kSeveral) return kSeveral;
    // Learn the slot once, from the object's renderers.
    GameObject* go = t->gameObject();
    if (!go) return Transform::kNoWatcherSlot;
    Renderer* found = nullptr;
    for (const auto& c : go->components()) {
        if (!(c->watcherBits() & kRenderBit)) continue;
        auto* r = static_cast<Renderer*>(c.get());
        if (r->listSlot_ < 0) continue;
        if (found) {
            t->SetWatcherSlot(kRender, kSeveral);
            return kSeveral;
        }
        found = r;
    }
    const int32_t learnt = found ? found->listSlot_ : Transform::kNoWatcherSlot;
    t->SetWatcherSlot(kRender, learnt);
    return learnt;
}

const std::vector<CullList::Entry>& CullList::Sync() {
    if (Mesh::boundsEdits() != seenBoundsEdits_ || stale_) {
        // A mesh does not know who draws it: read every renderer again (each keeps its own cache).
        seenBoundsEdits_ = Mesh::boundsEdits();
        stale_ = false;
        if (paused_) {
            for (Renderer* r : items_) r->transform()->Watch(Transform::Watcher::Render);
            paused_ = false;
        }
        Transform::TakeChanged(Transform::Watcher::Render, changed_);
        for (size_t i = 0; i < items_.size(); ++i) Fill(*items_[i], i);
        return entries_;
    }
    Transform::TakeChanged(Transform::Watcher::Render, changed_);
    for (Transform* t : changed_) {
        if (!t) continue;
        // Most changes are moves of a vehicle's parts: those leave the renderer itself unread.
        const bool moved = t->movedOnly(Transform::Watcher::Render);
        const int32_t only = OnlySlotOf(t);
        if (only >= 0) {
            if (moved) Move(static_cast<size_t>(only), *t);
            else Fill(*items_[static_cast<size_t>(only)], static_cast<size_t>(only));
            continue;
        }
        if (only != kSeveral) continue;
        GameObject* go = t->gameObject();
        if (!go) continue;
        for (const auto& c : go->components()) {
            if (!(c->watcherBits() & kRenderBit)) continue;
            auto& r = *static_cast<Renderer*>(c.get());
            if (r.listSlot_ < 0) continue;
            if (moved) Move(static_cast<size_t>(r.listSlot_), *t);
            else Fill(r, static_cast<size_t>(r.listSlot_));
        }
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        if (entries_[i].flags & kReadEachCull) Fill(*items_[i], i);
    }
    return entries_;
}

}  // namespace engine
