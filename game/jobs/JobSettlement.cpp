/*
 * Closes a delivered job against the player's profile and hands back the figures for showing the
 * results. It picks the job record, prices it with JobResults, tries one licence step with
 * LicensePromotion, ends the job, then credits money and points and saves. These steps share one
 * profile, so their order matters: the points are read before the job's own are added, and the
 * save comes last.
 */
#include "game/jobs/JobSettlement.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/PlayerManager.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/GameOptions.h"
#include "game/data/LessonFlags.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/CurrentJob.h"

namespace game {

namespace {

// Null when the options list no licences; LicensePromotion::Of accepts that and promotes nobody.
LicenseSpecs* FirstLicense(const GameOptions& options) {
    return options.Licenses.empty() ? nullptr : options.Licenses.front().get();
}

// The lesson's job is over: nothing aboard, nothing under way.
void EndLessonJob(CurrentJobSaveData& lesson) {
    lesson.acceptedJob = false;
    if (lesson.truck) lesson.truck->isLoaded = false;
    if (lesson.trailer) lesson.trailer->isLoaded = false;
}

}  // namespace

JobSettlement JobSettlement::Settle(const JobBonusSwitches& switches, bool tutorial) {
    JobSettlement s;
    PlayerManager* player = PlayerManager::Existing();
    const GameOptions* options = ResourcesManager::Options();
    // Both early returns come before the profile is changed and leave s.job null, which tells a
    // caller that nothing was settled.
    if (!player || !player->profile || !options) return s;
    PlayerProfile& profile = *player->profile;
    s.job = tutorial ? CurrentJob::Record() : profile.currentJob;
    if (!s.job) return s;
    if (tutorial || !profile.license) profile.license = FirstLicense(*options);
    s.licenseBefore = profile.license.get();
    s.xpBefore = profile.xp;
    // A lesson pays once: its job, driven again, ends with nothing paid.
    const bool* lessonPassed = tutorial ? LessonFlag(profile, profile.lessonNumber) : nullptr;
    // When the lesson was passed before, s.results keeps its zeros and the steps below run as
    // usual with nothing to add.
    if (lessonPassed && *lessonPassed)
        engine::Log::Info("[UIJobFinish] Lesson " + std::to_string(profile.lessonNumber) +
                          " was passed before: its job pays nothing.");
    else
        s.results = JobResults::Compute(s.job->payment, s.job->pointsXP, switches, *options);
    // Of adds the job's points itself, so this has to run before AddXp or they would count twice.
    s.promotion = LicensePromotion::Of(s.licenseBefore, profile.xp, s.results.totalXP);
    if (s.promotion.nextLicenseReached) profile.license = s.promotion.license;
    // Listeners run before the money and points are credited and before the profile is saved.
    if (s.promotion.nextLicenseReached && s.promotion.license)
        onLicenseEarned.Invoke(s.promotion.license->LicenseName);
    if (tutorial) {
        engine::Log::Info("[UIJobFinish] The lesson's job ends; the profile's job stays.");
        EndLessonJob(*s.job);
    } else {
        // s.job shares ownership of the record, so the finished job stays readable in the result
        // whatever becomes of the profile's own reference.
        player->CancelJob();
    }
    player->AddMoney(s.results.totalMoney, true);
    player->AddXp(s.results.totalXP);
    // Saved once, after the licence, the job's end, the money and the points, so that one save
    // holds them all.
    player->SaveProfile();
    s.xpAfter = profile.xp;
    return s;
}

}  // namespace game
