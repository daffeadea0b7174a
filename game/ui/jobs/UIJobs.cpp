/*
 * Shows the map list beside either the offers of the selected map or the job under way, and keeps
 * the offers made so far in jobsByMap, by map name. The selection itself lives in the profile's
 * current job, so the methods read it afresh through Selection and hold little of their own. Open
 * checks that selection, makes offers when there are none or the equipment has changed, and picks
 * the panel. A map selected later arrives by event and passes through GenerateAfterSelection.
 * Cancelling goes through CancelJobConfirm, which either reopens the screen or leaves for the main
 * menu.
 */
#include "game/ui/jobs/UIJobs.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/math/Rounding.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/AddressableManager.h"
#include "game/core/AdsManager.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/GameStartup.h"
#include "game/core/PlayerManager.h"
#include "game/core/TextArgs.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/jobs/MapJobsReader.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/jobs/JobMapItemUI.h"
#include "game/ui/jobs/JobTexts.h"
#include "game/ui/jobs/JobsAvailablesScroll.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/jobs/ModalJob.h"
#include "game/world/AndroidImportManager.h"

namespace game {

namespace {

using engine::Log;

// Above the menu's own panels, below the message box.
constexpr int kSortingOrder = 120;

// Returns the player only when the profile and its current job exist too, so one null check lets
// callers follow profile->currentJob.
PlayerManager* Player() {
    PlayerManager* player = PlayerManager::Instance();
    return player && player->profile && player->profile->currentJob ? player : nullptr;
}

// Points into the profile and isn't owned by the caller. Calls that cancel the job or fall back to
// another map may change what it points at, so Open fetches it again after them.
CurrentJobSaveData* Selection() {
    PlayerManager* player = Player();
    return player ? player->profile->currentJob.get() : nullptr;
}

// An unchecked cast, valid only for interface objects, whose transform is a RectTransform.
engine::RectTransform* RT(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

}  // namespace

UIJobs* UIJobs::Find() {
    return engine::FindObjectOfType<UIJobs>(true);
}

void UIJobs::Awake() {
    // CreateMapEntry may have built the layout already, when the map list is filled before this
    // screen wakes.
    if (!root_) BuildLayout();
    root_->SetActive(false);
}

void UIJobs::OnDestroy() {
    // ScreenRoot receives ownCanvas_ during the build; a canvas recorded there is removed with the
    // screen.
    if (engine::GameObject* canvas = ownCanvas_.get()) engine::Object::Destroy(canvas);
}

void UIJobs::OnEnable() {
    // Both events are static and the handlers capture this, so the handles are kept for OnDisable
    // to take them off again. A closed screen ignores an accepted job, because Open chooses the
    // panel anyway.
    jobAccepted_ = PlayerManager::onJobAccepted += [this](const std::shared_ptr<CurrentJobSaveData>&) {
        if (IsOpen()) ChoosePanel();
    };
    mapSelected_ = PlayerManager::onMapSelected += [this](const std::string& name) {
        StartCoroutine(GenerateAfterSelection(name), "GenerateAfterSelection");
    };
}

void UIJobs::OnDisable() {
    PlayerManager::onJobAccepted -= jobAccepted_;
    PlayerManager::onMapSelected -= mapSelected_;
}

// ---- Layout ----

namespace {

// A one-sign button: its label takes the whole button, not the margins of a worded one.
void TightLabel(engine::Button* button) {
    if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true))
        static_cast<engine::RectTransform*>(label->transform())->SetRect({0, 0}, {1, 1}, {0, 0}, {-4, -4});
}

}  // namespace

void UIJobs::BuildLayout() {
    // The root comes first: both panels, and the offer dialog made in BuildJobPanel, are attached
    // to it.
    root_ = JobsLook::ScreenRoot(*this, "MapsAndJobs", kSortingOrder, ownCanvas_);
    BuildMapsPanel(root_->transform());
    BuildJobPanel(root_->transform());
}

