/*
 * Builds one driving lesson from the chosen truck and trailer and hands it to the level. A click
 * stores the choice and asks the player; a yes reads the lesson map, fills the shared job record,
 * marks the profile and fades out before the level load. Map data and truck are checked before the
 * job is marked accepted, so a failed start leaves the profile alone. LoadJobData and
 * UnloadJobData set and clear the job's terms on the same record.
 */
#include "game/jobs/TutorialManager.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/TextArgs.h"
#include "game/core/VehicleGenerator.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/data/SaveEscenario.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckColorSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/jobs/JobAcceptance.h"

namespace game {

std::shared_ptr<CurrentJobSaveData> TutorialManager::ConfiguredJob() {
    auto job = std::make_shared<CurrentJobSaveData>();
    job->isOfficialMap = true;
    // Neither LoadJobData nor UnloadJobData touches this weight, so it carries over from lesson to
    // lesson.
    job->trailerLoadWeight = kTrailerCargoKg;
    return job;
}

// The choice is stored before asking because the yes callback takes no arguments. The specs are
// held as plain pointers and must stay alive until the answer has been handled.
void TutorialManager::OnClickTakeLesson(int lesson, const TruckSpecs* truck, const TrailerSpecs* trailer) {
    lessonToPlay = lesson;
    truckForLesson = truck;
    trailerForLesson = trailer;
    const std::string text = TextArgs::Fill(
        PlayerMessages::TranslateOr("want_start_lesson", "Do you want to start lesson {0}?"),
        {std::to_string(lesson)});
    // The box may answer much later, so the callback looks the manager up through the Ref and does
    // nothing if it is gone.
    engine::Ref<TutorialManager> self(this);
    auto yes = [self] {
        if (TutorialManager* manager = self.get()) manager->ConfirmTakeLesson();
    };
    // With no question box installed the lesson is taken at once, as if answered yes.
    if (askYesNo)
        askYesNo(text, std::move(yes));
    else
        yes();
}

bool TutorialManager::ConfirmTakeLesson() {
    CurrentJobSaveData& job = *currentJob;
    job.mapName = kMapName;
    engine::Log::Info("[TutorialManager] Cargando mapa " + job.mapName + " desde los recursos del juego");
    auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(job.mapName + "_Data");
    const engine::TextAsset* asset = handle.WaitForCompletion();
    SaveEscenario world;
    const bool read = asset && !asset->text().empty() &&
                      engine::FromJsonString(asset->text(), world, job.mapName + "_Data");
    // Released only after the parse, which reads the text out of the loaded asset. The handle is
    // also given back when reading failed.
    if (handle.IsValid()) engine::AssetLoader::Release(handle);
    // A lesson without a truck fails here too; a missing trailer is allowed and gives a null
    // trailer below.
    if (!read || !truckForLesson) {
        engine::Log::Error("No se encontro el mapa " + job.mapName);
        return false;
    }
    job.acceptedJob = true;
    job.isOfficialMap = true;
    job.truck = VehicleGenerator::GenerateNewTruck(*truckForLesson);
    // The map's first listed job supplies the places; a map without jobs leaves those fields as
    // they were.
    if (!world.availableJobs.empty()) JobAcceptance::CopyPlaces(world.availableJobs.front(), job);
    const TruckSpecs* livery = ResourcesManager::GetTruckSpec(kLiveryModel);
    if (livery && livery->originalColors && !livery->originalColors->originalColors.empty() &&
        job.truck && job.truck->bodyData)
        job.truck->bodyData->bodyTintColor = livery->originalColors->originalColors.front();
    job.trailer = trailerForLesson ? VehicleGenerator::GenerateNewTrailer(*trailerForLesson) : nullptr;
    // The rig starts where the school parks it, not where an earlier lesson left it.
    if (job.truck) job.truck->shouldSpawnFromHome = true;
    if (job.trailer) job.trailer->shouldSpawnFromHome = true;
    // Saved before the fade starts, so the stored profile already names the lesson when the level
    // loads.
    if (PlayerManager* player = PlayerManager::Existing(); player && player->profile) {
        player->profile->openLevelTutorial = true;
        player->profile->lessonNumber = lessonToPlay;
        player->SaveProfile();
    }
    engine::Ref<TutorialManager> self(this);
    auto then = [self] {
        if (TutorialManager* manager = self.get()) manager->LoadLevel();
    };
    if (FadeInOutManager* fader = FadeInOutManager::Existing())
        fader->StartFadeToBlack(std::move(then));
    else
        then();
    return true;
}

void TutorialManager::LoadLevel() {
    if (loadLevel) loadLevel();
}

void TutorialManager::LoadJobData() {
    CurrentJobSaveData& job = *currentJob;
    job.acceptedJob = true;
    job.item = LoadItem::Electronics;
    job.fromCompany = "Brennik Logistics";
    job.toCompany = "Cabecca S.A.";
    job.fromRegion = "Del Viso";
    job.toRegion = "Tortuguitas";
    job.distance = 100.0f;
    job.timeLimitSeconds = 500;
    job.elapsedTimeSeconds = 0;
    job.payment = 50.0f;
    job.paymentXKm = 25.38f;
    job.pointsXP = 990.0f;
    job.truckLoadWeight = 8900;
}

// Truck, trailer and map name stay in the record; HasJob turns false through acceptedJob.
void TutorialManager::UnloadJobData() {
    CurrentJobSaveData& job = *currentJob;
    job.acceptedJob = false;
    job.item = LoadItem::None;
    job.fromCompany.clear();
    job.toCompany.clear();
    job.fromRegion.clear();
    job.toRegion.clear();
    job.distance = 0;
    job.timeLimitSeconds = 0;
    job.payment = 0;
    job.paymentXKm = 0;
    job.pointsXP = 0;
    job.truckLoadWeight = 0;
}

}  // namespace game
