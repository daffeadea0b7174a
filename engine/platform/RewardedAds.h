#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Rewarded advertisements. No ad service can be reached here, so this is the local back end: an ad
// is ready unless told otherwise, and each show answers once, in a later frame on the main thread,
// with the next queued outcome (Completed when none is queued). Tests queue outcomes; a front end
// may draw the simulated ad.
class RewardedAds {
  public:
    enum class Outcome { Completed, Skipped, Failed };
    using Done = std::function<void(Outcome)>;

    static bool IsReady();
    // Not ready: the answer is Failed, still in a later frame.
    static void Show(const std::string& placement, Done done);

    static void SetReady(bool ready);
    static void QueueOutcome(Outcome outcome);
    // The placements shown so far, oldest first.
    static const std::vector<std::string>& shown();
    static void Reset();

    // Answers the requests made before this frame (a FrameStart hook).
    static void DeliverPending();
    static void RegisterLoopHooks();
    static void UnregisterLoopHooks();

  private:
    struct Request {
        Done done;
        Outcome outcome;
    };
    static inline bool ready_ = true;
    static inline std::deque<Outcome> queued_;
    static inline std::vector<Request> pending_;
    static inline std::vector<std::string> shown_;
};

}  // namespace engine
