#pragma once

#include <vector>

namespace engine {

// The live components of one kind (renderers, cameras, lights...) for the renderer to walk without
// searching the scenes. Each item keeps its own position (`listSlot_`, reachable through
// friendship), so removal is constant time; order is not kept.
template <typename T>
class IndexedList {
  public:
    // The one list of live T for the whole run; never destroyed, since components still alive at
    // exit leave it from their destructors.
    static IndexedList& Live() {
        static IndexedList* list = new IndexedList();
        return *list;
    }

    void Add(T* item) {
        if (item->listSlot_ >= 0) return;
        item->listSlot_ = static_cast<int>(items_.size());
        items_.push_back(item);
    }
    void Remove(T* item) {
        const int slot = item->listSlot_;
        if (slot < 0) return;
        T* last = items_.back();
        items_[static_cast<size_t>(slot)] = last;
        last->listSlot_ = slot;
        items_.pop_back();
        item->listSlot_ = -1;
    }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

}  // namespace engine
