#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class DiagnosisTab;
class TyreInflatorComponentUI;
struct DiagnosisPart;

// The inspection panel over the menu stage: the parts of the vehicle on show to choose from, and
// three tabs (levels, part status, specifications) filled for the chosen part. The dealer and the
// garage open it; closing it puts the camera back.
class Diagnosis : public Singleton<Diagnosis> {
  public:
    static inline engine::Event<> OnOpenDiagnosis;
    static inline engine::Event<> OnCloseDiagnosis;
    // A part's button was pressed: the stage's vehicle with a point for that part taps it, as the
    // player would, and sets `taken`; the tabs then fill through the point.
    static inline engine::Event<const DiagnosisPart&, bool&> OnPartButton;

    std::vector<engine::Ref<DiagnosisTab>> tabs;  // levels, status, specifications
    engine::Ref<engine::Transform> partList;      // the chosen vehicle's parts, one button each
    engine::Ref<TyreInflatorComponentUI> tyreInflator;  // shown while a tyre is chosen

    // The panel for the menu, built on a canvas of its own on first use.
    static Diagnosis* Ensure();
    static Diagnosis* Find();

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const;
    // Fills every tab for the part, as a tap on its point does.
    void SelectPart(const DiagnosisPart& part);
    // What a part's button does: taps the part's point on the stage (the camera comes to it and the
    // turntable holds), or with no such point fills the tabs alone.
    void ChoosePart(const DiagnosisPart& part);
    // Brings tab `index` (0 levels, 1 status, 2 specifications) to the front.
    void ShowTab(int index);
    int shownTab() const { return shownTab_; }

  private:
    void BuildLayout();
    void FillPartList();
    void ClearTabs();

    engine::Ref<engine::GameObject> root_, ownCanvas_;
    std::vector<engine::Ref<engine::Button>> tabButtons_;
    int shownTab_ = 0;
};

}  // namespace game
