#pragma once

#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/jobs/JobEvents.h"
#include "game/jobs/JobSettlement.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class LicenseSpecs;
struct CurrentJobSaveData;
struct PlayerProfile;

// The end-of-job screen of the driving level. When the unload sequence opens it, it settles the job
// at once (pay and experience with their bonuses, licence promotion, the job ended, the profile
// saved), then reveals the money line by line with a count-up, and on the player's request the
// experience and the licence progress. Its accept hands over to the hub's accept sequence.
class UIJobFinish : public Singleton<UIJobFinish> {
  public:
    // s a line counts up, and the pause after each step.
    static constexpr float kLineSeconds = 0.5f;
    // XP per second the progress bar counts at, times its speed.
    static constexpr float kProgressPerSecond = 500.0f;
    static constexpr const char* kStar = "<sprite name=star> ";

    engine::Ref<engine::GameObject> root, panelJobData, panelPayment, panelPointsXP, panelProgress,
        panelProgressLastLicense;
    engine::Ref<engine::Text> origin, destination, weight;
    engine::Ref<engine::Text> basicValue, puntualityValue, safeValue, respectValue, totalValue;
    engine::Ref<engine::Text> basicXPValue, puntualityXPValue, safeXPValue, respectXPValue,
        perfectLoadXPValue, perfectUnloadXPValue, totalXPValue;
    engine::Ref<engine::Text> currentXP, currentLicense, nextLicense, currLicenseReqPoints,
        nextLicenseReqPoints;
    engine::Ref<engine::Text> xpLastLicense;
    engine::Ref<engine::Slider> licenseSlider;
    engine::Ref<engine::Button> btnShowXP, btnAccept;
    bool showRewardXP = false;
    std::shared_ptr<CurrentJobSaveData> currentJob;
    bool nextLicenseReached = false;
    bool isLastLicense = false;
    LicenseSpecs* referenceLicenseForUI = nullptr;
    float lastXp = 0;
    // What the last settlement paid, for the screen and its tests.
    JobSettlement settlement;

    // The same event the zones listen to.
    static inline engine::Event<>& onJobFinishAccept = JobEvents::onJobFinishAccept;

    void Awake() override;

    // Settles the job and starts the reveal. Called by the unload sequence.
    void ShowRewards();
    void OnClickReward() { showRewardXP = true; }
    void OnClickAccept();
    void ResetPanelPayment();
    void ResetPanelXP();
    float GetSliderValue(float xp) const;
    // True while the reveal runs (until the accept button shows).
    bool revealing() const { return revealing_; }
    // An experience line as the screen shows it: whole points, or tenths for a fraction of a point.
    static std::string ExperienceText(float points);

  private:
    void Build();
    void ShowLicences(bool grouped);
    engine::Routine Reveal();
    engine::Routine CountLine(engine::Text* label, const char* prefix, float value, int randomFrom,
                              int randomTo, bool experience = false);
    engine::Routine Progress(float target, int speedFrom, engine::Text* label, bool slider,
                             const char* prefix);
    bool revealing_ = false;
};

}  // namespace game
