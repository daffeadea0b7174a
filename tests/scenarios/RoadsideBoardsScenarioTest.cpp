// The roadside ad boards on the shipped map: placed on free spawn points near the rig while the
// level fades in, each showing the sponsor's picture once the ad service serves; one looked at.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LevelScenarioFixture.h"
#include "engine/core/Log.h"
#include "LevelShots.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/world/AdSP.h"
#include "game/world/AdsModelsManager.h"
#include "game/world/InWorldAdsManager.h"
#include "game/world/LevelManager.h"
#include "game/world/RecenterWorldManager.h"
#include "game/truck/Vehicle.h"
#include "game/world/VelkorObjectGame.h"

namespace {

// The boards' own lines the game wrote while the test ran.
class BoardLines : public engine::LogSink {
  public:
    // Keeps only lines with the manager's tag. The view is copied into a string, because the text
    // it points to need not outlive the call.
    void Write(engine::LogLevel, std::string_view line) override {
        if (line.find("[AdsModelsManager]") != std::string_view::npos) lines.emplace_back(line);
    }
    std::vector<std::string> lines;
};

}  // namespace

using RoadsideBoardsScenario = LevelPictureScenario;

// Checks the boards once after the fade-in, again at the moment the world's origin shifts, and
// last takes a picture if there is a GPU.
TEST_F(RoadsideBoardsScenario, BoardsStandOnFreeSpawnPointsNearTheRigAndShowTheSponsorsPictures) {
    // The terms were accepted on an earlier run: the in-world ads started with the game.
    ASSERT_TRUE(game::InWorldAdsManager::ServesBanners());
    // Hooked in before the level starts, so lines written while it loads are caught too.
    auto log = std::make_shared<BoardLines>();
    engine::Log::AddSink(log);
    // Removes the sink in its destructor, so a failed ASSERT that returns early does not leave it
    // attached for later tests.
    struct Unhook {
        std::shared_ptr<BoardLines> sink;
        ~Unhook() { engine::Log::RemoveSink(sink); }
    } unhook{log};
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    player->profile->time = 12.0f;
    player->SaveProfile();
    ASSERT_TRUE(StartLevelUndrawn() && returnedWith.empty());
    const game::InWorldAdsManager* inWorld = game::InWorldAdsManager::Instance();
    ASSERT_TRUE(inWorld && inWorld->initialized()) << "the local service became ready";
    EXPECT_FALSE(inWorld->isBackFill) << "the game's own line is not a backfill";
    ASSERT_NE(inWorld->mainCamera.get(), nullptr) << "the level's camera is handed over";
    EXPECT_EQ(inWorld->mainCamera->gameObject()->name(), "CameraGame");
    Seconds(4.0f);
    // The level initialises the real manager: no stand-in says it is missing, no model is.
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
    game::AdsModelsManager* boards = game::AdsModelsManager::Existing();
    ASSERT_NE(boards, nullptr);
    EXPECT_TRUE(boards->hasFirstPopulated) << "the fade-in ended the first fill";
    // An ASSERT, because the loop below would pass without checking anything on an empty list.
    ASSERT_FALSE(boards->activeAds.empty()) << "no board near the rig";
    // Points already taken by an earlier board in the loop, compared by address.
    std::vector<const game::AdSP*> used;
    for (game::CartelGame* board : boards->activeAds) {
        SCOPED_TRACE(board->gameObject()->name());
        const game::AdSP* point = board->CurrentSpawnPoint.get();
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(point->isOccupied);
        // Counted before this point is added to the list, or each board would clash with itself.
        EXPECT_EQ(std::count(used.begin(), used.end(), point), 0) << "two boards on one point";
        used.push_back(point);
        EXPECT_LT(engine::Vector3::Distance(board->transform()->position(), point->transform()->position()), 0.01f);
        EXPECT_FALSE(boards->Obstructed(point->transform()->position())) << "it stands clear of walls";
        EXPECT_TRUE(std::find(point->cartelGameTypes.begin(), point->cartelGameTypes.end(), board->type) !=
                    point->cartelGameTypes.end())
            << "a kind the point takes";
        // Exactly one child means the ad took the placeholder's place instead of being added
        // beside it.
        engine::Transform* ads = board->transform()->Find("contenedor/ads");
        ASSERT_TRUE(ads && ads->childCount() == 1);
        EXPECT_NE(ads->GetChild(0)->gameObject()->name().find("ad_cartel"), std::string::npos)
            << ads->GetChild(0)->gameObject()->name() << ": the placeholder was swapped for the ad";
        // Measured from the level's camera, not from the truck, with 20 m of slack on the
        // manager's own range.
        EXPECT_LT(engine::Vector3::Distance(board->transform()->position(), LevelCamera()->transform()->position()),
                  boards->outOfRangeDistance + 20.0f);
    }
    for (game::CartelGame* board : boards->parkedBoards()) EXPECT_FALSE(board->gameObject()->activeSelf());

    // The world's origin moves to the truck: at the shift, the boards move with their points.
    auto* recenter = game::RecenterWorldManager::Existing();
    ASSERT_NE(recenter, nullptr);
    game::Vehicle* truck = game::LevelManager::Existing()->currentVehicle.get();
    // Moves the truck 40 m straight back with its heading kept, so it stands somewhere new when
    // the recentring is forced.
    truck->Teleport(truck->transform()->position() + truck->transform()->forward() * -40.0f,
                    truck->transform()->eulerAngles());
    Seconds(0.2f);
    int onTheirPoints = 0, offTheirPoints = 0;
    // Counts inside the event, because the boards must already be on their points at the shift
    // itself; a look after the wait could miss a board that was late. The handler refers to local
    // variables, so the returned handle is kept to remove it below.
    auto shifted = recenter->onRecenter += [&](const engine::Vector3&) {
        for (game::CartelGame* board : boards->activeAds) {
            const game::AdSP* point = board->CurrentSpawnPoint.get();
            // A board without a point counts as off.
            const bool on = point && engine::Vector3::Distance(board->transform()->position(),
                                                               point->transform()->position()) < 0.01f;
            // Both operands are int variables, so the conditional yields the chosen counter itself
            // and the increment changes it.
            ++(on ? onTheirPoints : offTheirPoints);
        }
    };
    recenter->ForceRecenter("test");
    Seconds(2.5f);
    recenter->onRecenter -= shifted;
    EXPECT_LT(truck->transform()->position().magnitude(), 5.0f) << "the world was recentred on the truck";
    // Without this, a shift with no active boards would leave both counters at 0 and the next
    // check would pass on nothing.
    EXPECT_GT(onTheirPoints, 0) << "boards stood near the rig at the shift";
    EXPECT_EQ(offTheirPoints, 0) << "boards left where the world was";

    // The checks on the boards are done by here; only the picture needs a GPU, so the test ends as
    // passed without one.
    if (!engine::Graphics::hasGpu()) return;
    // Standing on the road in front of the nearest board, as a driver coming up to it sees it.
    game::CartelGame* nearest = *std::min_element(
        boards->activeAds.begin(), boards->activeAds.end(), [](game::CartelGame* a, game::CartelGame* b) {
            // Read after the recentring, so the camera and the boards are compared in the same
            // shifted coordinates.
            const engine::Vector3 at = LevelCamera()->transform()->position();
            return engine::Vector3::Distance(a->transform()->position(), at) <
                   engine::Vector3::Distance(b->transform()->position(), at);
        });
    engine::Transform* board = nearest->transform();
    // A camera of its own leaves the level's camera where it is.
    auto* camera = engine::GameObject::Create("BoardCamera")->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(2000.0f);
    // The spot looked at, 4.5 m above the board's origin.
    const engine::Vector3 face = board->position() + engine::Vector3(0, 4.5f, 0);
    // The eye stands 15 m in front of the board and 5 m to its side, at 4.5 - 2.5 = 2 m above its
    // origin, so it looks slightly up at the face.
    camera->transform()->SetPosition(face + board->forward() * 15.0f + board->right() * 5.0f +
                                     engine::Vector3(0, -2.5f, 0));
    // Comes after SetPosition, since the direction depends on where the camera stands.
    camera->transform()->LookAt(face);
    EXPECT_TRUE(Shoot("roadside_board.png", camera));
}
