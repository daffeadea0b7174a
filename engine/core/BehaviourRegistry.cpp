/*
 * Keeps raw pointers to enabled behaviours in four lists and calls their Start, Update,
 * FixedUpdate and LateUpdate. Each behaviour stores its own position per list in slot_, so removal
 * needs no search; it leaves a null that Compact squeezes out later. started_ links the lists: the
 * frame walks pass over a behaviour until it is set, by RunStarts or by Add.
 */
#include "engine/core/BehaviourRegistry.h"

#include "engine/core/Component.h"

namespace engine {

namespace {

enum ListIndex { kStartList = 0, kUpdateList = 1, kFixedList = 2, kLateList = 3 };

struct List {
    std::vector<Behaviour*> items;
    int walking = 0;
    bool holes = false;
};

List lists[4];

void Insert(int which, Behaviour* b, int& slot) {
    if (slot >= 0) return;
    List& l = lists[which];
    slot = static_cast<int>(l.items.size());
    l.items.push_back(b);
}

void Erase(int which, int& slot) {
    if (slot < 0) return;
    List& l = lists[which];
    // Nulling rather than erasing keeps the other slots valid and lets a walk in progress carry
    // on.
    l.items[slot] = nullptr;
    l.holes = true;
    slot = -1;
}

}  // namespace

void BehaviourRegistry::Add(Behaviour* b) {
    const uint8_t mask = b->callbacks_;
    if (!b->started_) {
        if (mask & kCallsStart) {
            Insert(kStartList, b, b->slot_[kStartList]);
        } else {
            // A class without Start counts as started at once, or the other walks would skip it
            // for good.
            b->started_ = true;
        }
    }
    if (mask & kCallsUpdate) Insert(kUpdateList, b, b->slot_[kUpdateList]);
    if (mask & kCallsFixedUpdate) Insert(kFixedList, b, b->slot_[kFixedList]);
    if (mask & kCallsLateUpdate) Insert(kLateList, b, b->slot_[kLateList]);
}

void BehaviourRegistry::Remove(Behaviour* b) {
    for (int i = 0; i < 4; ++i) Erase(i, b->slot_[i]);
}

namespace {

template <typename Call>
void Walk(int which, const char* name, Call call) {
    List& l = lists[which];
    ++l.walking;
    // The size is fixed up front so entries added by a callback wait for the next walk; the loop
    // indexes because push_back may move the storage.
    const size_t n = l.items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = l.items[i];
        if (!b || b->isPendingDestroy()) continue;
        try {
            call(b);
        } catch (...) {
            ReportException(b, name);
        }
    }
    --l.walking;
}

}  // namespace

void BehaviourRegistry::RunStarts() {
    List& l = lists[kStartList];
    if (l.items.empty() || l.walking) return;
    // Start may enable others that need their own Start before this frame's Update: loop until none.
    while (!l.items.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(l.items);
        l.holes = false;
        for (Behaviour* b : batch) {
            if (b) b->slot_[kStartList] = -1;
        }
        ++l.walking;
        for (Behaviour* b : batch) {
            // An earlier Start in the batch may have disabled and re-enabled this one, which
            // queues it a second time; started_ keeps Start to one call.
            if (!b || b->started_) continue;
            if (b->isPendingDestroy()) continue;  // gone at the end of this frame
            b->started_ = true;
            SafeInvoke(b, "Start", [b] { b->Start(); });
        }
        --l.walking;
    }
}

void BehaviourRegistry::RunUpdate() {
    Walk(kUpdateList, "Update", [](Behaviour* b) {
        if (b->started_) b->Update();
    });
}

void BehaviourRegistry::RunFixedUpdate() {
    Walk(kFixedList, "FixedUpdate", [](Behaviour* b) {
        if (b->started_) b->FixedUpdate();
    });
}

void BehaviourRegistry::RunLateUpdate() {
    Walk(kLateList, "LateUpdate", [](Behaviour* b) {
        if (b->started_) b->LateUpdate();
    });
}

void BehaviourRegistry::Compact() {
    for (int which = 0; which < 4; ++which) {
        List& l = lists[which];
        if (!l.holes || l.walking) continue;
        size_t out = 0;
        for (Behaviour* b : l.items) {
            if (!b) continue;
            // Packs in place and in order: [A, null, C] becomes [A, C], and C's slot goes from 2
            // to 1.
            b->slot_[which] = static_cast<int>(out);
            l.items[out++] = b;
        }
        l.items.resize(out);
        l.holes = false;
    }
}

void BehaviourRegistry::Clear() {
    for (int which = 0; which < 4; ++which) {
        for (Behaviour* b : lists[which].items) {
            // With its slot reset, a later Add can insert the behaviour again and a later Remove
            // does nothing.
            if (b) b->slot_[which] = -1;
        }
        lists[which].items.clear();
        lists[which].holes = false;
    }
}

}  // namespace engine
