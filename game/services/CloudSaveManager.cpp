/*
 * A save turns the live profile into bytes, adds a description and a cover made from the screen,
 * and writes them to the store under one fixed name. A load reads that record back, checks it,
 * backs up the live profile and merges the record into it. Init must run first: it picks the
 * folder and signs in, and both requests are refused until then. SaveToCloud and LoadFromCloud
 * only start coroutines; busy_ spans the work and keeps the two from overlapping. Outcomes reach
 * the player through Tell.
 */
#include "game/services/CloudSaveManager.h"

#include <cfenv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UIText.h"

namespace game {

namespace {

using engine::Log;

// Uses local time and the current C locale. The finished text is stored with the save, so a later
// reader sees it exactly as it was formatted here.
std::string SavedAt() {
    const std::time_t now = std::time(nullptr);
    char text[64] = {};
    std::strftime(text, sizeof text, "%x %X", std::localtime(&now));
    return std::string("Saved game at ") + text;
}

void ShowWait(bool shown) {
    if (FadeInOutManager* fader = FadeInOutManager::Existing())
        shown ? fader->ShowWait() : fader->HidedWait();
}

// A cloud record must be a profile, not just any JSON object: the fields every profile writes,
// of their types, with no negative experience or premium money.
bool LooksLikeProfile(const std::vector<uint8_t>& bytes) {
    // With exceptions switched off, broken JSON gives a discarded value, which is not an object
    // and so fails the next test.
    const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!document.is_object()) return false;
    for (const char* key : {"money", "xp", "moneyPremium"})
        if (!document.contains(key) || !document[key].is_number()) return false;
    // These two may be absent or null; only a value of another type is refused.
    for (const char* key : {"displayName", "license"})
        if (document.contains(key) && !document[key].is_string() && !document[key].is_null()) return false;
    if (!document.contains("currentJob") || !document["currentJob"].is_object()) return false;
    // Reading the numbers is safe here because the first loop has proved their type. A negative
    // "money" passes; only experience and premium money have a lower bound.
    return document["xp"].get<double>() >= 0 && document["moneyPremium"].get<double>() >= 0;
}

}  // namespace

// Fits the whole screen into the cover without distorting it. A wider screen fills the width: 2400
// x 1080 is scaled by 640/2400 to 640 x 288, with top 36. A narrower one fills the height: 1024 x
// 768 is scaled by 360/768 to 480 x 360, with left 80. A size of zero or less gives an all-zero
// layout.
CloudSaveManager::CoverLayout CloudSaveManager::CoverLayoutFor(int screenWidth, int screenHeight) {
    CoverLayout layout;
    if (screenWidth <= 0 || screenHeight <= 0) return layout;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float scale = aspect > 16.0f / 9.0f
                            ? static_cast<float>(kCoverWidth) / static_cast<float>(screenWidth)
                            : static_cast<float>(kCoverHeight) / static_cast<float>(screenHeight);
    // Halves go to the even number (the default rounding mode).
    std::fesetround(FE_TONEAREST);
    layout.width = static_cast<int>(std::nearbyint(scale * static_cast<float>(screenWidth)));
    layout.height = static_cast<int>(std::nearbyint(scale * static_cast<float>(screenHeight)));
    layout.left = (kCoverWidth - layout.width) / 2;
    layout.top = (kCoverHeight - layout.height) / 2;
    return layout;
}

