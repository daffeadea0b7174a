#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/core/MapList.h"
#include "game/data/MapMetadata.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// One map of the maps list: its flags, name, size and (for a custom map) author, tinted by kind and
// framed while selected. A click selects the map; a map this version cannot read is locked and
// offers to uninstall it.
class JobMapItemUI : public engine::Behaviour {
  public:
    engine::Ref<MapList> loadMapsMetadata;  // the map list service that made the entry
    int id = 0;                             // index in its list
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Text> descriptionLabel;  // size word
    engine::Ref<engine::GameObject> authorTitle;
    engine::Ref<engine::Text> authorLabel;
    engine::Ref<engine::GameObject> noFlagMap;
    engine::Ref<engine::GameObject> marcoSelected;
    engine::Ref<engine::Image> bgImage;
    engine::Color officalMapColorSelected{0.20f, 0.46f, 0.86f, 0.95f};
    engine::Color officalMapColorUnselected{0.16f, 0.26f, 0.42f, 0.80f};
    engine::Color noOfficalMapColorSelected{0.82f, 0.25f, 0.25f, 0.95f};
    engine::Color noOfficalMapColorUnselected{0.40f, 0.18f, 0.20f, 0.80f};
    engine::Ref<engine::Transform> flagContainer;  // holds the hidden "_flag" template
    engine::Ref<engine::GameObject> btnShowMap;
    engine::Ref<engine::GameObject> bgUncompatible;
    engine::Ref<engine::Text> lockedLabel;  // what the lock over a map that cannot be played says
    engine::Ref<engine::Button> button;
    std::optional<MapMetadata> currentMetadata;
    bool isOfficial = false;
    bool isCompatible = true;
    bool isSelected = false;
    std::string customFolderPath;

    // The main menu's map preview (set by the menu) and the map list's deletion of a custom map
    // (set by the map list service); the menu sets both before the screen first opens.
    static inline std::function<void(const std::string& mapName)> showMapPreview;
    static inline std::function<void(const std::string& folderPath, const std::string& mapName,
                                     bool isUncompatibleMap)>
        deleteCustomMap;

    // An entry with its look, under `parent`; Init fills it.
    static JobMapItemUI* Create(engine::Transform* parent);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(MapList* lmmd, int index, const MapMetadata& metadata, bool io, bool ic,
              const std::string& folderPath);
    // A folder of the maps folder that is not a playable map: locked, saying why, and removable.
    void MarkBroken(const std::string& why);
    void OnButtonClicked();
    void ShowMap();
    void RefreshSelection(const std::string& mapName = {});

    // The size word of a map of `objectsQty` objects, in the player's language.
    static std::string SizeWord(int objectsQty);
    // The part of a map name before its first "_", "-" read as blanks.
    static std::string FlagCode(const std::string& mapName);
    // Absolute, with "/" only and no trailing "/"; none for an empty path.
    static std::optional<std::string> NormalizePath(const std::string& path);

  private:
    void BuildLayout();
    void SetFlags(const std::string& code);
    void AskUninstall();

    engine::EventHandle mapSelected_;
};

}  // namespace game
