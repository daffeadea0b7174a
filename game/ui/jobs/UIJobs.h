#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/data/MapMetadata.h"
#include "game/data/SaveEscenario.h"
#include "game/jobs/JobMenuData.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class JobMapItemUI;
class JobsAvailablesScroll;
class MapList;
class LoadSpecs;

// The maps and jobs screen of the menu: the official and custom maps on the left, and on the right
// either the offers of the selected map for the player's truck and trailer or, while a job is under
// way, that job with its cancel button. Offers are kept per map until the equipment changes or the
// player watches an ad for new ones.
class UIJobs : public engine::Behaviour {
  public:
    using MapRead = engine::Event<std::string, const SaveEscenario&>;

    // What the screen asks of the main menu, set by the menu before the screen first opens.
    struct MenuHooks {
        std::function<void(bool show)> showWidgetTruckTrailer;  // the menu's truck and trailer widget
        std::function<void()> hideMoneyPanel;                   // the main panel's money panel
        std::function<void()> openMainMenu;                     // the main panel, after a cancel
    };
    MenuHooks menu;

    engine::Ref<JobsAvailablesScroll> jobsAvailablesScroll;
    engine::Ref<engine::GameObject> panelWithJob;
    engine::Ref<engine::GameObject> panelWithoutJob;
    engine::Ref<engine::Text> jobFrom, jobTo, jobDistance, jobPayment;
    engine::Ref<engine::Transform> jobLoadIcon;  // holds the current job's cargo picture
    engine::Ref<engine::Transform> jobRig;       // holds the current job's truck and trailer pictures
    engine::Ref<engine::Image> descriptionBarImage;
    engine::Ref<engine::Text> descriptionBarText;  // the selected map's name on the bar
    engine::Ref<engine::GameObject> btnDeleteMap;
    engine::Ref<engine::GameObject> btnImportMap;  // "+" beside the help: imports a custom map
    engine::Color redBarColor{0.82f, 0.25f, 0.25f, 1};
    engine::Color blueBarColor{0.20f, 0.46f, 0.86f, 1};
    // The map lists the map list service fills (CreateMapEntry).
    engine::Ref<engine::RectTransform> officialList;
    engine::Ref<engine::RectTransform> customList;

    // Offers per map name; a map may hold no list.
    std::map<std::string, std::optional<JobOffers>> jobsByMap;
    std::string currentSelectedTruck, currentSelectedTrailer;
    std::optional<std::string> lastSelectedTruck, lastSelectedTrailer;
    const LoadSpecs* currentLoadSpecs = nullptr;

    static inline engine::Event<> onOpen;
    static inline engine::Event<> onClose;
    static inline MapRead onMapReadedFromFile;

    // The screen of the scene, if any.
    static UIJobs* Find();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const;
    // Whether the selected map can be found (the name is not read).
    bool MapExists(const std::string& mapName = {}) const;
    void SetBarColor(bool isForOfficialMaps);
    void SetDeleteMapButton(bool show);
    std::optional<SaveEscenario> GetMapFromFile(const std::string& mapName);
    void OnClickRefresh();
    void OnClickCancelJob();
    void OnBtnCustomMapsHelp();
    void RefreshJobs();
    void CancelJobConfirm(bool goToMainMenu);
    void GenerateNewJobsForMap(const std::string& mapName);

    // One entry of the official or custom list, initialised (what the map list service calls).
    JobMapItemUI* CreateMapEntry(MapList* service, int index, const MapMetadata& metadata, bool isOfficial,
                                 bool isCompatible, const std::string& folderPath);

  private:
    void BuildLayout();
    void BuildMapsPanel(engine::Transform* root);
    void BuildJobPanel(engine::Transform* root);
    // Without a map list service the screen lists the official maps itself.
    void ListOfficialMapsIfEmpty();
    bool HadEquipmentChanged() const;
    void ShowPanelWithJob();
    void ShowPanelWithoutJob();
    void ShowOffersOf(const std::string& mapName);
    void ChoosePanel();
    engine::Routine GenerateAfterSelection(std::string mapName);

    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> ownCanvas_;
    engine::EventHandle jobAccepted_, mapSelected_;
};

}  // namespace game
