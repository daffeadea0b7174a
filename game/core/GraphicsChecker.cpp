/*
 * Writes one diagnostic report when the menu scene starts, to the log and, if there is one, to a
 * label. Start remembers the scene and launches Check, which waits, tests the profile and then
 * gathers the values.
 */
#include "game/core/GraphicsChecker.h"

#include <fmt/format.h>

#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"

namespace game {

namespace {

// The renderer has no tiers of its own: a device draws everything, the null back end nothing.
int GraphicsTier() {
    return engine::Graphics::hasGpu() ? 3 : 1;
}

}  // namespace

void GraphicsChecker::Start() {
    sceneName = engine::SceneManager::GetActiveScene().name();
    if (sceneName == "Menu") StartCoroutine(Check());
}

engine::Routine GraphicsChecker::Check() {
    // The player manager is looked up only after two frames. If it or its profile is still absent
    // then, the check ends without a retry.
    co_await engine::WaitFrames(2);
    const PlayerManager* player = PlayerManager::Existing();
    if (!player || !player->profile) co_return;
    if (player->profile->displayName != diagnosticName || player->profile->companyName != diagnosticName)
        co_return;

    const std::string api = engine::Graphics::backend().name();
    engine::Log::Infof("[GraphicsChecker] Escena: {} | Graphics API: {}, Graphics Tier: {}", sceneName, api,
                       GraphicsTier());
    const int level = engine::QualitySettings::GetQualityLevel();
    const auto& names = engine::QualitySettings::names();
    // A level outside the name list gets an empty name, while its number is still reported: -1
    // ends the report with `(-1)`.
    const std::string levelName = level >= 0 && static_cast<size_t>(level) < names.size() ? names[level] : "";
    const std::string report =
        fmt::format("[GraphicsChecker] Escena: {} | Graphics API: {} | Quality Level: {} ({})", sceneName,
                    api, levelName, level);
    engine::Log::Info(report);
    if (label) label->SetText(report);
}

}  // namespace game
