#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The local ad service. No ad network can be reached here, so this serves the game's own ads: an
// ad is ready unless told otherwise, and each show answers once, in a later frame on the main
// thread. With a viewer set (the game's full-screen ad panel) the viewer shows the ad and answers
// when the player closes it; without one (headless runs) the answer is the next queued outcome,
// Completed when none is queued. Tests queue outcomes.
class RewardedAds {
  public:
    enum class Outcome { Completed, Skipped, Failed };
    enum class Kind { Rewarded, Interstitial };
    using Done = std::function<void(Outcome)>;
    // Shows one ad and calls done once when it is over.
    using Viewer = std::function<void(Kind kind, const std::string& placement, Done done)>;

    // The service's start: the application key, and whether ads may be personalised.
    static bool Initialize(const std::string& appKey, bool personalizedAds);
    static bool initialized() { return initialized_; }
    static void SetPersonalizedAds(bool personalizedAds) { personalizedAds_ = personalizedAds; }
    static bool personalizedAds() { return personalizedAds_; }

    static bool IsReady(Kind kind = Kind::Rewarded);
    // Not ready: the answer is Failed, still in a later frame.
    static void Show(const std::string& placement, Done done) {
        Show(Kind::Rewarded, placement, std::move(done));
    }
    static void Show(Kind kind, const std::string& placement, Done done);

    static void SetViewer(Viewer viewer) { viewer_ = std::move(viewer); }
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
    static inline bool initialized_ = false;
    static inline bool personalizedAds_ = false;
    static inline std::deque<Outcome> queued_;
    static inline std::vector<Request> pending_;
    static inline std::vector<std::string> shown_;
    static inline Viewer viewer_;
};

}  // namespace engine
