/*
 * Builds one row of the maps list and keeps its look in step with the profile's current job.
 * Create makes the node, BuildLayout adds the parts once, and Init stores the map's data and fills
 * them. RefreshSelection then derives the frame, tint and lock from those fields and the profile,
 * both at the end of Init and whenever PlayerManager::onMapSelected fires while the row is
 * enabled. A click writes the choice to the profile through PlayerManager and saves it. Preview
 * and deletion go out through two static hooks shared by the rows.
 */
#include "game/ui/jobs/JobMapItemUI.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/PlayerManager.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/jobs/UIJobs.h"

namespace game {

namespace {

constexpr float kWidth = 292;
constexpr float kHeight = 70;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The selection is read from the profile at each call; null when there is no player, profile or
// current job, which RefreshSelection shows as not selected.
CurrentJobSaveData* Selection() {
    PlayerManager* player = PlayerManager::Instance();
    return player && player->profile ? player->profile->currentJob.get() : nullptr;
}

}  // namespace

JobMapItemUI* JobMapItemUI::Create(engine::Transform* parent) {
    engine::GameObject* go = UICanvas::Node("JobMapItem", parent);
    // The cast relies on UICanvas::Node making nodes with a RectTransform.
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({kWidth, kHeight});
    // Minimum and preferred height are equal, so a layout group above cannot squeeze the row when
    // the list is long.
    auto* element = go->AddComponent<engine::LayoutElement>();
    element->SetPreferredHeight(kHeight);
    element->SetMinHeight(kHeight);
    return go->AddComponent<JobMapItemUI>();
}

void JobMapItemUI::Awake() {
    // bgImage doubles as the mark that the layout exists. Init makes the same test, so whichever
    // runs first builds it and the other leaves it alone.
    if (!bgImage) BuildLayout();
}

// Parts are added from back to front: background, frame, flags, labels, preview button, and the
// lock last so that it covers the rest.
void JobMapItemUI::BuildLayout() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Transform* root = transform();
    engine::Image* bg = UICanvas::Rectangle(root, officalMapColorUnselected, 12);
    JobsLook::Fill(bg->gameObject());
    bgImage = bg;
    engine::Button* own = bg->gameObject()->AddComponent<engine::Button>();
    own->SetTargetGraphic(bg);
    button = own;

    engine::Image* frame = engine::DefaultControls::CreateImage(
        root, engine::ProceduralSprites::RoundedOutline(12, 3), style.accent);
    frame->SetType(engine::Image::Type::Sliced);
    // The frame lies over the whole background, which carries the button, so it must let clicks
    // through.
    frame->SetRaycastTarget(false);
    JobsLook::Fill(frame->gameObject());
    marcoSelected = frame->gameObject();

    engine::GameObject* flags = UICanvas::Node("Flags", root);
    UICanvas::Place(flags, {0, 0.5f}, {12, 0}, {60, 34});
    auto* row = flags->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(4);
    row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    flagContainer = flags->transform();
    // The template stays inactive under a name that SetFlags skips when it clears the container.
    // JobsLook::Flag names its nodes "Flag" plus the code, so a real flag is never mistaken for
    // it.
    engine::GameObject* templateFlag = UICanvas::Node("_flag", flags->transform());
    templateFlag->SetActive(false);
    engine::GameObject* none = JobsLook::NoFlag(root, 30);
    UICanvas::Place(none, {0, 0.5f}, {12, 0}, {48, 30});
    noFlagMap = none;

    // Clear of the preview button on its right.
    constexpr float kPreviewWidth = 100;
    // The name gets 292 - 84 - 100 - 16 = 92 units, hence the best fit between sizes 12 and 21 for
    // long names.
    nameLabel = JobsLook::Label(root, "", 21, style.text, {0, 1}, {84, -8},
                                {kWidth - 84 - kPreviewWidth - 16, 30}, true, -1);
    nameLabel->SetResizeTextForBestFit(true);
    nameLabel->SetResizeTextMinSize(12);
    nameLabel->SetResizeTextMaxSize(21);
    descriptionLabel = JobsLook::Label(root, "", 16, style.textMuted, {0, 0}, {84, 6}, {90, 26}, false, -1);
    authorTitle = JobsLook::Label(root, UIText("author", "Author"), 14, style.textMuted, {0, 0}, {168, 6},
                                  {56, 26}, false, -1)
                      ->gameObject();
    authorLabel = JobsLook::Label(root, "", 14, style.text, {0, 0}, {222, 6}, {64, 26}, false, -1);