void UIJobs::BuildMapsPanel(engine::Transform* root) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* panel = UICanvas::SolidPanel(root);
    panel->SetName("MapsPanel");
    RT(panel)->SetPivot({0, 0});
    // Anchored along the left edge: 330 wide, 24 from the left and the bottom, and 112 shorter
    // than the screen, which leaves 88 free at the top.
    RT(panel)->SetRect({0, 0}, {0, 1}, {24, 24}, {330, -112});
    engine::Transform* p = panel->transform();
    JobsLook::Label(p, UIText("maps", "Maps"), 26, style.text, {0, 1}, {20, -14}, {200, 36}, true, -1);
    engine::Button* help = engine::DefaultControls::CreateButton(p, "?", engine::ButtonLook::Phantom, style);
    UICanvas::Place(help->gameObject(), {1, 1}, {-16, -14}, {40, 36});
    TightLabel(help);
    help->onClick += [this] { OnBtnCustomMapsHelp(); };
    // A custom map comes in through the map list's import, which the menu puts beside the list.
    engine::Button* importButton =
        engine::DefaultControls::CreateButton(p, "+", engine::ButtonLook::Phantom, style);
    importButton->gameObject()->SetName("BtnImportMap");
    UICanvas::Place(importButton->gameObject(), {1, 1}, {-62, -14}, {40, 36});
    TightLabel(importButton);
    importButton->onClick += [] {
        // The importer is looked up at each press, so it may be created after this screen; without
        // one the button does nothing.
        if (AndroidImportManager* importer = engine::FindObjectOfType<AndroidImportManager>(true))
            importer->OnClickBtnImportMaps();
    };
    btnImportMap = importButton->gameObject();

    engine::ScrollRect* scroll = engine::DefaultControls::CreateScrollView(p, style);
    RT(scroll->gameObject())->SetRect({0, 0}, {1, 1}, {0, 4}, {-24, -134});
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::RectTransform* content = scroll->content();
    JobsLook::Label(content, UIText("official_maps", "Official Maps"), 16, style.textMuted, {0, 1}, {0, 0},
                    {280, 26}, true, -1)
        ->gameObject()
        ->AddComponent<engine::LayoutElement>()
        ->SetPreferredHeight(26);
    engine::GameObject* official = UICanvas::Node("OfficialMaps", content);
    // The list sizes itself to its rows, so the scroll's content grows as maps are added and the
    // custom maps below move down.
    auto* officialLayout = official->AddComponent<engine::VerticalLayoutGroup>();
    officialLayout->SetSpacing(6);
    officialLayout->SetChildForceExpandHeight(false);
    official->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    officialList = RT(official);
    JobsLook::Label(content, UIText("editor_maps", "Editor Maps"), 16, style.textMuted, {0, 1}, {0, 0},
                    {280, 26}, true, -1)
        ->gameObject()
        ->AddComponent<engine::LayoutElement>()
        ->SetPreferredHeight(30);
    engine::GameObject* custom = UICanvas::Node("CustomMaps", content);
    auto* customLayout = custom->AddComponent<engine::VerticalLayoutGroup>();
    customLayout->SetSpacing(6);
    customLayout->SetChildForceExpandHeight(false);
    custom->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    customList = RT(custom);

    engine::Button* remove = engine::DefaultControls::CreateButton(p, UIText("remove", "Remove"),
                                                                   engine::ButtonLook::Secondary, style);
    UICanvas::Place(remove->gameObject(), {0.5f, 0}, {0, 14}, {286, 48});
    remove->onClick += [] {
        const CurrentJobSaveData* job = Selection();
        if (!job) return;
        // Copied before the question is asked: the selection may change while the box is open, and
        // the answer must delete the map that was named in it.
        const std::string folder = job->mapFolderPath;
        const std::string name = job->mapName;
        Modal::Instance()->CartelYesNo(
            "",
            TextArgs::Fill(UIText("delete_map_confirmation", "Do you want to delete the map {0}?"), {name}),
            [folder, name] {
                // A shared hook set elsewhere; while it is empty, a yes has no effect.
                if (JobMapItemUI::deleteCustomMap) JobMapItemUI::deleteCustomMap(folder, name, false);
            },
            {});
    };
    btnDeleteMap = remove->gameObject();
    // Hidden until Open calls SetDeleteMapButton, which shows it for custom maps only.
    btnDeleteMap->SetActive(false);
}

