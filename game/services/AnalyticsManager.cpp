/*
 * Consent notices come in through OnConsentUpdated, which switches collecting_ on and off, and
 * Record tests that flag before it writes anything. The public event methods pass an event name
 * and one field to Record, which builds a JSON object and hands the text to Append. _initialized
 * stays true once Init has accepted a consent, so later changes only pause or resume the writing.
 */
#include "game/services/AnalyticsManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/services/OnlineServices.h"

namespace game {

std::string AnalyticsManager::FilePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / kFileName).string();
}

// A refusal leaves both flags false, so a later consent comes back through here instead of taking
// the resume branch in OnConsentUpdated.
void AnalyticsManager::Init(const PrivacyConsent& consent) {
    if (!consent.allowAnalytics) {
        engine::Log::Info("[AnalyticsManager] Not allowed data collection by user.");
        return;
    }
    engine::Log::Info("[AnalyticsManager] Initializing.");
    engine::Log::Info("[AnalyticsManager] Start data collection.");
    _initialized = true;
    collecting_ = true;
}

void AnalyticsManager::OnEnable() {
    consentHandle_ = PrivacyAndDisclaimer::OnPrivacyUpdated +=
        [this](PrivacyConsent c) { OnConsentUpdated(c); };
}

// The handler captures this, so it has to be removed with the handle that OnEnable stored.
void AnalyticsManager::OnDisable() {
    PrivacyAndDisclaimer::OnPrivacyUpdated -= consentHandle_;
}

void AnalyticsManager::OnConsentUpdated(const PrivacyConsent& consent) {
    engine::Log::Info(std::string("[AnalyticsManager] Update consent state: ") +
                      (consent.allowAnalytics ? "True" : "False"));
    // The start-up applies the stored consent once the services are up.
    if (!OnlineServices::initialized()) return;
    if (consent.allowAnalytics) {
        if (!_initialized) {
            Init(consent);
        } else {
            engine::Log::Info("[AnalyticsManager] Data collection started.");
            collecting_ = true;
        }
    } else {
        engine::Log::Info("[AnalyticsManager] Data collection stopped.");
        collecting_ = false;
    }
}

template <class V>
void AnalyticsManager::Record(const char* event, const char* field, const V& value) {
    if (!collecting_) return;
    nlohmann::json line = {{"event", event},
                           {"time", std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count()}};
    // An empty field name means the event carries no value: ProfileHashModified passes "" and 0,
    // and its line holds only event and time. TutorialStarted(3) adds "lesson": 3.
    if (*field) line[field] = value;
    // dump() without an indent escapes line breaks inside strings, which keeps one event on one
    // line.
    Append(line.dump());
}

void AnalyticsManager::Append(const std::string& line) {
    std::ofstream out(FilePath(), std::ios::app);
    out << line << '\n';
    // A full or read-only disk loses the event, never the game.
    if (!out) engine::Log::Warning("[AnalyticsManager] Could not write " + FilePath());
}

// The template body lives in this source file while the header's inline event methods call it, so
// each value type they use must be instantiated here. An event with another type needs its own
// line.
template void AnalyticsManager::Record<int>(const char*, const char*, const int&);
template void AnalyticsManager::Record<std::string>(const char*, const char*, const std::string&);

}  // namespace game
