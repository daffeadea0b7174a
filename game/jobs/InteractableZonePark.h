#pragma once

#include <array>
#include <memory>

#include "engine/core/Core.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/jobs/LoadDistribution.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
}  // namespace engine

namespace game {

// What the loading and unloading zones share: they count the rig's parking markers inside their
// trigger (20 each; five make a full park, exactly 100), tell the player how well the rig stands,
// light the bay's marker posts, and once the truck stands still with its engine off hand over to
// the loading or unloading. The two zones differ only in their texts, their hand-over and when
// they are hidden.
class InteractableZonePark : public engine::Behaviour {
  public:
    // One post per parking marker of the rig: front left, front right, rear left, rear right, middle.
    static constexpr int kMarkers = 5;
    static constexpr int kPercentPerMarker = 20;
    // km/h under which the truck counts as standing.
    static constexpr float kStoppedKmh = 0.05f;
    // s between two looks at whether the truck has stopped.
    static constexpr float kStopCheckSeconds = 0.2f;
    // m the hidden trigger is raised, out of the rig's reach.
    static constexpr float kHiddenRise = 20.0f;

    LoadDistribution loadDistribution = LoadDistribution::OnlyTruck;
    bool isDisableTrigger = false;
    engine::Ref<engine::GameObject> parkHelper;
    engine::Ref<engine::BoxCollider> trigger;
    engine::Vector3 initTriggerHeight;  // m, the trigger's centre as built
    int parkingPercent = 0;             // %, 20 per marker inside
    bool isParcialParked = false;
    bool isFullParked = false;
    bool isLiveMessegesOn = false;
    engine::Ref<engine::Transform> arrow;
    float topLimit = 5.5f;     // m, local height the arrow rises to
    float bottomLimit = 4.5f;  // m, local height the arrow sinks to
    float speed = 0.06f;       // fraction of the way to the limit per physics step
    bool isGoingUp = true;
    float targetHeight = 0;  // m
    std::shared_ptr<TruckSaveData> currentTruck;
    std::shared_ptr<TrailerSaveData> currentTrailer;
    std::shared_ptr<CurrentJobSaveData> currentJob;
    // The bay's posts, lit while their marker is inside.
    std::array<engine::Ref<engine::MeshRenderer>, kMarkers> postLamps;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SetLoadDistribution();
    virtual void RefreshLoadStatus() = 0;
    void HideZone(bool hide);
    void ShowArrow(bool show);
    engine::Routine CheckingForTruckStop();

    // Whether the post of marker `index` is lit.
    bool PostLit(int index) const { return markersInside_[static_cast<size_t>(index)] > 0; }

  protected:
    virtual const char* StopTextId() const = 0;
    virtual void Handle() = 0;
    virtual void Listen(bool on) = 0;
    // Re-reads the job record: its truck and trailer when selected.
    void TakeJob();
    static void SaveProfile();

  private:
    // The post index of a marker that counts here (kMarkers for one without a post), or -1.
    int CountedMarker(const engine::Collider& other) const;
    void LightPost(int index, int delta);
    std::array<int, kMarkers> markersInside_{};
};

}  // namespace game