void UIJobs::BuildJobPanel(engine::Transform* root) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* panel = UICanvas::SolidPanel(root);
    panel->SetName("JobsPanel");
    RT(panel)->SetPivot({0, 0});
    // Clear of the menu's drive button in the lower right, the next thing a player presses once
    // he has taken a job.
    RT(panel)->SetRect({0, 0}, {1, 1}, {374, 120}, {-398, -208});
    engine::Transform* p = panel->transform();

    // The bar in the map kind's colour, with the map's name and the refresh.
    engine::Image* bar = JobsLook::Box(p, blueBarColor, 12, {0.5f, 1}, {0, -12}, {0, 58});
    RT(bar->gameObject())->SetRect({0, 1}, {1, 1}, {0, -12}, {-24, 58});
    RT(bar->gameObject())->SetPivot({0.5f, 1});
    // Kept so that SetBarColor can recolour it when the selected map is of the other kind.
    descriptionBarImage = bar;
    JobsLook::Label(bar->transform(), UIText("current_map", "Current Map"), 14, engine::Color(1, 1, 1, 0.8f),
                    {0, 1}, {18, -4}, {300, 22}, false, -1);
    descriptionBarText = JobsLook::Label(bar->transform(), "", 24, engine::Color(1, 1, 1, 1), {0, 0}, {18, 2},
                                         {500, 34}, true, -1);
    engine::Button* refresh =
        engine::DefaultControls::CreateButton(bar->transform(), "\u21BB", engine::ButtonLook::Phantom, style);
    UICanvas::Place(refresh->gameObject(), {1, 0.5f}, {-10, 0}, {56, 44});
    refresh->onClick += [this] { OnClickRefresh(); };

    // Attached to the root and not to the jobs panel, so it isn't bound to the panel's area. It
    // must exist before the scroll below, which takes it and is how Close reaches it later.
    ModalJob* dialog = ModalJob::Create(root_->transform());

    // Offers.
    engine::GameObject* offers = UICanvas::Node("PanelWithoutJob", p);
    // Both panels fill the same area under the bar, so ShowPanelWithJob and ShowPanelWithoutJob
    // switch one on and the other off.
    RT(offers)->SetRect({0, 0}, {1, 1}, {0, -38}, {-24, -100});
    panelWithoutJob = offers;
    JobsAvailablesScroll* scroll = JobsAvailablesScroll::Create(offers->transform(), dialog);
    jobsAvailablesScroll = scroll;

    // The job under way.
    engine::GameObject* current = UICanvas::Node("PanelWithJob", p);
    RT(current)->SetRect({0, 0}, {1, 1}, {0, -38}, {-24, -100});
    panelWithJob = current;
    engine::Transform* c = current->transform();
    JobsLook::Box(c, JobsLook::Row(), 14, {0.5f, 1}, {0, -8}, {820, 340});
    JobsLook::Label(c, UIText("origin_destination_title", "Origin / Destination"), 16, style.textMuted,
                    {0, 1}, {200, -24}, {400, 24}, false, -1);
    engine::GameObject* cargo = UICanvas::Node("JobLoadIcon", c);
    UICanvas::Place(cargo, {0, 1}, {44, -40}, {130, 130});
    // An empty holder, as is jobRig below: ShowPanelWithJob clears them and draws the pictures
    // anew each time.
    jobLoadIcon = cargo->transform();
    jobFrom = JobsLook::Label(c, "", 26, style.text, {0, 1}, {200, -52}, {600, 36}, true, -1);
    jobTo = JobsLook::Label(c, "", 26, style.text, {0, 1}, {200, -92}, {600, 36}, true, -1);
    JobsLook::Label(c, UIText("distance_title", "Distance"), 16, style.textMuted, {0, 1}, {200, -146},
                    {200, 24}, false, -1);
    jobDistance = JobsLook::Label(c, "", 24, style.text, {0, 1}, {200, -172}, {240, 32}, true, -1);
    JobsLook::Label(c, UIText("reward_title", "Reward"), 16, style.textMuted, {0, 1}, {460, -146}, {200, 24},
                    false, -1);
    jobPayment = JobsLook::Label(c, "", 34, JobsLook::Money(), {0, 1}, {460, -168}, {320, 42}, true, -1);
    engine::GameObject* rig = UICanvas::Node("JobRig", c);
    UICanvas::Place(rig, {0, 1}, {200, -236}, {400, 90});
    jobRig = rig->transform();
    engine::Button* cancel = engine::DefaultControls::CreateButton(c, UIText("cancel_job", "Cancel Job"),
                                                                   engine::ButtonLook::Secondary, style);
    UICanvas::Place(cancel->gameObject(), {0.5f, 1}, {0, -372}, {300, 56});
    cancel->onClick += [this] { OnClickCancelJob(); };
    current->SetActive(false);
}

