#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"

namespace engine {

class Component;
class Renderer;
class Transform;

// The live renderers and, in step with them, the compact records the cull walks (world box, layer,
// flags), so a camera's cull reads one array instead of every renderer, its object, transform and
// mesh. A record is rebuilt only when its object moved or changed layer, its mesh or shadow mode
// changed, or the bounds of a mesh some record was made from were edited; renderers that rebuild their geometry for each camera
// (particles, lines) are read on every cull. Each renderer keeps its own position (`listSlot_`), so
// removal is constant time; order is not kept.
class CullList {
  public:
    enum Flags : uint8_t {
        kShadowsOnly = 1,
        kReadEachCull = 2,
    };
    struct Entry {
        Bounds bounds;           // world space, m
        uint32_t layerBit = 0;   // the object's layer as a mask bit
        int32_t layer = 0;       // the object's layer (0 to 31)
        uint32_t lodHidden = 0;  // the camera render in which a LOD group hid it
        uint8_t flags = 0;       // Flags
    };

    // The one list for the whole run; never destroyed, since renderers still alive at exit leave it
    // from their destructors.
    static CullList& Live();

    void Add(Renderer* r);
    void Remove(Renderer* r);
    const std::vector<Renderer*>& items() const { return items_; }
    // Brings every record up to date; then entries()[i] belongs to items()[i].
    const std::vector<Entry>& Sync();
    // Reads the renderer again (when it is in the list).
    void Refresh(Renderer& r);
    // LOD groups mark what they hide per camera render.
    void SetLodHidden(Renderer& r, uint32_t stamp);

    // The listed renderers whose visibility is read, for a cull that tests only them (nothing
    // drawn); order is not kept.
    const std::vector<Renderer*>& watched() const { return watched_; }
    // True when `c` is a live behaviour whose class overrides OnBecameVisible or OnBecameInvisible.
    static bool ListensForVisibility(const Component& c);
    // Marks `r` as read and lists it among the watched when it is listed.
    void Watch(Renderer& r);
    // The camera render under way, kept by each renderer as it joins (`Renderer::listedAfter_`).
    void NoteRender(uint32_t stamp) { lastRender_ = stamp; }
    // A cull that read only the watched renderers: the changes queued for the records are dropped
    // (so the queue does not grow) and every record is read again at the next Sync. From the second
    // skip in a row until the next Sync the listed transforms are not watched at all.
    void SkipSync();

  private:
    void Fill(Renderer& r, size_t slot);
    // A move alone: only the world box changes, worked out from the kept local box.
    void Move(size_t slot, const Transform& t);

    // The slot of a changed transform's one listed renderer, or below 0 when it has none or several.
    int32_t OnlySlotOf(Transform* t);

    std::vector<Renderer*> items_;
    std::vector<Transform*> transforms_;  // items_[i]'s transform, compared, never followed
    std::vector<Entry> entries_;
    std::vector<Bounds> localBoxes_;  // items_[i]'s box in its object's space, m
    std::vector<Transform*> changed_;
    std::vector<Renderer*> watched_;
    uint64_t seenBoundsEdits_ = 0;
    uint32_t lastRender_ = 0;
    bool stale_ = false;   // records not kept up to date since the last Sync
    bool paused_ = false;  // the listed transforms left the render channel until the next Sync
};

}  // namespace engine
