/*
 * Loads the world document through the asset loader, parses it into a SaveEscenario and checks
 * that its parts fit together. The first job offer is the anchor: its two checkpoint ids must
 * resolve within the same document, and its stored destination must agree with the checkpoint
 * found. The loader is reset at the start, so the default folders have to be added again before
 * the load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonRecord.h"
#include "game/data/SaveEscenario.h"

namespace {

// What the driving school reads of its map as shipped: the world document "TutorialA_Data" with
// the lesson's job offer first, and the yard the lessons drive in.
TEST(TutorialAMapScenario, TheDrivingSchoolMapHoldsTheLessonsJobPumpWorkshopAndTrailer) {
    engine::Runtime::Reset();
    engine::AssetLoader::Reset();
    engine::AssetCatalog::AddDefaultFolders();
    auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>("TutorialA_Data");
    const engine::TextAsset* text = handle.WaitForCompletion();
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->text().empty());
    game::SaveEscenario world;
    ASSERT_TRUE(engine::FromJsonString(text->text(), world, "TutorialA_Data"));
    // Released only once parsed: `text` came from this handle, and from here on only `world` is
    // read.
    engine::AssetLoader::Release(handle);

    ASSERT_FALSE(world.availableJobs.empty());
    const game::MapJob& lesson = world.availableJobs.front();
    // Gives end() for an unknown id, so both ids are asserted before the destination is
    // dereferenced.
    auto checkpoint = [&](int id) {
        return std::find_if(world.checkpoints.begin(), world.checkpoints.end(),
                            [id](const game::SaveCheckpoint& c) { return c.checkpointId == id; });
    };
    ASSERT_NE(checkpoint(lesson.fromCPId), world.checkpoints.end());
    ASSERT_NE(checkpoint(lesson.toCPId), world.checkpoints.end());
    EXPECT_EQ(checkpoint(lesson.toCPId)->pos.x, lesson.toCheckpointPos.x);
    // Strictly more than 100: offsets of 60 and 80 on two axes give exactly 100 and fail.
    EXPECT_GT((lesson.toCheckpointPos - lesson.fromCheckpointPos).magnitude(), 100.0f);
    // Matches part of an id, so prefixes and suffixes are allowed; the special points below need
    // the whole id.
    auto building = [&](const char* part) {
        return std::any_of(world.edificios.begin(), world.edificios.end(),
                           [&](const game::SaveEdificio& e) { return e.id.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(building("estacion_servicio"));
    EXPECT_TRUE(building("taller"));
    for (const char* point : {"truck_spawn", "trailer_spawn"})
        EXPECT_TRUE(std::any_of(world.specialPoints.begin(), world.specialPoints.end(),
                                [&](const game::SaveSpecialPoint& p) { return p.id == point; }))
            << point;
    engine::AssetLoader::Reset();
}

}  // namespace
