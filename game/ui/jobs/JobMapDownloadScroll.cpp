/*
 * Lists the maps in an object store and saves the one the player picks into the maps folder. Each
 * store call runs on a worker thread with its own copy of the store, while a coroutine polls the
 * result once a frame and does all the interface work itself. `busy_` covers both listing and
 * downloading, so only one of them runs at a time. A click on refresh leads through ListRoutine to
 * FillList, whose entries call DownloadMapFromCloud; DownloadRoutine then hands the content to
 * SaveDownloadedMap and raises OnMapDownloaded once the file is stored.
 */
#include "game/ui/jobs/JobMapDownloadScroll.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/TextArgs.h"
#include "game/core/VelkorSecurity.h"
#include "game/jobs/MapJobsReader.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/jobs/JobMapItemUI.h"
#include "game/world/MapContentsCheck.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::ObjectStore;

// A wait of zero seconds only asks for the state. The future must come from std::launch::async: a
// deferred one never reports ready, and the routine polling it would wait for ever.
template <class T>
bool Ready(const std::future<T>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

engine::RectTransform* RT(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

}  // namespace

JobMapDownloadScroll* JobMapDownloadScroll::Create(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* root = UICanvas::Node("DownloadableMaps", parent);
    auto* layout = root->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(6);
    layout->SetChildForceExpandHeight(false);
    root->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);

    engine::GameObject* header = UICanvas::Node("Header", root->transform());
    header->AddComponent<engine::LayoutElement>()->SetPreferredHeight(34);
    engine::Text* title =
        UICanvas::Label(header->transform(), UIText("maps_download_title", "Maps to download"), 16, style.textMuted);
    UICanvas::Place(title->gameObject(), {0, 0.5f}, {0, 0}, {170, 30});
    title->SetAlignment(engine::TextAnchor::MiddleLeft);
    UICanvas::FitText(title, 10);
    engine::Button* refresh = engine::DefaultControls::CreateButton(
        header->transform(), UIText("maps_download_refresh", "Refresh"), engine::ButtonLook::Secondary, style);
    refresh->gameObject()->SetName("BtnRefreshDownloads");
    UICanvas::Place(refresh->gameObject(), {1, 0.5f}, {-4, 0}, {104, 32});
    if (engine::Text* label = refresh->GetComponentInChildren<engine::Text>(true)) {
        label->SetFontSize(15);
        static_cast<engine::RectTransform*>(label->transform())->SetRect({0, 0}, {1, 1}, {0, 0}, {-8, -4});
        UICanvas::FitText(label, 9);
    }

    engine::Text* status = UICanvas::Label(root->transform(), "", 14, style.text);
    status->gameObject()->SetName("Status");
    status->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(40);
    status->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    status->gameObject()->SetActive(false);  // until there is something to say

    engine::GameObject* list = UICanvas::Node("Entries", root->transform());
    auto* listLayout = list->AddComponent<engine::VerticalLayoutGroup>();
    listLayout->SetSpacing(6);
    listLayout->SetChildForceExpandHeight(false);
    list->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);

    // The component is added after its child nodes exist, but its references are set only on the
    // next lines. SetStatus checks `statusText` for null, so it also copes with being called
    // before that.
    auto* panel = root->AddComponent<JobMapDownloadScroll>();
    panel->scrollContent = list->transform();
    panel->statusText = status;
    panel->refreshButton = refresh;
    // The raw pointer is enough, as the button is a descendant of the node that carries the panel.
    refresh->onClick += [panel] { panel->OnClickListMapsFromCloud(); };
    return panel;
}

void JobMapDownloadScroll::Awake() {
    SetStatus("");
}

void JobMapDownloadScroll::Start() {
    // A store assigned beforehand is kept. When no client is set yet, a click on refresh asks
    // again.
    if (!store && storageClient) store = storageClient();
}

// An empty text hides the line instead of leaving a blank one.
void JobMapDownloadScroll::SetStatus(const std::string& text) {
    if (engine::Text* status = statusText.get()) {
        status->SetText(text);
        status->gameObject()->SetActive(!text.empty());
    }
}

void JobMapDownloadScroll::SetContentInteractables(bool value) {
    for (const engine::Ref<JobMapItemUI>& entry : entries)
        if (entry && entry->button) entry->button->SetInteractable(value);
}

