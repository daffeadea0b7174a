#pragma once

#include <optional>
#include <vector>

#include "engine/core/Core.h"
#include "game/jobs/JobMenuData.h"
#include "game/jobs/JobOfferGenerator.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class JobAvailableItemUI;
class ModalJob;

// The offers panel of the maps and jobs screen: makes a map's offers for the selected truck and
// trailer and lists them; a valid offer opens the job dialog, an invalid one says why it cannot be
// taken.
class JobsAvailablesScroll : public engine::Behaviour {
  public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollContent;
    engine::Ref<engine::Text> availableJobsText;
    engine::Ref<ModalJob> modalJob;
    JobOfferGenerator generator;
    float entryWidth = 860;  // canvas units

    // An offers panel over `parent`, its list filling the panel below a headline.
    static JobsAvailablesScroll* Create(engine::Transform* parent, ModalJob* dialog);

    std::optional<JobOffers> GenerateJobs(const std::vector<MapJob>& mapJobs);
    void ShowJobs(const std::optional<JobOffers>& jobs);
    JobAvailableItemUI* CreateJobButton(const JobOffer& job, bool truckOwned, bool trailerOwned);
    void OnClickValidJob(const JobOffer& jobData);
    void OnClickInvalidJob(const JobOffer& jobData);

    // The entries shown, in their order.
    std::vector<JobAvailableItemUI*> Entries() const;
};

}  // namespace game