// ---- Open and close ----

bool UIJobs::IsOpen() const {
    // Also false before the layout is built.
    return root_ && root_->activeSelf();
}

// The order matters: the selected map is made valid first, then the job's load, and only then is
// the equipment compared and are offers made, as these steps rely on a map that exists.
void UIJobs::Open() {
    Log::Info("[UIJobs] Open");
    if (!root_) BuildLayout();
    root_->SetActive(true);
    // The menu's hooks are optional; one that isn't set is passed over.
    if (menu.hideMoneyPanel) menu.hideMoneyPanel();
    if (menu.showWidgetTruckTrailer) menu.showWidgetTruckTrailer(true);
    PlayerManager* player = Player();
    if (!player) return;
    CurrentJobSaveData* job = Selection();

    // Covers both a player who hasn't chosen a map and one whose chosen map has since gone, for
    // example a custom map whose files were deleted.
    if (!job->HasMapSelected() || !MapExists()) {
        Log::Info("[UIJobs] Mapa no seleccionado o inexistente. Aplico fallback al primer mapa oficial.");
        player->FallbackToFirstOfficialMapAndCancelJobIfAny();
        job = Selection();
    }
    // A job whose load has no spec can't be shown or driven, so it is cancelled.
    // CancelJobConfirm(false) calls Open again for the now empty job, which is why this call ends
    // here.
    if (job->item != LoadItem::None && !ResourcesManager::GetLoadSpec(job->item)) {
        Log::Info("[UIJobs] No existe la carga " + std::to_string(static_cast<int>(job->item)) +
                  ". Cancelando el trabajo.");
        CancelJobConfirm(false);
        return;
    }
    ListOfficialMapsIfEmpty();
    // No truck or no trailer is stored as an empty id, so going from none to one, or back, counts
    // as a change of equipment.
    currentSelectedTruck = job->HasTruckSelected() ? job->truck->uniqueId : std::string();
    currentSelectedTrailer = job->HasTrailerSelected() ? job->trailer->uniqueId : std::string();

    if (!job->acceptedJob) {
        if (menu.showWidgetTruckTrailer) menu.showWidgetTruckTrailer(false);
        // A copy, because generation may clear the name in the profile when the map can't be read.
        const std::string mapName = job->mapName;
        if (HadEquipmentChanged() && job->HasMapSelected()) {
            Log::Info("[UIJobs] Crear trabajos nuevos para el equipo nuevo.");
            // Offers are made for the rig in use, so a new truck or trailer voids those of every
            // map, not just this one. Other maps get theirs again when they are selected.
            jobsByMap.clear();
            GenerateNewJobsForMap(mapName);
            // Fetched again, since a failed generation cancels the job.
            job = Selection();
            if (!job) return;
            auto entry = jobsByMap.find(mapName);
            if (entry == jobsByMap.end() || !entry->second) {
                Log::Info("[UIJobs] No hay trabajos disponibles para el mapa " + mapName);
                if (jobsAvailablesScroll) jobsAvailablesScroll->ShowJobs(std::nullopt);
                return;
            }
        }
        if (job->HasMapSelected()) {
            Log::Info("[UIJobs] Has map selected.");
            // Reached with an empty store when the equipment is the same but no offers are held;
            // otherwise the offers already made are shown again unchanged.
            if (jobsByMap.empty()) GenerateNewJobsForMap(job->mapName);
            ShowOffersOf(job->mapName);
        }
    }
    ChoosePanel();
    SetBarColor(job->isOfficialMap);
    SetDeleteMapButton(!job->isOfficialMap);
    onOpen.Invoke();
}

