#pragma once

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine

namespace game {

// The cloud-save screen of the settings: the saved game's cover and description, and the save
// and load buttons, each asking first. The manager does the work and tells the outcome.
class CloudSavePanel : public Singleton<CloudSavePanel> {
  public:
    static CloudSavePanel* Create(engine::Transform* parent);

    void Open();
    void Close();
    bool IsOpen() const { return panel && panel->activeSelf(); }
    void OnClickSave();
    void OnClickLoad();
    // Shows what the store holds now.
    void Refresh();
    void Update() override;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::RawImage> cover;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Button> saveButton, loadButton;

  private:
    bool waiting_ = false;  // a save or load runs: refresh when it ends
};

}  // namespace game
