#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Logs an exception thrown by a handler without stopping the caller.
void ReportHandlerException(const char* where);
}  // namespace detail

// A subscription ticket: pass it to -= to unsubscribe.
struct EventHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A multicast static event. Handlers may add or remove handlers (themselves included) while it is
// dispatching: a removed handler is not called again, an added one is called from the next dispatch.
// A handler may even destroy the event (with the object that holds it): the dispatch then stops.
// Each handler lives in a slot of its own, shared by the dispatch while it calls it, so a dispatch
// calls the handlers where they are, without copying them.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy has handlers of its own, copies of the live ones under the same handles.
    Event(const Event& o) : nextId_(o.nextId_) { CopySlots(o); }
    Event(Event&& o) noexcept
        : slots_(std::move(o.slots_)), nextId_(o.nextId_), dead_(o.dead_), dirty_(o.dirty_) {
        o.slots_.clear();
        o.dead_ = 0;
    }
    Event& operator=(const Event& o) {
        if (this != &o) {
            slots_.clear();
            CopySlots(o);
            nextId_ = o.nextId_;
            dead_ = 0;
            dirty_ = false;
        }
        return *this;
    }
    Event& operator=(Event&& o) noexcept {
        if (this != &o) {
            slots_ = std::move(o.slots_);
            o.slots_.clear();
            nextId_ = o.nextId_;
            dead_ = o.dead_;
            o.dead_ = 0;
            dirty_ = o.dirty_;
        }
        return *this;
    }
    ~Event() {
        if (destroyed_) *destroyed_ = true;
    }

    EventHandle operator+=(Handler handler) {
        EventHandle h{++nextId_};
        slots_.push_back(std::make_shared<Slot>(Slot{h.id, std::move(handler)}));
        return h;
    }

    void operator-=(EventHandle& handle) {
        Remove(handle);
        handle.id = 0;
    }

    // Slots stay in the order of their handles, so one is found by halving; a removed slot is
    // marked, and the list is compacted once half of it is dead (many subscribers leaving one by
    // one, as a large map's parts do, cost no more than they did to join).
    void Remove(EventHandle handle) {
        if (handle.id == 0) return;
        auto at = std::lower_bound(slots_.begin(), slots_.end(), handle.id,
                                   [](const std::shared_ptr<Slot>& s, uint64_t id) { return s->id < id; });
        if (at == slots_.end() || (*at)->id != handle.id || !(*at)->live) return;
        (*at)->live = false;
        ++dead_;
        dirty_ = true;
        if (depth_ == 0) {
            (*at)->handler = nullptr;  // nothing is calling it: its captures go now
            if (dead_ * 2 > slots_.size()) Compact();
        }
    }

    void Invoke(Args... args) {
        bool destroyed = false;
        bool* const outer = destroyed_;
        destroyed_ = &destroyed;
        ++depth_;
        const size_t count = slots_.size();
        for (size_t i = 0; i < count && i < slots_.size(); ++i) {
            if (!slots_[i]->live) continue;
            const std::shared_ptr<Slot> slot = slots_[i];  // outlives the event if the handler ends it
            try {
                slot->handler(args...);
            } catch (...) {
                detail::ReportHandlerException("Event");
            }
            if (destroyed) {
                if (outer) *outer = true;
                return;
            }
        }
        destroyed_ = outer;
        if (--depth_ == 0 && dirty_) Compact();
    }

    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

    void Clear() {
        for (auto& s : slots_) {
            if (s->live) ++dead_;
            s->live = false;
        }
        dirty_ = true;
        if (depth_ == 0) Compact();
    }

    size_t count() const { return slots_.size() - dead_; }
    bool empty() const { return count() == 0; }

  private:
    struct Slot {
        uint64_t id;
        Handler handler;
        bool live = true;
    };

    void CopySlots(const Event& o) {
        for (auto& slot : o.slots_) {
            if (slot->live) slots_.push_back(std::make_shared<Slot>(*slot));
        }
    }

    void Compact() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->live; });
        dead_ = 0;
        dirty_ = false;
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    uint64_t nextId_ = 0;
    size_t dead_ = 0;  // slots marked removed and not yet compacted
    int depth_ = 0;
    bool dirty_ = false;
    bool* destroyed_ = nullptr;  // set by the innermost dispatch under way
};

// Unsubscribes when it goes out of scope; for subscribers that live shorter than the event.
template <typename... Args>
class ScopedSubscription {
  public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), handle_(event += std::move(handler)) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept : event_(o.event_), handle_(o.handle_) {
        o.event_ = nullptr;
        o.handle_ = {};
    }
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            event_ = o.event_;
            handle_ = o.handle_;
            o.event_ = nullptr;
            o.handle_ = {};
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }
    void Reset() {
        if (event_ && handle_) *event_ -= handle_;
        event_ = nullptr;
    }

  private:
    Event<Args...>* event_ = nullptr;
    EventHandle handle_;
};

}  // namespace engine
