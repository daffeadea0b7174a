#pragma once

#include "game/jobs/InteractableZonePark.h"

namespace game {

// The unloading zone at the job's destination: visible while the cargo is aboard; a stopped rig
// with its engine off is unloaded behind the fader, which leads to the end-of-job screen.
class InteractableZoneParkDescarga : public InteractableZonePark {
  public:
    static constexpr const char* kStopTextId = "stop_to_unload";

    void RefreshLoadStatus() override;
    void HandleUnload();
    void HandleUnloadByTutorial();

  protected:
    const char* StopTextId() const override { return kStopTextId; }
    void Handle() override { HandleUnload(); }
    void Listen(bool on) override;

  private:
    engine::EventHandle truckLoaded_, trailerLoaded_, accepted_, lesson_;
};

}  // namespace game
