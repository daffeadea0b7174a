#pragma once

#include <cstdint>
#include <functional>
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
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventHandle operator+=(Handler handler) {
        EventHandle h{++nextId_};
        slots_.push_back({h.id, std::move(handler)});
        return h;
    }

    void operator-=(EventHandle& handle) {
        Remove(handle);
        handle.id = 0;
    }

    void Remove(EventHandle handle) {
        for (auto& s : slots_) {
            if (s.id == handle.id) {
                s.id = 0;
                s.handler = nullptr;
                dirty_ = true;
            }
        }
        if (depth_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            if (slots_[i].id == 0) continue;
            Handler h = slots_[i].handler;  // a copy survives the handler removing itself
            try {
                h(args...);
            } catch (...) {
                detail::ReportHandlerException("Event");
            }
        }
        if (--depth_ == 0 && dirty_) Compact();
    }

    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

    void Clear() {
        for (auto& s : slots_) {
            s.id = 0;
            s.handler = nullptr;
        }
        dirty_ = true;
        if (depth_ == 0) Compact();
    }

    size_t count() const {
        size_t n = 0;
        for (auto& s : slots_) n += s.id != 0;
        return n;
    }
    bool empty() const { return count() == 0; }

  private:
    struct Slot {
        uint64_t id;
        Handler handler;
    };

    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
        dirty_ = false;
    }

    std::vector<Slot> slots_;
    uint64_t nextId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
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
