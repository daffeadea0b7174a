#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "game/services/PrivacyAndDisclaimer.h"

namespace game {

// Analytics, kept on this machine: while the player allows it, each event is appended as one JSON
// line to "analytics.jsonl" in the data folder. Without consent nothing is written.
class AnalyticsManager : public Singleton<AnalyticsManager> {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    void Init(const PrivacyConsent& consent);
    bool collecting() const { return collecting_; }
    bool initialized() const { return _initialized; }

    void OnEnable() override;
    void OnDisable() override;
    void OnConsentUpdated(const PrivacyConsent& consent);

    // The game's events.
    void TutorialStarted(int tutorialId) { Record("tutorial_started", "lesson", tutorialId); }
    void TutorialCompleted(int tutorialId) { Record("tutorial_completed", "lesson", tutorialId); }
    void LicenseAdquired(const std::string& licenseName) {
        Record("license_acquired", "license", licenseName);
    }
    void TruckAdquired(const std::string& truckName) { Record("truck_acquired", "truck", truckName); }
    void TrailerAdquired(const std::string& trailerName) {
        Record("trailer_acquired", "trailer", trailerName);
    }
    void ProfileHashModified() { Record("profile_hash_modified", "", 0); }

    static std::string FilePath();

  private:
    template <class V>
    void Record(const char* event, const char* field, const V& value);
    void Append(const std::string& line);

    bool _initialized = false;
    bool collecting_ = false;
    engine::EventHandle consentHandle_;
};

}  // namespace game
