#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/SaveInputData.h"

namespace game {

class InputSetup;

// One row of the binding screen: the control's caption, one assign button (two for the steering
// and camera pairs) showing the binding, and a live bar per binding that follows the device.
class ControlUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplate = "Settings/ControlUI";
    static constexpr float kRowHeight = 60.0f;
    static constexpr float kTallFactor = 2.1f;

    engine::Ref<InputSetup> inputSetup;
    engine::Ref<engine::Text> controlledParamText;
    engine::Ref<engine::Text> inputText;
    engine::Ref<engine::Text> inputDoubleLText;
    engine::Ref<engine::Text> inputDoubleRText;
    engine::Ref<engine::Slider> sliderAxis;
    engine::Ref<engine::Slider> sliderAxisDoubleL;
    engine::Ref<engine::Slider> sliderAxisDoubleR;
    engine::Ref<engine::Button> buttonAssign;
    engine::Ref<engine::Button> buttonAssignDoubleL;
    engine::Ref<engine::Button> buttonAssignDoubleR;
    engine::Ref<engine::GameObject> assignGO;
    engine::Ref<engine::GameObject> assignDoubleGO;
    bool isDoubleInput = false;
    bool isDoubleHeight = false;
    std::vector<InputData> inputsData;
    bool isWaitingForInput = false;
    engine::Ref<engine::Text> waitingInputText;
    ControlledParam waitingControlledParam = ControlledParam::SteerLeft;
    bool isInitialized = false;

    // Registers the row template under kTemplate (once).
    static void RegisterTemplate();

    void Setup(std::string_view name, ControlledParam controlledParam, bool isDouble, bool isTaller);
    // Snaps the recorded rest and travel values to -1, 0 or 1 where they lie close to them.
    void SetNewData();
    // The axis value as SetNewData leaves it.
    static float Snap(float value);

    void Start() override;
    void Update() override;

  private:
    static engine::GameObject* BuildRow();
};

}  // namespace game
