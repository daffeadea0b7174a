/*
 * Holds objects waiting for destruction and, on each Flush, destroys those whose time has come
 * while the rest stay queued.
 */
#include "engine/core/DestroyQueue.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct Pending {
    Ref<Object> object;
    double atTime;
};
std::vector<Pending>& Queue() {
    static std::vector<Pending> q;
    return q;
}
}  // namespace

void DestroyQueue::Add(Object* object, double atTime) {
    Queue().push_back({Ref<Object>(object), atTime});
}

void DestroyQueue::Flush() {
    auto& q = Queue();
    if (q.empty()) return;
    const double now = Time::timeAsDouble();
    // Destroying may queue more (OnDestroy destroying others): those wait for the next frame.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : q) (p.atTime <= now ? due : later).push_back(std::move(p));
    q = std::move(later);
    for (auto& p : due) {
        // Null when the object went before its turn, for example through an earlier entry of this
        // batch.
        Object* o = p.object.get();
        if (!o) continue;
        // A delayed object not yet marked as pending goes through DestroyImmediate; the others go
        // straight to the final step.
        if (p.atTime > 0 && !o->isPendingDestroy()) {
            Object::DestroyImmediate(o);
        } else {
            CallDestroyNow(o);
        }
    }
}

void DestroyQueue::Clear() {
    Queue().clear();
}

}  // namespace engine
