#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/truck/FloatEvent.h"
#include "game/ui/framework/Window.h"
#include "game/workshop/PartIconLoads.h"

namespace engine {
class Image;
class ScrollRect;
class Sprite;
}  // namespace engine

namespace game {

class EngineSpecs;
struct EngineSaveData;
class GameIcons;
class PartButton;
class PointPartSelector;
class ToggleGroupWithAction;
class UIBarIcon;
class UIFactory;
class UITruckPartSpecs;
class Vehicle;

// The workshop's first engine panel: the engine's picture and figures, and a scroll of its parts
// ("Parts") or its fluids ("Fluids"), each with bars that follow the live engine while the panel is
// open. It only shows: no repair, refill or change. A full-screen window: the game camera rests
// meanwhile. Opened from the workshop's mechanics mode on the engine point.
class Taller : public Window {
  public:
    // One row of the scroll as shown.
    struct Row {
        std::string title;
        engine::Ref<PartButton> button;
        engine::Ref<UIBarIcon> health, level;  // either may be absent
    };

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> partImage;
    engine::Ref<ToggleGroupWithAction> toggleGroup;
    engine::Ref<engine::ScrollRect> scrollParts;
    engine::Ref<UITruckPartSpecs> truckPartSpecs;
    engine::Ref<Vehicle> vehicle;
    engine::Ref<UIFactory> uiFactory;
    GameIcons* gameIcons = nullptr;
    std::shared_ptr<EngineSaveData> engineData;
    const EngineSpecs* engineSpecs = nullptr;
    std::vector<std::string> specLines;  // the figures as shown, name first
    std::vector<Row> rows;               // the scroll as shown

    // The level's panel, built the first time.
    static Taller* Ensure();
    static Taller* Existing() { return built_.get(); }

    void Open() override;
    void Close() override;
    bool IsOpen() const;
    // Only an engine point shows anything.
    void SelectPart(PointPartSelector& point);
    void SetupForEngine(std::shared_ptr<EngineSaveData> record);
    void PopulateEngineSpecs();
    void PopulateEngineParts();
    void PopulateEngineFluids();
    PartButton* CreateHealthButton(const std::string& title, std::shared_ptr<engine::Sprite> picture,
                                   FloatEvent* healthReader);
    PartButton* CreateLevelBar(const std::string& title, std::shared_ptr<engine::Sprite> picture,
                               FloatEvent* levelReader);
    PartButton* CreateHealthAndLevelButton(const std::string& title, std::shared_ptr<engine::Sprite> picture,
                                           FloatEvent* healthReader, FloatEvent* levelReader);
    void ClearScrollParts();
    void UnloadAssets();
    size_t IconLoads() const { return loads_.Count(); }

  private:
    PartButton* MakeRow(const std::string& title, std::shared_ptr<engine::Sprite> picture, FloatEvent* healthReader,
                        FloatEvent* levelReader);
    PartIconLoads loads_;
    static inline engine::Ref<Taller> built_;
};

}  // namespace game
