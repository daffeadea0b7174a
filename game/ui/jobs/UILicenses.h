#pragma once

#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}

namespace game {

struct GameLanguage;
class TrailerSpecs;
class TruckSpecs;
class UILesson;
class UILicense;

// The licences screen of the menu: a card per licence with the player's progress through its band
// of experience, and the seven driving-school lessons, each unlocked by passing the one before.
class UILicenses : public engine::Behaviour {
  public:
    std::vector<engine::Ref<UILicense>> license;  // one card per licence, in the catalogue's order
    int playerExp = 0;                            // the player's experience when the screen opened
    engine::Color lockedColor{0.16f, 0.17f, 0.20f, 0.95f};
    engine::Color unlockedColor{0.20f, 0.40f, 0.62f, 0.95f};
    std::vector<engine::Ref<UILesson>> lesson;  // lesson 1 first
    // The player's experience and what the next licence still needs, under the cards.
    engine::Ref<engine::Text> progressLabel;
    engine::Color lessonLockedColor{0.22f, 0.23f, 0.26f, 1};
    engine::Color lessonUnlockedColor{0.22f, 0.62f, 0.38f, 1};
    engine::Color lessonTextLockedColor{0.50f, 0.52f, 0.56f, 1};
    engine::Color lessonTextUnlockedColor{0.96f, 0.97f, 0.98f, 1};

    // What the screen asks of the main menu (set before the screen first opens) and the driving
    // school (which says so in the log while nobody set it).
    std::function<void()> hideMenuViewerAndPanels;
    static inline std::function<void(int lesson, TruckSpecs* truck, TrailerSpecs* trailer)> takeLesson;

    static inline engine::Event<> onOpen;
    static inline engine::Event<> onClose;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void Open();
    void Close();
    bool IsOpen() const;
    void UpdateUI();
    void OnClickTakeLesson(int lessonNumber);

  private:
    void BuildLayout();
    void BuildCards(engine::Transform* parent);
    void BuildLessons(engine::Transform* parent);
    void ShowProgress();

    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> ownCanvas_;
    engine::EventHandle languageChanged_;
};

}  // namespace game