    engine::Button* show = engine::DefaultControls::CreateButton(root, UIText("preview", "Preview"),
                                                                 engine::ButtonLook::Phantom, style);
    UICanvas::Place(show->gameObject(), {1, 0.5f}, {-10, 0}, {kPreviewWidth, 36});
    // The true also finds a label on an inactive child.
    if (engine::Text* label = show->GetComponentInChildren<engine::Text>(true)) {
        label->SetFontSize(14);
        // The word whole: narrow margins, and smaller in the longer languages.
        static_cast<engine::RectTransform*>(label->transform())->SetRect({0, 0}, {1, 1}, {0, 0}, {-8, -4});
        UICanvas::FitText(label, 9);
    }
    // This handler and the uninstall one are added once, here; OnEnable and OnDisable clear and
    // refill the main button's clicks but leave these two alone.
    show->onClick += [this] { ShowMap(); };
    btnShowMap = show->gameObject();

    // The lock is a button itself: while shown it covers the row, so a click asks about
    // uninstalling instead of selecting or previewing the map.
    engine::Image* locked = UICanvas::Rectangle(root, engine::Color(0.05f, 0.05f, 0.06f, 0.82f), 12);
    JobsLook::Fill(locked->gameObject());
    engine::Button* uninstall = locked->gameObject()->AddComponent<engine::Button>();
    uninstall->SetTargetGraphic(locked);
    uninstall->onClick += [this] { AskUninstall(); };
    lockedLabel =
        JobsLook::Label(locked->transform(),
                        UIText("map_not_compatible", "This map is not compatible with your game version."),
                        15, JobsLook::Refused(), {0.5f, 0.5f}, {0, 0}, {kWidth - 20, kHeight});
    // Replaces the rectangle just given to Label, so the message spans the whole lock. Label has
    // already turned its raycasts off, so clicks on the words reach the lock.
    JobsLook::Fill(lockedLabel->gameObject());
    bgUncompatible = locked->gameObject();
    bgUncompatible->SetActive(false);
}

void JobMapItemUI::OnEnable() {
    if (button) {
        // Cleared before adding, so that enabling the row again does not make one click select
        // twice.
        button->onClick.Clear();
        button->onClick += [this] { OnButtonClicked(); };
    }
    // Reads as mapSelected_ = (onMapSelected += ...): the subscription yields the handle that
    // OnDisable needs to remove this row's handler. Left subscribed, the handler would keep a
    // pointer to a row that may be gone.
    mapSelected_ = PlayerManager::onMapSelected +=
        [this](const std::string& name) { RefreshSelection(name); };
}

void JobMapItemUI::OnDisable() {
    if (button) button->onClick.Clear();
    PlayerManager::onMapSelected -= mapSelected_;
}

void JobMapItemUI::Init(MapList* lmmd, int index, const MapMetadata& metadata, bool io, bool ic,
                        const std::string& folderPath) {
    // The lists are filled while the screen is still hidden, before this entry has woken.
    if (!bgImage) BuildLayout();
    loadMapsMetadata = lmmd;
    id = index;
    currentMetadata = metadata;
    isOfficial = io;
    isCompatible = ic;
    customFolderPath = folderPath;
    const std::string code = FlagCode(metadata.name);
    if (descriptionLabel) descriptionLabel->SetText(SizeWord(metadata.objectsQty));
    if (nameLabel) nameLabel->SetText(metadata.name);
    // The two kinds differ here: an official map has a preview button and no author, a custom map
    // the reverse.
    if (btnShowMap) btnShowMap->SetActive(isOfficial);
    if (authorTitle) authorTitle->SetActive(!isOfficial);
    if (authorLabel) {
        authorLabel->gameObject()->SetActive(!isOfficial);
        authorLabel->SetText(metadata.author);
    }
    // noFlagMap serves only a row without a flag container; otherwise SetFlags puts its own blank
    // flag in the container when no word of the code has a flag.
    if (!flagContainer) {
        if (noFlagMap) noFlagMap->SetActive(true);
    } else {
        if (noFlagMap) noFlagMap->SetActive(false);
        SetFlags(code);
    }
    // Last, because it reads the metadata, kind, compatibility and folder stored above.
    RefreshSelection();
}

// Call it after Init: without metadata RefreshSelection returns early and the lock stays hidden.
// The reason may be longer than the usual message, so the text may shrink from 15 down to 10.
void JobMapItemUI::MarkBroken(const std::string& why) {
    isCompatible = false;
    if (lockedLabel) {
        lockedLabel->SetText(why);
        lockedLabel->SetResizeTextForBestFit(true);
        lockedLabel->SetResizeTextMinSize(10);
        lockedLabel->SetResizeTextMaxSize(15);
    }
    if (descriptionLabel) descriptionLabel->SetText("");
    RefreshSelection();
}

// "ARG-CHI_Andes" gives "ARG CHI", which SetFlags reads as two flags. With no "_" find returns
// npos and the whole name is used.
std::string JobMapItemUI::FlagCode(const std::string& mapName) {
    std::string code = mapName.substr(0, mapName.find('_'));
    std::replace(code.begin(), code.end(), '-', ' ');
    return code;
}

// Each limit belongs to the larger size: 299 is small, 300 and 699 are medium, 700 is large.
std::string JobMapItemUI::SizeWord(int objectsQty) {
    if (objectsQty < 300) return UIText("small", "Small");
    if (objectsQty < 700) return UIText("medium", "Medium");
    return UIText("large", "Large");
}

