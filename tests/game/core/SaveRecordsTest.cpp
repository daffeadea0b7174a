/*
 * Checks the save records from three sides: that they survive a trip through JSON, that their
 * stored keys and defaults stay as they are, and that parts move correctly between a truck and the
 * spare parts. The builder functions fill records with distinctive values, so a field that is lost
 * or swapped shows up. ToSaveJson and engine::ToJsonString are held to identical text throughout.
 * The plain tests work on records alone, while PartMovesTest builds on ProfileTest because the
 * moves reach the inventory through the live profile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/data/LiveRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaveJsonWriter.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

// Returns the keys in the order the Json object yields them. The order test depends on that being
// insertion order: in a sorted object "bonus" would come before "displayName".
std::vector<std::string> KeysOf(const engine::Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// The tag goes into each spec id, so MakeAxle("2") gives Axle2, TyreR2, TyreL2, RimR2 and RimL2,
// and a mix-up of axles or sides can be seen. Only the right tyre gets a status, air volume and
// distance of its own.
std::shared_ptr<AxleSaveData> MakeAxle(const std::string& tag) {
    auto axle = std::make_shared<AxleSaveData>();
    axle->specsId = "Axle" + tag;
    axle->tyreR = std::make_shared<TyreSaveData>();
    axle->tyreR->specsId = "TyreR" + tag;
    axle->tyreR->status = WheelStatus::Pinchada;
    axle->tyreR->airVolume = 17.5f;
    // Has no exact float form, so the exact comparison after reading back passes only if the value
    // stays a double all the way.
    axle->tyreR->kms = 12345.678;
    axle->tyreL = std::make_shared<TyreSaveData>();
    axle->tyreL->specsId = "TyreL" + tag;
    axle->rimR = std::make_shared<RimSaveData>();
    axle->rimR->specsId = "RimR" + tag;
    axle->rimL = std::make_shared<RimSaveData>();
    axle->rimL->specsId = "RimL" + tag;
    axle->axleHeight = 0.1f;
    return axle;
}

// A truck with every part record filled.
std::shared_ptr<TruckSaveData> FullTruck(const std::string& id) {
    auto truck = std::make_shared<TruckSaveData>();
    truck->truckSpecsId = "Tractor";
    truck->uniqueId = id;
    truck->isOwned = true;
    truck->yearModel = 2019;
    truck->devalPercentXKm = 0.3f;
    // Written without creating the record first: a new truck already has mapPosition, and
    // cameraData further down, while the other parts start out null.
    truck->mapPosition->position = {1.5f, -2.25f, 1000.125f};
    truck->mapPosition->rotation = {0.0f, 0.7071068f, 0.0f, 0.7071068f};
    truck->bodyData = std::make_shared<BodySaveData>();
    truck->bodyData->bodyDamage = 12.5f;
    auto crash = std::make_shared<CrashData>();
    crash->affectsEngine = true;
    crash->hitPoint = {0.5f, 1.0f, 2.0f};
    crash->force = 321.0f;
    // One crash is enough to take a list of records nested inside another record through the trip.
    truck->bodyData->crashesData.push_back(crash);
    truck->bodyData->bodyTintColor = {0.2f, 0.4f, 0.6f, 1.0f};
    truck->bodyData->bodyPath = "/home/ana/skins/red.png";
    truck->oCData = std::make_shared<OCSaveData>();
    truck->oCData->totalOdometer = 98765.4321;
    truck->brakeData = std::make_shared<BrakeSaveData>();
    truck->brakeData->airPressTank1 = 7.9f;
    truck->chasisData = std::make_shared<ChasisSaveData>();
    truck->chasisData->fuelLeft = 321.5f;
    truck->chasisData->axlesData = {MakeAxle("1"), MakeAxle("2")};
    // A straight line from 0.1 at 0 to 0.3 at 1, so halfway it gives about 0.2. The round-trip
    // test compares the curve at that point.
    truck->chasisData->guardaBarrosHeightCurve = engine::AnimationCurve::Linear(0, 0.1f, 1, 0.3f);
    truck->engineData = std::make_shared<EngineSaveData>();
    truck->engineData->specsId = "V8";
    truck->engineData->ringsHs = 3.25f;
    truck->batteryData = std::make_shared<BatterySaveData>();
    truck->batteryData->battTension = 23.8f;
    truck->gearboxData = std::make_shared<GearboxSaveData>();
    truck->gearboxData->specsId = "G12";
    truck->lightsData = std::make_shared<TruckLightsSaveData>();
    truck->lightsData->custom4ColorModded = {1, 0, 0, 1};
    truck->lightsData->stopColorHasModded = true;
    truck->differentialData = std::make_shared<DifferentialSaveData>();
    truck->differentialData->specsId = "D-3.7";
    truck->differentialData->oilLevel = 88;
    truck->clutchData = std::make_shared<ClutchSaveData>();
    truck->clutchData->useHs = 0.1f;
    truck->stereoData = std::make_shared<StereoSaveData>();
    truck->stereoData->currentSong = 3;
    truck->cameraData->hasSavedData = true;
    truck->cameraData->cockpitCamFov = 62.5f;
    return truck;
}

std::shared_ptr<TrailerSaveData> FullTrailer(const std::string& id) {
    auto trailer = std::make_shared<TrailerSaveData>();
    trailer->trailerSpecsId = "Flatbed";
    trailer->uniqueId = id;
    trailer->isOwned = true;
    trailer->legsPosition = -1000;
    // A rotation of unit length with four different components, so two swapped ones would be
    // noticed.
    trailer->rb2LocalRotation = {0.1f, 0.2f, 0.3f, 0.9273618f};
    trailer->bodyData = std::make_shared<BodySaveData>();
    trailer->bodyData->isBodyModded = true;
    // The "T" keeps these ids apart from a truck's: TyreRT1 here, TyreR1 there.
    trailer->axlesData = {MakeAxle("T1"), MakeAxle("T2"), MakeAxle("T3")};
    trailer->lightsData = std::make_shared<TrailerLightsSaveData>();
    trailer->lightsData->mariasColor = {1, 0.5f, 0, 1};
    return trailer;
}

TEST(SaveRecords, AFullProfileReadsBackEqual) {
    PlayerProfile written;
    // Holds quotes, which JSON must escape, and characters of two and four bytes in UTF-8.
    written.displayName = "Ana \"la camionera\" Pérez 🚚";
    written.money = -250;
    written.moneyPremium = 12.34f;
    written.xp = 4200;
    written.time = 18.25f;
    written.languageSchemaVersion = 1;
    // Two trucks, so that the second element of a list is checked as well as the first.
    written.storedTrucks = {FullTruck("t1"), FullTruck("t2")};
    written.storedTrailers = {FullTrailer("r1")};
    written.inventory->engines.push_back(std::make_shared<EngineSaveData>());
    written.inventory->tyres.push_back(std::make_shared<TyreSaveData>());
    written.inventory->tyres.back()->specsId = "Spare";
    written.inventory->rims.push_back(std::make_shared<RimSaveData>());
    written.inventory->gearboxes.push_back(std::make_shared<GearboxSaveData>());
    written.inventory->differentials.push_back(std::make_shared<DifferentialSaveData>());
    written.inventory->batteries.push_back(std::make_shared<BatterySaveData>());
    auto& job = *written.currentJob;
    job.acceptedJob = true;
    job.item = LoadItem::Livestock;
    job.fromCompany = "Granja Sur";
    job.distance = 412.5f;
    job.timeLimitSeconds = 3600;
    job.elapsedTimeSeconds = 1234.5f;
    job.fromCheckpointRot = {0, 270, 0};
    // A separate record with an id of its own, not one of the stored trucks.
    job.truck = FullTruck("selected");
    job.trailer = FullTrailer("selected-trailer");
    job.mapName = "USA-WEST";
    job.mapUniqueId = "6f1c2b7e9a4d3c5b8e0004a7d2f1e9c3";
    written.bonus->boostJobXP = true;
    written.isLesson4OK = true;
    written.lessonNumber = 4;

    const std::string json = engine::ToJsonString(written);
    EXPECT_EQ(ToSaveJson(written), json);  // the save's own writer makes the same text
    PlayerProfile read;
    ASSERT_TRUE(engine::FromJsonString(json, read));
    // Writing the read profile again covers the written fields in one comparison: a value dropped
    // on reading would come back as its default and change the text.
    EXPECT_EQ(engine::ToJsonString(read), json);
    EXPECT_EQ(read.displayName, written.displayName);
    EXPECT_EQ(read.currentJob->item, LoadItem::Livestock);
    // Stops the test here if a truck was lost, because the lines below index up to element 1.
    ASSERT_EQ(read.storedTrucks.size(), 2u);
    EXPECT_EQ(read.storedTrucks[1]->chasisData->axlesData[1]->tyreR->kms, 12345.678);
    EXPECT_EQ(read.storedTrucks[0]->bodyData->crashesData[0]->force, 321.0f);
    EXPECT_EQ(read.storedTrucks[0]->chasisData->guardaBarrosHeightCurve.Evaluate(0.5f),
              written.storedTrucks[0]->chasisData->guardaBarrosHeightCurve.Evaluate(0.5f));
}

TEST(SaveRecords, TheSaveWriterMatchesTheEngineWriterOnAwkwardValues) {
    PlayerProfile p;
    // Covers the named escapes, control characters below 0x20 that JSON requires to be escaped,
    // 0x7F just outside that range, multi-byte text and the empty string.
    for (const char* name : {"tab\there \"quoted\" back\\slash", "\x01\x1f\x7f", "日本語 🚚", ""}) {
        p.displayName = name;
        EXPECT_EQ(ToSaveJson(p), engine::ToJsonString(p)) << name;
    }
    // Each value strains number formatting in its own way: 1e-7 and 3.4e38 lie far from 1, -0.0
    // has a sign to keep, 100.0 has no fraction, and one third has no short decimal form. 16777217
    // is one above 2 to the 24th and is rounded to 16777216 as a float.
    for (float value : {0.1f, 6.85f, 1e-7f, 3.4e38f, -0.0f, 100.0f, 16777217.0f, 1.0f / 3.0f}) {
        p.time = value;
        EXPECT_EQ(ToSaveJson(p), engine::ToJsonString(p)) << value;
    }
    p.time = 0;
    p.storedTrucks.push_back(FullTruck("t"));
    // Far beyond the float limit of about 3.4e38, so a writer that narrowed the odometer to float
    // would print something else.
    p.storedTrucks[0]->oCData->totalOdometer = 1e300;
    EXPECT_EQ(ToSaveJson(p), engine::ToJsonString(p));

    // What the engine reports (invalid UTF-8, non-finite numbers) goes through the engine's writer.
    engine::LogCapture log;
    // C3 opens a two-byte UTF-8 sequence, but a space follows it, so the text is invalid.
    p.companyName = "bad \xC3 byte";
    // JSON has no way to write a NaN.
    p.moneyPremium = std::nanf("");
    EXPECT_EQ(ToSaveJson(p), engine::ToJsonString(p));
    // Both writers ran while the capture was open, so the test asks for at least one warning and
    // doesn't fix the number.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
}

TEST(SaveRecords, FieldOrderIsTheStoredKeyOrder) {
    // A default profile is enough, since empty lists and absent records still get their keys.
    // Adding, renaming or moving a field in PlayerProfile means changing the list below with it.
    const engine::Json profile = engine::ToJson(PlayerProfile());
    EXPECT_EQ(KeysOf(profile), (std::vector<std::string>{"displayName",
                                                         "companyName",
                                                         "money",
                                                         "premiumMoney",
                                                         "premiumMoneyFraccion",
                                                         "isPremiumMoneyMigrated",
                                                         "moneyPremium",
                                                         "xp",
                                                         "license",
                                                         "time",
                                                         "isGearboxesMigratedV1",
                                                         "isCorrectedMapNamesMigrated",
                                                         "languageSchemaVersion",
                                                         "storedTrucks",
                                                         "storedTrailers",
                                                         "inventory",
                                                         "currentJob",
                                                         "bonus",
                                                         "lastMapPlayed",
                                                         "lastTruckPlayedUniqueId",
                                                         "lastTrailerPlayedUniqueId",
                                                         "isLesson1OK",
                                                         "isLesson2OK",
                                                         "isLesson3OK",
                                                         "isLesson4OK",
                                                         "isLesson5OK",
                                                         "isLesson6OK",
                                                         "isLesson7OK",
                                                         "openMenuLicense",
                                                         "openLevelTutorial",
                                                         "lessonNumber",
                                                         "redeemedCoupons"}));
    const auto& job = profile["currentJob"];
    EXPECT_EQ(KeysOf(job).front(), "acceptedJob");
    EXPECT_EQ(KeysOf(job).back(), "mapFolderPath");
    // For the larger records only the number of keys is pinned, which catches an added or dropped
    // field but not a renamed one.
    EXPECT_EQ(KeysOf(job).size(), 33u);
    // A new truck has hardly any parts, yet their keys count too, because an absent part is
    // written out as a default record.
    EXPECT_EQ(KeysOf(engine::ToJson(TruckSaveData())).size(), 32u);
    EXPECT_EQ(KeysOf(engine::ToJson(TrailerSaveData())).size(), 20u);
    EXPECT_EQ(KeysOf(engine::ToJson(TruckLightsSaveData())).size(), 51u);
    EXPECT_EQ(KeysOf(profile["inventory"]), (std::vector<std::string>{"engines", "batteries", "gearboxes",
                                                                      "differentials", "tyres", "rims"}));
}

TEST(SaveRecords, AbsentRecordsAreWrittenAsDefaultsAndAlwaysReadBack) {
    CurrentJobSaveData job;
    // A new job doesn't start with a null truck, or this line would change nothing; the test needs
    // the null to see how it is written.
    job.truck = nullptr;
    const engine::Json json = engine::ToJson(job);
    EXPECT_EQ(json["truck"]["truckSpecsId"], "");
    // Two steps deep: the null truck is written as a new truck, and the null engine in that one as
    // a new engine record.
    EXPECT_EQ(json["truck"]["engineData"]["carterHealth"], 100);  // a new engine record's default
    // Stays null, unlike the absent records around it, which are filled with defaults.
    EXPECT_TRUE(json["truck"]["engineData"]["currentSceneObject"].is_null());

    CurrentJobSaveData read;
    ASSERT_TRUE(engine::FromJson(json, read));
    ASSERT_TRUE(read.truck);
    ASSERT_TRUE(read.truck->engineData);
    // After reading, the truck pointer is set although nothing was selected, so a null check can't
    // answer the question. Code that needs to know has to call HasTruckSelected or
    // HasTrailerSelected.
    EXPECT_FALSE(read.HasTruckSelected());
    EXPECT_FALSE(read.HasTrailerSelected());

    CurrentJobSaveData fresh;
    EXPECT_TRUE(fresh.isOfficialMap);
    EXPECT_FALSE(fresh.acceptedJob);
}

TEST(SaveRecords, MapSelectionDependsOnTheKindOfMap) {
    CurrentJobSaveData job;
    job.mapName = "Mine";
    job.isOfficialMap = false;
    EXPECT_FALSE(job.HasMapSelected());  // a custom map needs its folder
    // Only the flag changes from the check above, so for an official map the name alone is enough.
    job.isOfficialMap = true;
    EXPECT_TRUE(job.HasMapSelected());
    job.isOfficialMap = false;
    job.mapFolderPath = "/maps/mine";
    EXPECT_TRUE(job.HasMapSelected());
}

TEST(SaveRecords, ANewTruckHasAPositionAndCameraButNoParts) {
    TruckSaveData truck;
    EXPECT_TRUE(truck.mapPosition);
    ASSERT_TRUE(truck.cameraData);
    EXPECT_FALSE(truck.cameraData->hasSavedData);
    // Fails if even one of the five exists. Code that handles a new truck has to expect null for
    // each of them.
    EXPECT_FALSE(truck.engineData || truck.gearboxData || truck.chasisData || truck.stereoData ||
                 truck.bodyData);
}

// Part moves between vehicles and the live profile's spare parts.
class PartMovesTest : public ProfileTest {
  protected:
    void SetUp() override {
        // Has to come first, because it creates `player`.
        ProfileTest::SetUp();
        // Set by hand because the managers have not been started.
        player->profile = std::make_shared<PlayerProfile>();
        truck = FullTruck("t");
        // A plain pointer into this profile: a test that replaces player->profile must fetch the
        // inventory again.
        inventory = player->profile->inventory.get();
    }
    std::shared_ptr<TruckSaveData> truck;
    Inventory* inventory = nullptr;
};

TEST_F(PartMovesTest, TyresComeOffTheSideTheySitOn) {
    // Copies the list but not the axles, so changes made through the truck are visible here.
    const auto axles = truck->chasisData->axlesData;
    // A reference of its own, so the tyre can still be compared after its slot has been cleared.
    const auto leftOfSecond = axles[1]->tyreL;
    // The result is the axle's index counted from 0, so the second axle gives 1.
    EXPECT_EQ(truck->RemoveTyre(leftOfSecond.get()), 1);
    EXPECT_EQ(axles[1]->tyreL, nullptr);
    EXPECT_TRUE(axles[0]->tyreL && axles[0]->tyreR);
    EXPECT_EQ(inventory->tyres, (std::vector<std::shared_ptr<TyreSaveData>>{leftOfSecond}));

    auto stranger = std::make_shared<TyreSaveData>();
    stranger->specsId = "Other";
    // A tyre that is not fitted gives -1 and must not end up among the spares, which still hold
    // just the one from above.
    EXPECT_EQ(truck->RemoveTyre(stranger.get()), -1);
    EXPECT_EQ(inventory->tyres.size(), 1u);

    const auto at = truck->GetAxleIndexAndAlignment(axles[1]->rimR.get());
    ASSERT_TRUE(at);
    EXPECT_EQ(at->index, 1);
    EXPECT_EQ(at->alignment, Alignment::Right);
}

TEST_F(PartMovesTest, ReplacingARightTyreSwapsItWithTheSpare) {
    // The truck is the one being driven.
    static TruckSaveData* driven = nullptr;
    // Set apart from its declaration because a static is initialised only once. Being static, it
    // can be used in the lambda below without a capture.
    driven = truck.get();
    LiveRecords::SetTruckInPlay([] { return driven; });
    auto spare = inventory->AddTyre(std::make_shared<TyreSaveData>());
    spare->specsId = "New";
    // A copy rather than a reference, because ReplaceTyre puts another tyre into this very slot.
    const auto old = truck->chasisData->axlesData[0]->tyreR;
    truck->ReplaceTyre(old, spare);
    EXPECT_EQ(truck->chasisData->axlesData[0]->tyreR, spare);
    // The number of spares stays at one: the new tyre left the list as the old one entered it.
    EXPECT_EQ(inventory->tyres, (std::vector<std::shared_ptr<TyreSaveData>>{old}));
    // LiveRecords outlives the test but the truck does not, so the hook is removed before `driven`
    // is left pointing at a dead record.
    LiveRecords::SetTruckInPlay(nullptr);
}

TEST_F(PartMovesTest, WholePartsMoveBetweenTheSlotAndTheSpareParts) {
    const auto differential = truck->differentialData;
    // Leaves the gearbox record in place but without an id, which is also how an empty slot looks
    // after being read from a save.
    truck->gearboxData->specsId = "";
    truck->RemoveDifferential();
    EXPECT_EQ(truck->differentialData, nullptr);
    EXPECT_EQ(inventory->differentials, (std::vector<std::shared_ptr<DifferentialSaveData>>{differential}));
    truck->RemoveGearbox();  // no spec id: nothing moves
    EXPECT_TRUE(truck->gearboxData);
    EXPECT_TRUE(inventory->gearboxes.empty());

    // The way back starts from the part: the same record returns to the slot and leaves the
    // spares, so it is never in both.
    differential->AssignToTruck(*truck);
    EXPECT_EQ(truck->differentialData, differential);
    EXPECT_TRUE(inventory->differentials.empty());
}

TEST_F(PartMovesTest, TwoSparesOfOneModelAreTwoRecords) {
    TyreSpecs model;
    model.SetName("Road 315");
    const auto first = inventory->AddTyre(model);
    const auto second = inventory->AddTyre(model);
    // Compares addresses: each call with a model makes a new record, even for the same model.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->specsId, second->specsId);
    // The spare is found by identity. Both share the id "Road 315", so a search by id would have
    // taken the first one.
    inventory->RemoveTyre(second.get());
    EXPECT_EQ(inventory->tyres, (std::vector<std::shared_ptr<TyreSaveData>>{first}));

    EngineSpecs engineModel;
    engineModel.SetName("V8");
    const auto engine = inventory->AddEngine(engineModel);
    // An engine made from a model starts with full health values, the same 100 that stands for an
    // absent engine in a save.
    EXPECT_EQ(engine->carterHealth, 100);
    EXPECT_EQ(engine->engineFanHealth, 100);
}

}  // namespace
}  // namespace game::test