std::vector<engine::Color32> CloudSaveManager::BuildCover(const std::vector<engine::Color32>& screen,
                                                          int width, int height) {
    // Starting from opaque black gives the bars for free, since the loops below write only inside
    // the layout.
    std::vector<engine::Color32> cover(kCoverWidth * kCoverHeight, engine::Color32{0, 0, 0, 255});
    // A pixel count that doesn't match the given size would make the index below run outside the
    // picture, so such input yields a plain black cover.
    if (width <= 0 || height <= 0 || screen.size() != static_cast<size_t>(width) * height) return cover;
    const CoverLayout layout = CoverLayoutFor(width, height);
    for (int y = 0; y < layout.height; ++y) {
        // Nearest-pixel sampling in whole numbers: with a 1080-row screen drawn 360 rows high,
        // cover row 100 reads screen row 300. The min keeps the index on the last row at most.
        const int sy = std::min(height - 1, y * height / std::max(1, layout.height));
        for (int x = 0; x < layout.width; ++x) {
            const int sx = std::min(width - 1, x * width / std::max(1, layout.width));
            engine::Color32 c = screen[static_cast<size_t>(sy) * width + sx];
            c.a = 255;
            cover[static_cast<size_t>(y + layout.top) * kCoverWidth + x + layout.left] = c;
        }
    }
    return cover;
}

void CloudSaveManager::Init() {
    Log::Info("[CloudSave] Init.");
    // A folder set before Init wins over the environment variable, and an empty variable counts as
    // unset.
    if (storeFolder.empty()) {
        const char* folder = std::getenv("HV_SAVED_GAMES_DIR");
        storeFolder =
            folder && *folder
                ? folder
                : (std::filesystem::path(engine::Application::persistentDataPath()) / "saved_games").string();
    }
    Login();
}

void CloudSaveManager::Login() {
    if (authenticated_) {
        Log::Info("[CloudSave] Ignoring repeated call to Authenticate().");
        return;
    }
    // Set before the event fires, so a handler that saves or loads straight away is not refused.
    authenticated_ = true;
    Log::Info("[CloudSave] Login successful!");
    OnAuthenticated.Invoke();
}

void CloudSaveManager::Tell(const std::string& text) {
    // Kept even when there is no modal to show it, so lastMessage() still reports the outcome.
    lastMessage_ = text;
    if (Modal* modal = Modal::Instance()) modal->CartelAdvice("", text);
}

// True means only that the save has started; success or failure is told later by SaveRoutine. A
// refusal for want of a login is logged but not shown to the player.
bool CloudSaveManager::SaveToCloud() {
    Log::Info("[CloudSave] Saving to cloud.");
    if (!authenticated_) {
        Log::Info("[CloudSave] Can't save to cloud. Not authenticated.");
        return false;
    }
    if (busy_) {
        Log::Warning("[CloudSave] A save or load is running; this save is refused.");
        Tell(UIText("cloud_busy", "The cloud is busy with your last request. Please wait."));
        return false;
    }
    // Set before the routine starts, because the routine clears it on every way out. Setting it
    // afterwards could undo that clearing and block all later requests.
    busy_ = true;
    StartCoroutine(SaveRoutine());
    return true;
}

engine::Routine CloudSaveManager::SaveRoutine() {
    PlayerManager* player = PlayerManager::Existing();
    if (!player || !player->profile) {
        Log::Error("[CloudSave] Error serializing local data: no profile");
        Tell(UIText("error", "Error") + ": serialize");
        busy_ = false;
        co_return;
    }
    // The bytes are taken before the first wait, so changes made to the profile while the cover is
    // being prepared are not part of this save.
    const std::vector<uint8_t> bytes = player->profile->ToBytes();
    // The cover is the frame as it was drawn: taken at the frame's end, with the wait panel hidden.
    co_await engine::WaitForEndOfFrame();
    engine::SavedGameStore::Metadata metadata;
    metadata.description = SavedAt();
    // The cover is optional: if the capture or the pixel upload fails, coverPng stays empty and
    // the profile is still written.
    if (std::shared_ptr<engine::Texture2D> screen = engine::Graphics::CaptureScreen()) {
        auto cover =
            engine::Texture2D::Create(kCoverWidth, kCoverHeight, engine::TextureFormat::RGB24, false);
        if (cover->SetPixels32(BuildCover(screen->GetPixels32(), screen->width(), screen->height()))) {
            cover->Apply(false);
            metadata.coverPng = cover->EncodeToPNG();
        } else {
            Log::Warning("[CloudSave] Cover 16:9 generation failed: the picture was refused");
        }
    }
    ShowWait(true);
    // Gives the wait panel a frame to appear before the write, which runs inside this coroutine
    // without yielding.
    co_await engine::NextFrame();
    const std::string error = Store().Write(kSavedGameName, bytes, metadata);
    ShowWait(false);
    busy_ = false;
    if (error.empty()) {
        Log::Info("[CloudSave] Saved game success.");
        Tell(UIText("game_saved", "Game saved!"));
    } else {
        Log::Error("[CloudSave] Saved game failed. " + error);
        Tell(UIText("error", "Error") + ": " + error);
    }
}