void UIJobs::Close() {
    // Remembered for HadEquipmentChanged at the next opening. The offers in jobsByMap are kept, so
    // closing and reopening with the same rig brings back the same list.
    lastSelectedTruck = currentSelectedTruck;
    lastSelectedTrailer = currentSelectedTrailer;
    if (ModalJob* dialog = jobsAvailablesScroll ? jobsAvailablesScroll->modalJob.get() : nullptr)
        dialog->Close();
    if (root_) root_->SetActive(false);
    onClose.Invoke();
}

// Before the first Close the remembered ids are unset, which counts as a change, so the first
// opening makes offers. Later, closing with truck A and no trailer and reopening with trailer B
// gives true through the second test.
bool UIJobs::HadEquipmentChanged() const {
    if (!lastSelectedTruck || currentSelectedTruck != *lastSelectedTruck) {
        Log::Info("[UIJobs] Cambio el camion.");
        return true;
    }
    if (!lastSelectedTrailer || currentSelectedTrailer != *lastSelectedTrailer) {
        Log::Info("[UIJobs] Cambio el trailer.");
        return true;
    }
    return false;
}

// The accepted flag alone decides: a job that is selected but not yet accepted still shows the
// offers.
void UIJobs::ChoosePanel() {
    const CurrentJobSaveData* job = Selection();
    if (job && job->acceptedJob)
        ShowPanelWithJob();
    else
        ShowPanelWithoutJob();
    if (descriptionBarText && job) descriptionBarText->SetText(job->mapName);
}

// Tells three cases apart: a map without an entry leaves the list as it is, an entry without
// offers empties it, and an entry with offers shows them.
void UIJobs::ShowOffersOf(const std::string& mapName) {
    auto entry = jobsByMap.find(mapName);
    if (entry == jobsByMap.end()) {
        Log::Info("[UIJobs] Map don't exist.");
    } else if (!entry->second || entry->second->empty()) {
        Log::Info("[UIJobs] No hay trabajos disponibles para el mapa " + mapName);
        if (jobsAvailablesScroll) jobsAvailablesScroll->ShowJobs(std::nullopt);
    } else if (jobsAvailablesScroll) {
        jobsAvailablesScroll->ShowJobs(entry->second);
    }
}

// ---- Maps ----

bool UIJobs::MapExists(const std::string&) const {
    const CurrentJobSaveData* job = Selection();
    if (!job) return false;
    // An official map counts as present when its metadata asset exists: a map named Norte is
    // looked up as Norte_Meta.
    if (job->isOfficialMap) return AddressableManager::KeyExists(job->mapName + "_Meta");
    const std::string folder = MapJobsReader::CustomMapFolder(job->mapFolderPath);
    if (folder.empty() || !engine::Files::DirectoryExists(folder)) return false;
    // A custom map needs at least one file of each kind; a folder with metadata and data but no
    // jobs file counts as missing, and Open then falls back to an official map.
    for (const char* pattern : {"*_Meta.dat", "*_Data.dat", "*_Jobs.dat"}) {
        if (engine::Files::GetFiles(folder, pattern).empty()) return false;
    }
    return true;
}

