#include "engine/app/QuitSignals.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// The signal that asked the loop to end (0: none). A handler may only set a lock-free atomic; the
// loop reads it once a frame.
std::atomic<int> quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int signal) {
    quitSignal.store(signal, std::memory_order_relaxed);
}

}  // namespace

QuitSignals::QuitSignals() {
    quitSignal.store(0);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &oldTerm_);
    sigaction(SIGINT, &action, &oldInt_);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGINT, &oldInt_, nullptr);
}

bool QuitSignals::Received() {
    const int signal = quitSignal.load(std::memory_order_relaxed);
    if (signal == 0) return false;
    if (!logged_) {
        Log::Infof("[Engine] {} received: quitting", signal == SIGTERM ? "SIGTERM" : "SIGINT");
        logged_ = true;
    }
    return true;
}

void BroadcastApplicationQuit() {
    for (Behaviour* b : FindObjectsOfType<Behaviour>()) {
        if (b->isActiveAndEnabled()) SafeInvoke(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
}

}  // namespace engine
