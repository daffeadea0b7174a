#pragma once

#include "game/jobs/InteractableZonePark.h"

namespace game {

// The loading zone at the job's origin: visible from the start of an accepted job until the cargo
// is aboard; a stopped rig with its engine off gets loaded behind the fader.
class InteractableZoneParkCarga : public InteractableZonePark {
  public:
    static constexpr const char* kStopTextId = "stop_to_load";

    void RefreshLoadStatus() override;
    void HandleLoad();
    void HandleLoadByTutorial();

  protected:
    const char* StopTextId() const override { return kStopTextId; }
    void Handle() override { HandleLoad(); }
    void Listen(bool on) override;

  private:
    engine::EventHandle delivered_, accepted_, lesson_;
};

}  // namespace game