bool CloudSaveManager::LoadFromCloud() {
    Log::Info("[CloudSave] Load from cloud.");
    if (!authenticated_) {
        Log::Info("[CloudSave] Can't load from cloud. Not authenticated.");
        return false;
    }
    if (busy_) {
        Log::Warning("[CloudSave] A save or load is running; this load is refused.");
        Tell(UIText("cloud_busy", "The cloud is busy with your last request. Please wait."));
        return false;
    }
    busy_ = true;
    // As with a save, true says only that the work has begun.
    StartCoroutine(LoadRoutine());
    return true;
}

engine::Routine CloudSaveManager::LoadRoutine() {
    ShowWait(true);
    co_await engine::NextFrame();
    std::optional<engine::SavedGameStore::SavedGame> saved = Store().Read(kSavedGameName);
    ShowWait(false);
    busy_ = false;
    // The pointer refers to data held by this routine, which is valid because ProcessCloudData
    // finishes within the call. Null stands for a read that gave no saved game.
    ProcessCloudData(saved ? &saved->data : nullptr);
}

// Every check and the backup come before the merge, so each return of false leaves the live
// profile as it was.
bool CloudSaveManager::ProcessCloudData(const std::vector<uint8_t>* cloudData) {
    Log::Info("[CloudSave] Processing cloud data.");
    if (!cloudData) {
        Log::Info("[CloudSave] Error processing cloud data. cloudData null received.");
        Tell(
            UIText("cloud_receive_null_data", "Received null data. Can't recreate your profile from cloud."));
        return false;
    }
    if (cloudData->empty()) {
        Log::Info("[CloudSave] Error processing cloud data. cloudData with length 0 received.");
        Tell(UIText("cloud_receive_zero_bytes",
                    "Received 0 bytes of data. Can't recreate your profile from cloud."));
        return false;
    }
    // The shape check runs on the raw bytes first, so FromBytes is only tried on a document with
    // the expected fields.
    std::shared_ptr<PlayerProfile> incoming =
        LooksLikeProfile(*cloudData) ? PlayerProfile::FromBytes(*cloudData) : nullptr;
    PlayerManager* player = PlayerManager::Existing();
    if (!incoming || !player || !player->profile) {
        Log::Warning("[CloudSave] The cloud data is no profile; the local profile is kept.");
        Tell(UIText("error", "Error") + ": " +
             UIText("cloud_invalid_profile", "The cloud data is not a valid profile."));
        return false;
    }
    // The live profile is kept aside first: a bad cloud copy can be undone by hand.
    const std::vector<uint8_t> local = player->profile->ToBytes();
    const std::string backup =
        (std::filesystem::path(engine::Application::persistentDataPath()) / kBackupFileName).string();
    if (!engine::Files::WriteAllBytes(backup, local)) {
        Log::Warning("[CloudSave] Could not keep the local profile aside; the load is refused.");
        Tell(UIText("error", "Error") + ": backup");
        return false;
    }
    // The player manager keeps its profile object; the incoming one is merged into it, not put in
    // its place.
    player->profile->MergeWith(incoming);
    Log::Info("[CloudSave] Game data read success.");
    Tell(UIText("game_loaded", "Game loaded!"));
    return true;
}

}  // namespace game
