#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

// The route search's open queue: the item of smallest priority comes out first, and among equal
// priorities the one queued first. A binary heap ordered by (priority, queue order) gives the same
// order as scanning a plain list for the first smallest pair, in logarithmic time.
template <class Item>
class PriorityQueue {
  public:
    void Enqueue(Item item, double priority) {
        elements_.push_back(Element{priority, next_++, std::move(item)});
        std::push_heap(elements_.begin(), elements_.end(), Later);
    }

    // The front item; the queue must not be empty.
    Item Dequeue() {
        std::pop_heap(elements_.begin(), elements_.end(), Later);
        Item item = std::move(elements_.back().item);
        elements_.pop_back();
        return item;
    }

    int Count() const { return int(elements_.size()); }

  private:
    struct Element {
        double priority;
        uint64_t order;  // queue order, for ties
        Item item;
    };
    static bool Later(const Element& a, const Element& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.order > b.order;
    }

    std::vector<Element> elements_;
    uint64_t next_ = 0;
};

}  // namespace game
