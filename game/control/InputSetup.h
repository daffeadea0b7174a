#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/ui/Text.h"
#include "game/control/ControlUI.h"
#include "game/control/InputSetupHost.h"
#include "game/data/SaveInputData.h"

namespace game {

// The binding screen: a row per control, and the detection that binds one. Pressing a row's assign
// button waits for the next device input, tells a key from a controller button from an axis,
// follows an axis to its full travel and back to rest, and writes what it found into the row.
class InputSetup : public engine::Behaviour {
  public:
    // Detection thresholds: an axis must move this far from rest to count, come back this close to
    // count as released, and travel this far in all to be a full axis.
    static constexpr float kMoveThreshold = 0.8f;
    static constexpr float kRestThreshold = 0.2f;
    static constexpr float kFullAxisTravel = 1.9f;
    static constexpr const char* kWaitingText = "Full move or press";
    static constexpr const char* kNoneText = "None";

    engine::Ref<InputSetupHost> settingsMenuControls;
    // "genericKey", "axis1".."axis28", "button0".."button45".
    std::vector<InputData> controllerInputs;
    std::vector<engine::Ref<ControlUI>> controlUIS;
    std::vector<ControlledParam> paramsToControl;
    SaveInputData loadedInputData;
    int validKeyCodesIndex = 0;  // key codes below it are scanned
    std::vector<engine::AsyncOperationHandle<engine::TemplateAsset>> loadHandles;
    engine::AsyncOperationHandle<engine::TemplateAsset> loadHandle;
    // The detection: the candidate found, and 0 waiting, 1 following, 2 classifying, 3 done.
    int axisIndex = 0;
    int checkingStage = 0;

    static InputSetup* Instance() { return instance_.get(); }

    // The screen on `parent` (a canvas): a dark panel with its title and a scrolling list of rows.
    static InputSetup* CreateScreen(engine::Transform* parent);

    void StartCheck(ControlledParam controlledParam, ControlUI* controlUI, engine::Text* inputText);
    engine::Routine WaitForInput(ControlledParam controlledParam, ControlUI* controlUI,
                                 engine::Text* inputText);
    // The text id of a control's caption ("controls_park_brake").
    static std::string GetIdFor(ControlledParam param);
    // The first held key below validKeyCodesIndex, else 0.
    int FetchKey() const;
    void ReleaseAssets();
    // Flushes the stored settings and loads the scene.
    void Save(const std::string& sceneToLoad);
    // Forgets the stored bindings (only them: the rest of the stored settings stays), so the default
    // layout applies from the next level on.
    void ResetPP();

    void Awake() override;
    void OnDestroy() override;

  private:
    void BuildRows();
    void ScanForInput(ControlledParam param, engine::Text* label);
    void FollowInput(InputData& candidate);
    void Finish(ControlledParam param, ControlUI* row, InputData& candidate);

    engine::Coroutine detection_;
    // The live screen; a second one removes itself.
    static inline engine::Ref<InputSetup> instance_;
};

}  // namespace game
