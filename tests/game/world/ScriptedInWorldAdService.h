/*
 * Replaces a real ad service in tests: settings made by the game are written down as text in the
 * order they arrive, while the test itself raises ready, loaded and failed through the inherited
 * notifications.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/services/InWorldAdService.h"

namespace game {

// An in-world ad service the test drives: it records what it was told and raises the
// notifications the test asks for.
class ScriptedInWorldAdService : public engine::InWorldAdService {
  public:
    void SetPreloadContent(bool on) override { calls.push_back(std::string("preload ") + (on ? "on" : "off")); }
    void SetDebugBanners(bool on) override { calls.push_back(std::string("debug ") + (on ? "on" : "off")); }
    void SetGdprApplies(bool applies) override { calls.push_back(applies ? "gdpr applies" : "gdpr off"); }
    void SetGdprConsent(bool consent) override { calls.push_back(consent ? "consent yes" : "consent no"); }
    // Keeps the pointer without owning it. The log notes only that a camera was set, so which one
    // has to be read from the field.
    void SetCamera(engine::Camera* camera) override {
        this->camera = camera;
        calls.push_back("camera");
    }
    // Does not announce readiness by itself; the test calls Ready when it wants that.
    void Initialize() override {
        ++initializations;
        calls.push_back("initialize");
    }
    void Terminate() override {
        ++terminations;
        calls.push_back("terminate");
    }

    void Ready() { ready(); }
    void Content(const std::string& lineItemType) { contentLoaded(engine::InWorldAdContent{lineItemType}); }
    void Fail() { contentFailed("no fill"); }

    std::vector<std::string> calls;
    engine::Camera* camera = nullptr;
    int initializations = 0, terminations = 0;
};

}  // namespace game