void UIJobs::SetBarColor(bool isForOfficialMaps) {
    if (descriptionBarImage) descriptionBarImage->SetColor(isForOfficialMaps ? blueBarColor : redBarColor);
}

void UIJobs::SetDeleteMapButton(bool show) {
    if (btnDeleteMap) btnDeleteMap->SetActive(show);
}

// May be called by the map list before this screen has woken, hence the build here. Returns null
// when the target list doesn't exist, so callers must check the result.
JobMapItemUI* UIJobs::CreateMapEntry(MapList* service, int index, const MapMetadata& metadata,
                                     bool isOfficial, bool isCompatible, const std::string& folderPath) {
    if (!root_) BuildLayout();
    engine::RectTransform* list = isOfficial ? officialList.get() : customList.get();
    if (!list) return nullptr;
    JobMapItemUI* entry = JobMapItemUI::Create(list);
    entry->Init(service, index, metadata, isOfficial, isCompatible, folderPath);
    return entry;
}

void UIJobs::ListOfficialMapsIfEmpty() {
    // Rows already present end the call, so repeated openings don't list the maps twice.
    if (!officialList || !officialList->children().empty()) return;
    if (!engine::AssetLoader::KeyExists("map_metadata")) return;
    auto handle = engine::AssetLoader::LoadAssetsAsync<engine::TextAsset>("map_metadata");
    int index = 0;
    for (const engine::TextAsset* asset : handle.WaitForCompletion()) {
        MapMetadata metadata;
        // Unreadable, nameless and driving school maps are skipped without using up an index: of
        // three assets with the second rejected, the others get 0 and 1.
        if (!asset || !engine::FromJsonString(asset->text(), metadata, asset->name())) continue;
        if (metadata.mapUniqueId.empty() || metadata.name.empty() || metadata.IsDrivingSchool()) continue;
        PlayerManager* player = Player();
        // Without a player there is no format to compare with, so the map is listed as compatible.
        const bool compatible =
            !player || player->IsCompatibleFormat(PlayerManager::MapFormatOf(metadata.mapUniqueId));
        CreateMapEntry(nullptr, index++, metadata, true, compatible, {});
    }
    // Released only after the loop, which still reads the text of the loaded assets.
    if (handle.IsValid()) engine::AssetLoader::Release(handle);
}

std::optional<SaveEscenario> UIJobs::GetMapFromFile(const std::string&) {
    const CurrentJobSaveData* job = Selection();
    if (!job) return std::nullopt;
    // A copy of the whole selection, so the name passed to the listeners is the one that was read,
    // even if the profile's job changes meanwhile.
    const CurrentJobSaveData selection = *job;
    std::optional<SaveEscenario> map = MapJobsReader::Read(selection);
    if (map) onMapReadedFromFile.Invoke(selection.mapName, *map);
    return map;
}