std::optional<std::string> JobMapDownloadScroll::MapNameOfKey(const std::string& key) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    // The length test comes first and keeps the subtraction below from wrapping. "maps/alps.json"
    // has 14 characters, and 14 - 5 - 5 leaves the 4 of "alps"; "maps/.json" has exactly 10 and is
    // turned down because no name is left.
    if (key.size() <= prefix.size() + suffix.size() || !key.starts_with(prefix) || !key.ends_with(suffix))
        return std::nullopt;
    std::string name = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    // The name later becomes part of a path in SaveDownloadedMap, so it has to be a plain file
    // name.
    if (!MapJobsReader::IsPlainFileName(name)) return std::nullopt;
    return name;
}

// Runs on a worker thread, so it touches no member and no interface. `error` is written only on
// failure, so the caller passes it in empty; pages gathered before a failure are still returned.
std::vector<ObjectStore::Object> JobMapDownloadScroll::ListObjectsFromCloud(const Store& store,
                                                                                 std::string& error) {
    std::vector<ObjectStore::Object> all;
    std::string token;
    // A store that keeps answering "more" with the same token would never end.
    for (int page = 0; page < 10000; ++page) {
        ObjectStore::Page result = store.listPage(kPrefix, token);
        if (!result.error.empty()) {
            error = result.error;
            return all;
        }
        all.insert(all.end(), result.objects.begin(), result.objects.end());
        // Listing ends when the store reports no more pages, gives no token to go on with, or
        // repeats the token just used. The page limit above also stops a store that cycles through
        // several tokens.
        if (!result.isTruncated || result.nextContinuationToken.empty() || result.nextContinuationToken == token)
            break;
        token = result.nextContinuationToken;
    }
    return all;
}

void JobMapDownloadScroll::OnClickListMapsFromCloud() {
    if (busy_) return;
    Log::Info("Downloading map list...");
    for (engine::Ref<JobMapItemUI>& entry : entries)
        if (entry) engine::Object::Destroy(entry->gameObject());
    // The old entries go before the store is looked up, so the list is also emptied when no store
    // is configured.
    entries.clear();
    if (!store && storageClient) store = storageClient();
    if (!store) {
        Log::Warning("[JobMapDownloadScroll] No object store is configured.");
        SetStatus(UIText("maps_download_unavailable", "Downloadable maps are not available on this installation."));
        return;
    }
    if (engine::Button* refresh = refreshButton.get()) refresh->SetInteractable(false);
    SetStatus(UIText("maps_download_listing", "Downloading map list..."));
    // Set before the coroutine starts, because the routine clears the flag itself; setting it
    // afterwards could undo that if the routine had already finished.
    busy_ = true;
    StartCoroutine(ListRoutine(), "list");
}

engine::Routine JobMapDownloadScroll::ListRoutine() {
    // The worker gets a copy by value and never reads the panel's own `store`. A future from
    // std::async also waits for its worker when destroyed, so the worker does not outlive this
    // routine's frame.
    const Store copy = *store;
    auto listing = std::async(std::launch::async, [copy] {
        std::string error;
        std::vector<ObjectStore::Object> objects = ListObjectsFromCloud(copy, error);
        return std::pair{std::move(objects), std::move(error)};
    });
    while (!Ready(listing)) co_await engine::NextFrame();
    auto [objects, error] = listing.get();
    busy_ = false;
    if (!error.empty()) {
        // The list can be asked for again.
        Log::Error("[JobMapDownloadScroll] The map list failed: " + error);
        SetStatus(UIText("maps_download_list_failed", "The map list could not be fetched. Try again later."));
        if (engine::Button* refresh = refreshButton.get()) refresh->SetInteractable(true);
        co_return;
    }
    FillList(objects);
    SetStatus(UIText("maps_download_done", "Done."));
}

void JobMapDownloadScroll::FillList(const std::vector<ObjectStore::Object>& objects) {
    for (const ObjectStore::Object& object : objects) {
        const std::optional<std::string> name = MapNameOfKey(object.key);
        // Keys that do not name a map, such as files with another ending, are skipped without a
        // message.
        if (!name) continue;
        Log::Info("Found map " + object.key + ".");
        JobMapItemUI* entry = JobMapItemUI::Create(scrollContent.get());
        const std::string mapName = *name;
        // The button's callback runs long after this loop, so it captures its own copy of the
        // name.
        entry->InitForDownload(mapName, [this, mapName] { DownloadMapFromCloud(mapName); });
        entries.emplace_back(entry);
    }
}

void JobMapDownloadScroll::DownloadMapFromCloud(const std::string& mapName) {
    // Both routines dereference `store` unchecked, so the check for a configured store has to
    // happen before they start.
    if (busy_ || !store) return;
    const std::string text = TextArgs::Fill(UIText("maps_download_downloading", "Downloading map {0}."), {mapName});
    Log::Info("Downloading map " + mapName + ".");
    SetStatus(text);
    // The entries' buttons stay off while this download runs.
    SetContentInteractables(false);
    busy_ = true;
    StartCoroutine(DownloadRoutine(mapName), "download");
}

