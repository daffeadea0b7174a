#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/control/ClickablePoint.h"
#include "game/dealer/PointPartSelectorType.h"
#include "game/presentation/LampRecords.h"
#include "game/presentation/Skins.h"

namespace engine {
class MeshRenderer;
}

namespace game {

struct AxleSaveData;
struct BatterySaveData;
struct ChasisSaveData;
struct ClutchSaveData;
struct DifferentialSaveData;
struct EngineSaveData;
struct GearboxSaveData;
struct RimSaveData;
struct TyreSaveData;
class Wheel;

// One clickable marker on a part of the truck or trailer. It holds the vehicle's own save records
// (never copies), so whatever a window changes through a point lands in the profile's data. A tap
// raises OnClickPointPart; every shown point then takes its normal colour except the tapped one.
class PointPartSelector : public ClickablePoint {
  public:
    using SelectPart = engine::Event<PointPartSelector&>;
    // Raised by a tap on a shown point, with that point.
    static inline SelectPart OnClickPointPart;

    static constexpr const char* kTemplateName = "pointPartSelector";
    static constexpr const char* kCloneName = "pointPartSelector(Clone)";
    static constexpr float kRadius = 0.14f;  // m, the marker ball
    // On the menu's stage a tapped point brings the orbit camera to just below it, this close.
    static constexpr float kMenuTargetDrop = 0.57f;  // m
    static constexpr float kMenuZoom = 3.5f;         // m
    // The engine's points bring it into view from the front quarter, this far round from the nose,
    // looking down this much, from this far.
    static constexpr float kEngineViewFromNose = 62.0f;  // degrees
    static constexpr float kEngineViewPitch = 6.0f;     // degrees
    static constexpr float kEngineViewDistance = 8.0f;   // m, lens to the engine block
    // On the stage a marker never shrinks below this radius on screen, wherever the camera stands.
    static constexpr float kMenuMinPixelRadius = 10.0f;  // px

    PointPartSelectorType type = PointPartSelectorType::Engine;
    std::shared_ptr<EngineSaveData> engineSaveData;
    std::shared_ptr<BatterySaveData> batterySaveData;
    std::shared_ptr<GearboxSaveData> gearboxSaveData;
    std::shared_ptr<ClutchSaveData> clutchSaveData;
    std::shared_ptr<DifferentialSaveData> differentialSaveData;
    std::shared_ptr<ChasisSaveData> chasisSaveData;
    std::shared_ptr<AxleSaveData> axleSaveData;
    std::shared_ptr<TyreSaveData> tyreSaveData;
    std::shared_ptr<RimSaveData> rimSaveData;
    int axleIndex = 0;       // in the vehicle's axle list and its saved axle list
    bool isLeftWheel = true;  // rim and tyre points: which wheel of the axle
    bool isTrailer = false;   // the point belongs to the level trailer
    engine::Ref<PointPartSelector> secondaryPointPart;  // a tyre point's rim point
    ModdeableMaterials lightData;       // a lamp point's lamp material
    ModdeablePartsSkin moddeableSkin;   // a paint point's surface
    engine::Color normalColor{0.2f, 0.75f, 1.0f, 1.0f};
    engine::Color selectedColor{1.0f, 0.55f, 0.1f, 1.0f};
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // A marker of `type` under `parent` at `localPosition`: a small glowing ball with a trigger the
    // tap ray hits. It starts hidden.
    static PointPartSelector* Create(engine::Transform* parent, PointPartSelectorType type,
                                     const engine::Vector3& localPosition,
                                     const char* name = kCloneName);

    // The point the last tap selected, while it stays selected; null otherwise.
    static PointPartSelector* Current();
    // A rim or tyre point's live wheel on the level's truck or trailer; null for other kinds or
    // when that wheel is gone.
    Wheel* LiveWheel() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnClick() override;
    void LateUpdate() override;
    // Back to the normal colour; the engine and limiter points also bring the cab down.
    void Deselect();
    void SetSelectedColor();
    void SetDeselectedColor();
    bool IsSelected() const { return selected_; }

    // The marker's scale that keeps its radius at least `minPixels` on a screen `screenHeight` px
    // tall, seen from `distance` m with a vertical field of view of `fovDegrees`; 1 up close.
    static float ScreenScale(float distance, float fovDegrees, float screenHeight, float minPixels);

    // Whether a tap on this kind tilts the cab over the engine, leaves the front flap as it is, or
    // closes both.
    static bool OpensHood(PointPartSelectorType type);
    static bool KeepsHood(PointPartSelectorType type);

  private:
    void OnAnyClicked(PointPartSelector& clicked);
    void SetColor(const engine::Color& color);

    bool selected_ = false;
    engine::EventHandle clicked_;
    static inline engine::Ref<PointPartSelector> current_;
};

}  // namespace game