// Replaces the offers of one map. The entry is created empty first, so a map that has been tried
// is told apart from one that hasn't; then the map is read from the current selection, which must
// therefore already be the map named.
void UIJobs::GenerateNewJobsForMap(const std::string& mapName) {
    if (jobsByMap.find(mapName) == jobsByMap.end()) {
        Log::Info("[UIJobs] Creo la key para el mapa " + mapName);
        jobsByMap[mapName] = std::nullopt;
    }
    Log::Info("[UIJobs] Genero nuevos trabajos para el mapa " + mapName);
    const std::optional<SaveEscenario> map = GetMapFromFile(mapName);
    PlayerManager* player = Player();
    // An unreadable map is also forgotten as the last one played and as the selection, so it isn't
    // chosen again; the job is then cancelled and the player returns to the main menu.
    if (!map) {
        Log::Info("[UIJobs] Can't generate jobs. Map don't exist on hard drive.");
        if (player) {
            player->profile->lastMapPlayed.clear();
            player->profile->currentJob->mapName.clear();
        }
        CancelJobConfirm(true);
        return;
    }
    if (jobsAvailablesScroll) jobsByMap[mapName] = jobsAvailablesScroll->GenerateJobs(map->availableJobs);
    // The truck's home comes from the map's point called truck_spawn. With several the last one
    // counts, and with none the position stays as it was.
    if (CurrentJobSaveData* job = Selection()) {
        for (const SaveSpecialPoint& point : map->specialPoints) {
            if (point.id == "truck_spawn") job->truckHomePosition = point.pos;
        }
    }
}

// Takes the name by value, because the coroutine resumes after the event's reference may have
// gone.
engine::Routine UIJobs::GenerateAfterSelection(std::string mapName) {
    // Waiting a frame lets the other listeners of the selection finish before the map is read.
    co_await engine::NextFrame();
    Log::Info("[UIJobs] Mapa seleccionado " + mapName);
    // Offers last while the rig stays the same: choosing map A, then B, then A again shows A's
    // first offers, so switching maps is no way round the refresh ad.
    if (jobsByMap.count(mapName)) {
        Log::Info("[UIJobs] Ya existen trabajos para el mapa " + mapName);
    } else {
        Log::Info("[UIJobs] No existen trabajos para el mapa " + mapName);
        GenerateNewJobsForMap(mapName);
    }
    for (const auto& [name, offers] : jobsByMap)
        Log::Info("[UIJobs] " + name + ": " +
                  (offers ? std::to_string(offers->size()) : std::string("none")));
    auto entry = jobsByMap.find(mapName);
    if (entry != jobsByMap.end() && entry->second) {
        Log::Info("[UIJobs] Muestro los trabajos. Total " + std::to_string(entry->second->size()));
        if (jobsAvailablesScroll) jobsAvailablesScroll->ShowJobs(entry->second);
    } else {
        Log::Info("[UIJobs] No hay trabajos disponibles para el mapa " + mapName);
        if (jobsAvailablesScroll) jobsAvailablesScroll->ShowJobs(std::nullopt);
    }
    if (descriptionBarText) descriptionBarText->SetText(mapName);
}

// ---- Buttons ----

void UIJobs::OnClickRefresh() {
    const CurrentJobSaveData* job = Selection();
    Modal* modal = Modal::Instance();
    // Without a map there is nothing to refresh, so this is asked before the ad: the player isn't
    // made to watch one for no result.
    if (!job || !job->HasMapSelected()) {
        modal->CartelAdvice("", UIText("no_map_selected", "No map selected. Select one first."));
        return;
    }
    if (!AdsManager::IsRewardedReady()) {
        modal->CartelAdvice(
            "", UIText("no_ads_to_show", "There are no ads to show at the moment. Please try again later."));
        return;
    }
    // The answer and the ad's result come back later, so the callbacks hold a Ref and test it; a
    // screen destroyed meanwhile is left alone.
    engine::Ref<UIJobs> self(this);
    modal->CartelYesNo(
        "", UIText("view_ad_to_refresh_jobs", "Do you want to view an Ad and refresh job list now?"),
        [self] {
            AdsManager::ShowRewardedAd(AdPlacementType::Jobs_Refresh,
                                       [self](AdResult result, AdPlacementType) {
                                           // Only an ad watched to the end refreshes the list;
                                           // with other results the present offers stay.
                                           if (result == AdResult::Completed && self) self->RefreshJobs();
                                       });
        },
        {});
}

