/*
 * Simulates an ad service whose answers are held back until a later delivery. Show either hands
 * the ad to the viewer or picks an outcome itself; both ways end in the pending list, which
 * DeliverPending empties from a frame-start hook. RegisterLoopHooks must therefore have run for
 * callbacks to arrive without a direct DeliverPending call.
 */
#include "engine/platform/RewardedAds.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"

namespace engine {

namespace {
LoopHook deliverHook;
}  // namespace

bool RewardedAds::Initialize(const std::string& appKey, bool personalizedAds) {
    personalizedAds_ = personalizedAds;
    // The consent flag is stored even when an empty key makes the start fail.
    if (appKey.empty()) return false;
    initialized_ = true;
    return true;
}

bool RewardedAds::IsReady(Kind) {
    return ready_;
}

void RewardedAds::Show(Kind kind, const std::string& placement, Done done) {
    Outcome outcome = Outcome::Failed;
    // A queued outcome takes precedence over the viewer, so a scripted result is used even while a
    // viewer is set.
    if (ready_ && viewer_ && queued_.empty()) {
        shown_.push_back(placement);
        Log::Info("[RewardedAds] Local ad shown for " + placement);
        // The viewer answers when the player closes the ad; the answer still waits for a frame.
        viewer_(kind, placement, [done = std::move(done)](Outcome result) {
            // A viewer that answers at once, still inside Show, only adds to the list too, so the
            // caller's callback does not run during Show.
            pending_.push_back({done, result});
        });
        return;
    }
    if (ready_) {
        shown_.push_back(placement);
        if (!queued_.empty()) {
            outcome = queued_.front();
            queued_.pop_front();
        } else {
            outcome = Outcome::Completed;
        }
        Log::Info("[RewardedAds] Local ad shown for " + placement);
    } else {
        Log::Warning("[RewardedAds] No ad ready for " + placement);
    }
    // Without a ready ad the outcome is still Failed here, and the placement was not recorded as
    // shown.
    pending_.push_back({std::move(done), outcome});
}

void RewardedAds::SetReady(bool ready) {
    ready_ = ready;
}

void RewardedAds::QueueOutcome(Outcome outcome) {
    queued_.push_back(outcome);
}

const std::vector<std::string>& RewardedAds::shown() {
    return shown_;
}

// Leaves the viewer and the loop hook in place; UnregisterLoopHooks clears those.
void RewardedAds::Reset() {
    ready_ = true;
    initialized_ = false;
    personalizedAds_ = false;
    queued_.clear();
    pending_.clear();
    shown_.clear();
}

void RewardedAds::DeliverPending() {
    if (pending_.empty()) return;
    // A callback may ask for the next ad; that one answers next frame.
    std::vector<Request> now;
    // Swapping first also keeps the loop valid: a callback that calls Show grows `pending_`, not
    // the vector being walked.
    now.swap(pending_);
    for (Request& request : now)
        if (request.done) request.done(request.outcome);
}

void RewardedAds::RegisterLoopHooks() {
    // The check makes repeated registration harmless: a second hook is not added.
    if (!deliverHook) deliverHook = PlayerLoop::AddHook(LoopPhase::FrameStart, [] { DeliverPending(); });
}

void RewardedAds::UnregisterLoopHooks() {
    if (deliverHook) PlayerLoop::RemoveHook(deliverHook);
    deliverHook = {};
    viewer_ = {};
    Reset();
}

}  // namespace engine
