#include "engine/render/CullList.h"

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
    items_.push_back(r);
    transforms_.push_back(t);
    Fill(*r, entries_.emplace_back());
    r->transform()->Watch(Transform::Watcher::Render);
}

void CullList::Remove(Renderer* r) {
    const int slot = r->listSlot_;
    if (slot < 0) return;
    const auto at = static_cast<size_t>(slot);
    Renderer* last = items_.back();
    items_[at] = last;
    entries_[at] = entries_.back();
    transforms_[at] = transforms_.back();
    last->listSlot_ = slot;
    items_.pop_back();
    entries_.pop_back();
    transforms_.pop_back();
    r->listSlot_ = -1;
}

void CullList::Fill(Renderer& r, Entry& e) {
    e.bounds = r.bounds();
    e.layer = r.gameObject()->layer();
    e.layerBit = LayerMask::Bit(e.layer);
    e.lodHidden = r.lodHiddenSerial_;
    e.flags = 0;
    if (r.shadowCastingMode() == ShadowCastingMode::ShadowsOnly) e.flags |= kShadowsOnly;
    // World-space geometry is rebuilt per camera; a renderer still without a mesh may get one.
    const Mesh* mesh = r.renderMesh();
    if (r.worldSpaceGeometry() || !mesh) e.flags |= kReadEachCull;
    else mesh->MarkBoundsRead();
}

void CullList::Refresh(Renderer& r) {
    if (r.listSlot_ >= 0) Fill(r, entries_[static_cast<size_t>(r.listSlot_)]);
}

void CullList::SetLodHidden(Renderer& r, uint32_t stamp) {
    r.lodHiddenSerial_ = stamp;
    if (r.listSlot_ >= 0) entries_[static_cast<size_t>(r.listSlot_)].lodHidden = stamp;
}

Renderer* CullList::OnlyRendererOf(Transform* t) {
    // The slot a transform keeps is checked against the list, since removals and swaps do not
    // follow a renderer's transform (it may be going away with its object).
    constexpr auto kRender = Transform::Watcher::Render;
    const int32_t slot = t->watcherSlot(kRender);
    if (slot >= 0 && static_cast<size_t>(slot) < transforms_.size() && transforms_[slot] == t)
        return items_[static_cast<size_t>(slot)];
    if (slot == kSeveral) return nullptr;
    // Learn the slot once, from the object's renderers.
    GameObject* go = t->gameObject();
    if (!go) return nullptr;
    Renderer* found = nullptr;
    for (const auto& c : go->components()) {
        if (!(c->watcherBits() & kRenderBit)) continue;
        auto* r = static_cast<Renderer*>(c.get());
        if (r->listSlot_ < 0) continue;
        if (found) {
            t->SetWatcherSlot(kRender, kSeveral);
            return nullptr;
        }
        found = r;
    }
    t->SetWatcherSlot(kRender, found ? found->listSlot_ : Transform::kNoWatcherSlot);
    return found;
}

const std::vector<CullList::Entry>& CullList::Sync() {
    if (Mesh::boundsEdits() != seenBoundsEdits_) {
        // A mesh does not know who draws it: read every renderer again (each keeps its own cache).
        seenBoundsEdits_ = Mesh::boundsEdits();
        Transform::TakeChanged(Transform::Watcher::Render, changed_);
        for (size_t i = 0; i < items_.size(); ++i) Fill(*items_[i], entries_[i]);
        return entries_;
    }
    Transform::TakeChanged(Transform::Watcher::Render, changed_);
    for (Transform* t : changed_) {
        if (!t) continue;
        if (Renderer* only = OnlyRendererOf(t)) {
            Refresh(*only);
            continue;
        }
        GameObject* go = t->gameObject();
        if (!go) continue;
        for (const auto& c : go->components()) {
            if (c->watcherBits() & kRenderBit) Refresh(*static_cast<Renderer*>(c.get()));
        }
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.flags & kReadEachCull) Fill(*items_[i], e);
    }
    return entries_;
}

}  // namespace engine