void UIJobs::RefreshJobs() {
    const CurrentJobSaveData* job = Selection();
    // Checked again because time has passed since the press and the selection may no longer hold a
    // map.
    if (!job || !job->HasMapSelected()) return;
    const std::string mapName = job->mapName;
    GenerateNewJobsForMap(mapName);
    ShowOffersOf(mapName);
}

void UIJobs::OnClickCancelJob() {
    Modal::Instance()->CartelYesNo(
        "", UIText("cancel_job_question", "Are you sure you want to cancel current job?"),
        Modal::WhileAlive(this, [](UIJobs& screen) { screen.CancelJobConfirm(false); }), {});
}

// Serves the cancel button and the failures in Open and GenerateNewJobsForMap. False reopens the
// screen, which now shows offers in place of the job; true closes it and asks the menu to open its
// main page.
void UIJobs::CancelJobConfirm(bool goToMainMenu) {
    if (PlayerManager* player = Player()) {
        player->CancelJob();
        // Saved at once, so a cancelled job doesn't come back after a restart.
        player->SaveProfile();
    }
    if (!goToMainMenu) {
        Open();
        return;
    }
    Close();
    if (menu.openMainMenu) menu.openMainMenu();
}

void UIJobs::OnBtnCustomMapsHelp() {
    Modal::Instance()->CartelAdvice(
        "",
        UIText("manage_custom_maps_info", "From here you can import, select, and delete your custom maps."));
}

// ---- Current job ----

void UIJobs::ShowPanelWithJob() {
    const CurrentJobSaveData* job = Selection();
    if (!job) return;
    GameStartup::ShowTruckInMenu(job->truck);
    currentLoadSpecs = ResourcesManager::GetLoadSpec(job->item);
    jobFrom->SetText(job->fromCompany + " - " + job->fromRegion);
    jobTo->SetText(job->toCompany + " - " + job->toRegion);
    const GameOptions* options = ResourcesManager::Options();
    // Whole km as the offer counted them, so the job keeps the length it was offered with.
    const float km = job->distance / 1000.0f * static_cast<float>(options ? options->rutaScale : 1);
    jobDistance->SetText(JobTexts::Whole(static_cast<long long>(km)) + " km");
    jobPayment->SetText("$ " + JobTexts::Whole(static_cast<long long>(job->payment)));
    // The panel is redrawn on each showing, so the previous pictures are removed first or they
    // would pile up in the holder.
    ExtensionMethods::DestroyChildrens(jobLoadIcon.get());
    JobsLook::CargoPicture(jobLoadIcon.get(), currentLoadSpecs, {0.5f, 0.5f}, {0, 0}, 130);
    ExtensionMethods::DestroyChildrens(jobRig.get());
    // Looked up only for equipment the job really has; a job without a trailer, or whose spec
    // isn't found, simply gets no picture of it.
    const TrailerSpecs* trailer =
        job->HasTrailerSelected() ? ResourcesManager::GetTrailerSpec(job->trailer->trailerSpecsId) : nullptr;
    const TruckSpecs* truck =
        job->HasTruckSelected() ? ResourcesManager::GetTruckSpec(job->truck->truckSpecsId) : nullptr;
    if (trailer)
        JobsLook::TrailerPicture(jobRig.get(), trailer, engine::Color(0.30f, 0.52f, 0.78f, 1), {0, 0.5f},
                                 {0, -8}, 220);
    // The truck stands to the right of the trailer at 152, or at 60 when it is alone. Drawn
    // second, it lies over the trailer where the two overlap.
    if (truck)
        JobsLook::TruckPicture(jobRig.get(), truck, engine::UIStyle::Default().accent, {0, 0.5f},
                               {trailer ? 152.0f : 60.0f, 6}, 150);
    panelWithJob->SetActive(true);
    panelWithoutJob->SetActive(false);
}

void UIJobs::ShowPanelWithoutJob() {
    panelWithJob->SetActive(false);
    panelWithoutJob->SetActive(true);
}

}  // namespace game