// The name is taken by value because the routine goes on after its caller has returned, when a
// reference could dangle.
engine::Routine JobMapDownloadScroll::DownloadRoutine(std::string mapName) {
    const Store copy = *store;
    // The reverse of MapNameOfKey: "alps" becomes "maps/alps.json" again.
    const std::string key = std::string(kPrefix) + mapName + kSuffix;
    auto download = std::async(std::launch::async, [copy, key] { return copy.getObject(key); });
    while (!Ready(download)) co_await engine::NextFrame();
    const ObjectStore::Download result = download.get();
    busy_ = false;
    // Holds the reason for a failure from either step. The save is tried only when the download
    // reported no error, and it runs here, not on the worker.
    std::optional<std::string> problem;
    if (!result.error.empty()) {
        Log::Error("[JobMapDownloadScroll] Download of " + key + " failed: " + result.error);
        problem = UIText("maps_download_error", "Error.");
    } else if ((problem = SaveDownloadedMap(mapName, result.content))) {
        Log::Error("[JobMapDownloadScroll] " + key + " refused: " + *problem);
        // The bare reason is logged first, then wrapped in the sentence shown to the player.
        problem = TextArgs::Fill(UIText("maps_download_refused", "The map {0} was not saved: {1}"), {mapName, *problem});
    }
    if (problem) {
        if (engine::Button* refresh = refreshButton.get()) refresh->SetInteractable(true);
        SetStatus(*problem);
        co_return;
    }
    SetStatus(UIText("maps_download_downloaded", "Downloaded."));
    SetContentInteractables(true);
    // The file is already under its final name, so a listener can read it straight away.
    OnMapDownloaded.Invoke();
    SetStatus(UIText("maps_download_done", "Done."));
}

std::optional<std::string> JobMapDownloadScroll::SaveDownloadedMap(const std::string& mapName,
                                                                  const std::string& content) {
    // Checked here as well as in MapNameOfKey, since this function is public and can be called
    // with a name that did not come from a store key.
    if (!MapJobsReader::IsPlainFileName(mapName)) return UIText("maps_download_not_a_map", "it is not a map of this game.");
    // Checked as an imported map is: sealed by the official tools, and readable as the maps list reads it.
    std::string plain;
    // The size is tested first, so content over the limit is never passed to decryption. On
    // success `plain` holds the decrypted text, and that text is what gets checked and written
    // below.
    if (content.size() > VelkorSecurity::kMaxFileBytes || !VelkorSecurity::TryDecryptAndVerify(content, plain))
        return UIText("MAP_ERROR_INTEGRITY_MODIFIED",
                      "Load failed. The map has been altered or modified outside of official tools. For security "
                      "reasons, its opening is not permitted.");
    SaveEscenario jobs;
    if (std::optional<std::string> problem = MapContentsCheck::JobsProblem(plain, &jobs)) return problem;
    // A file that parses but holds no available jobs is refused too, before anything is written.
    if (jobs.availableJobs.empty()) return UIText("maps_download_not_a_map", "it is not a map of this game.");

    // Written beside its final name and moved over it, so a failed write leaves the old file.
    std::error_code error;
    const fs::path folder = MapJobsReader::MapsFolder();
    // The result is not checked here: if the folder is missing, opening the file below fails and
    // `written` stays false.
    fs::create_directories(folder, error);
    const fs::path target = folder / (mapName + kSuffix);
    // For "alps" this is "alps.json.part", in the same folder as the target, so the rename stays
    // within one directory.
    const fs::path partial = folder / (mapName + kSuffix + ".part");
    bool written = false;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(plain.data(), std::streamsize(plain.size()));
        // Closed before the state is read, because buffered data may only reach the disk now and a
        // failure shows up in the stream's state. The block also ends the stream's life before the
        // rename.
        out.close();
        written = bool(out);
    }
    // The rename replaces an existing map of that name. It sets `error` afresh, so an earlier
    // value from creating the folder does not count against a successful move.
    if (written) fs::rename(partial, target, error);
    if (!written || error) {
        // Clears away the partial file after a failed write or move; its own outcome does not
        // change the message returned.
        fs::remove(partial, error);
        return UIText("maps_download_error", "Error.");
    }
    Log::Info("[JobMapDownloadScroll] Saved " + target.string());
    return std::nullopt;
}

}  // namespace game