void JobMapItemUI::SetFlags(const std::string& code) {
    engine::Transform* container = flagContainer.get();
    for (engine::Transform* child : container->children()) {
        if (child->gameObject()->name() != "_flag") engine::Object::Destroy(child->gameObject());
    }
    std::istringstream words(code);
    std::string word;
    int made = 0;
    while (words >> word) {
        // Flag returns null for a code it cannot draw, so other words in a map's name are passed
        // over and not counted.
        if (engine::GameObject* flag = JobsLook::Flag(container, word, 28)) {
            flag->SetActive(true);
            ++made;
        }
    }
    if (made == 0) JobsLook::NoFlag(container, 28);
}

// The name sent by the event is ignored; the selection is worked out again from the profile, so a
// row also loses its frame when another map is chosen.
void JobMapItemUI::RefreshSelection(const std::string&) {
    if (!currentMetadata) return;
    if (button) button->SetInteractable(isCompatible);
    if (bgUncompatible) bgUncompatible->SetActive(!isCompatible);
    // Hides the author to leave the lock's message readable; nothing here shows it again, Init
    // does that.
    if (!isCompatible) {
        if (authorTitle) authorTitle->SetActive(false);
        if (authorLabel) authorLabel->gameObject()->SetActive(false);
    }
    isSelected = false;
    if (const CurrentJobSaveData* job = Selection()) {
        if (isOfficial) {
            isSelected = job->isOfficialMap && job->mapUniqueId == currentMetadata->mapUniqueId;
        } else {
            // Custom maps are told apart by folder, compared without regard to case or slash
            // style. An empty path gives no value, so two empty paths do not count as the same
            // map.
            const std::optional<std::string> mine = NormalizePath(customFolderPath);
            const std::optional<std::string> selected = NormalizePath(job->mapFolderPath);
            isSelected = mine && selected && Lower(*mine) == Lower(*selected);
        }
    }
    if (marcoSelected) marcoSelected->SetActive(isSelected);
    if (bgImage) {
        bgImage->SetColor(isOfficial
                              ? (isSelected ? officalMapColorSelected : officalMapColorUnselected)
                              : (isSelected ? noOfficalMapColorSelected : noOfficalMapColorUnselected));
    }
    if (descriptionLabel) descriptionLabel->SetText(SizeWord(currentMetadata->objectsQty));
}

std::optional<std::string> JobMapItemUI::NormalizePath(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::string full = engine::Files::GetFullPath(path);
    // Falls back on the path as given when no full path comes back.
    if (full.empty()) full = path;
    // "C:\Maps\ARG\" becomes "C:/Maps/ARG"; the size test below keeps a lone "/" from becoming
    // empty.
    std::replace(full.begin(), full.end(), '\\', '/');
    while (full.size() > 1 && full.back() == '/') full.pop_back();
    return full;
}

void JobMapItemUI::OnButtonClicked() {
    engine::Log::Info("[JobMapItemUI] OnButtonClicked");
    PlayerManager* player = PlayerManager::Instance();
    if (!player || !player->profile || !currentMetadata) return;
    // Set before the selecting call, so that a refresh run by onMapSelected during that call
    // already compares against the new kind.
    player->profile->currentJob->isOfficialMap = isOfficial;
    // The screen may be absent; the map is still selected and saved, and just the bar tint and
    // delete button are skipped.
    UIJobs* screen = UIJobs::Find();
    if (isOfficial) {
        player->SelectMapById(currentMetadata->mapUniqueId, currentMetadata->name);
        if (screen) {
            screen->SetBarColor(true);
            screen->SetDeleteMapButton(false);
        }
    } else {
        player->SelectMapByFolder(customFolderPath, currentMetadata->mapUniqueId, currentMetadata->name);
        if (screen) {
            screen->SetBarColor(false);
            screen->SetDeleteMapButton(true);
        }
    }
    // Saved last, so that the kind and the map chosen above go into the same save.
    player->SaveProfile();
}

void JobMapItemUI::ShowMap() {
    if (!currentMetadata) return;
    if (showMapPreview) showMapPreview(currentMetadata->name);
}

void JobMapItemUI::AskUninstall() {
    Modal* modal = Modal::Instance();
    const std::string name = currentMetadata ? currentMetadata->name : std::string();
    const std::string folder = customFolderPath;
    // Holds copies of the folder and name and no pointer to the row, since the list may be rebuilt
    // while the question is open. The hook is static, so it needs no row either.
    auto uninstall = [folder, name] {
        if (deleteCustomMap) deleteCustomMap(folder, name, true);
    };
    if (!modal) {
        uninstall();
        return;
    }
    modal->CartelYesNo(
        "",
        UIText("uncompatible_map_text",
               "This map is not compatible with your game version. Do you want to uninstall it?"),
        uninstall, {});
}

}  // namespace game
