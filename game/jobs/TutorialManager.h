#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/data/CurrentJobSaveData.h"

namespace game {

class TruckSpecs;
class TrailerSpecs;

// Starts a driving-school lesson from the licences screen and answers for the lesson's job record
// in the level. The record lives with the manager, out of the profile: a lesson never touches the
// player's real job. The manager is kept over scene changes, so the record written in the menu is
// the one the level reads.
class TutorialManager : public Singleton<TutorialManager> {
  public:
    static constexpr const char* kMapName = "TutorialA";
    // The school's livery: every lesson truck wears this model's first factory colour.
    static constexpr const char* kLiveryModel = "Kordane_K420";

    int lessonToPlay = 0;                         // 1..7
    const TruckSpecs* truckForLesson = nullptr;
    const TrailerSpecs* trailerForLesson = nullptr;  // none for lessons without a trailer
    // kg the school's trailer carries on the first job: the tractor carries nothing itself, so the
    // zones load and unload the trailer.
    static constexpr int kTrailerCargoKg = 8900;
    std::shared_ptr<CurrentJobSaveData> currentJob = ConfiguredJob();

    // The menu's yes/no box (empty title) and its level load behind the loading screen.
    static inline std::function<void(const std::string& text, std::function<void()> yes)> askYesNo;
    static inline std::function<void()> loadLevel;

    // Asks "Do you want to start lesson N?"; yes builds the lesson and loads the level.
    void OnClickTakeLesson(int lesson, const TruckSpecs* truck, const TrailerSpecs* trailer);
    // False when the map's data is missing: then nothing of the profile changed and no fade began.
    bool ConfirmTakeLesson();
    void LoadLevel();
    // The fixed terms of the lesson job, and their clearing at a lesson's end.
    void LoadJobData();
    void UnloadJobData();

    bool HasTruck() const { return currentJob && currentJob->HasTruckSelected(); }
    bool HasTrailer() const { return currentJob && currentJob->HasTrailerSelected(); }
    bool HasJob() const { return currentJob && currentJob->acceptedJob; }

  private:
    // The record's starting values, the ones no lesson writes.
    static std::shared_ptr<CurrentJobSaveData> ConfiguredJob();
};

}  // namespace game
