// The driving HUD over the cab view: from the driver's seat the cab's own dashboard shows speed,
// revs, fuel and the signal lamps, so the HUD leaves it in sight; from outside the HUD's cluster is
// back. The pictures are written under screenshots/.

#include <algorithm>
#include <string>
#include <vector>

#include "CameraScenarioFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/CuentaKilometros.h"
#include "game/ui/hud/CanvasManager.h"
#include "tests/OffscreenShots.h"

namespace {

// Checks by screen geometry that the driving HUD covers none of the cab's instruments in the
// cockpit view. The fixture turns both sides into rectangles in screen pixels: instruments by
// projecting their mesh bounds through the game camera, HUD pieces by taking the corners of their
// UI rectangles. Both lists describe the scene at the moment of the call, so the test first
// selects the camera, starts the engine and lets frames run, then compares each HUD piece with
// each instrument. It ends by switching to the outside camera and expecting the cluster to be
// active again.
struct ScreenRect {
    // Starts inside out, so the first Add sets both corners: after Add(100, 50) alone, x0 and x1
    // are both 100. A rectangle that never got a point keeps x1 < x0, which is what Empty tests.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool Empty() const { return x1 < x0; }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one ending
    // at x = 200 and one starting at 200 give 200 < 200, which is false.
    bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    std::string Describe() const {
        return "(" + std::to_string(static_cast<int>(x0)) + "," + std::to_string(static_cast<int>(y0)) +
               ")-(" + std::to_string(static_cast<int>(x1)) + "," + std::to_string(static_cast<int>(y1)) +
               ")";
    }
};

class CabHudScreenshot : public OffscreenSuite<CameraScenario> {
  protected:
    // Where each of the dashboard's dials and lamps is on the screen.
    std::vector<ScreenRect> Instruments() const {
        std::vector<ScreenRect> found;
        const auto* cab = vehicle->GetComponent<game::Cockpit>();
        if (!cab) return found;
        engine::Camera* camera = cameras->cameraGame.get();
        auto addBox = [&](ScreenRect& rect, const engine::Bounds& b) {
            // The three low bits of i pick the sign on each axis: i = 5 (binary 101) is +x, -y,
            // +z. All eight corners are needed because, in perspective, any of them can be the
            // outermost on screen.
            for (int i = 0; i < 8; ++i) {
                const engine::Vector3 corner = b.center + engine::Vector3(i & 1 ? b.extents.x : -b.extents.x,
                                                                          i & 2 ? b.extents.y : -b.extents.y,
                                                                          i & 4 ? b.extents.z : -b.extents.z);
                const engine::Vector3 p = camera->WorldToScreenPoint(corner);
                // A corner at or behind the camera plane has no usable screen position. A box
                // wholly behind the camera leaves its rectangle empty, and the instrument is not
                // listed.
                if (p.z > 0) rect.Add(p.x, p.y);
            }
        };
        const game::CabDashboard& d = cab->instruments;
        // A dial is where its needle sweeps: the needle's box.
        for (const game::DashboardNeedle* n : d.Needles()) {
            const engine::Transform* pivot = n->pivot.get();
            if (!pivot) continue;
            ScreenRect rect;
            // A needle may consist of several meshes; their boxes grow one shared rectangle, so
            // each needle adds at most one entry.
            for (const engine::MeshRenderer* mesh : pivot->GetComponentsInChildren<engine::MeshRenderer>())
                addBox(rect, mesh->bounds());
            if (!rect.Empty()) found.push_back(rect);
        }
        // The odometer's window.
        if (const auto* odometer = vehicle->GetComponent<game::CuentaKilometros>())
            for (const auto& drum : odometer->ruedaDeDigito) {
                ScreenRect rect;
                if (drum)
                    for (const engine::MeshRenderer* mesh : drum->GetComponentsInChildren<engine::MeshRenderer>())
                        addBox(rect, mesh->bounds());
                if (!rect.Empty()) found.push_back(rect);
            }
        for (const game::DashboardLamp& lamp : d.lamps) {
            const engine::MeshRenderer* mesh = lamp.mesh.get();
            // Inactive lamps are left out, so the length of the list depends on which lamps are
            // active at the call.
            if (!mesh || !mesh->gameObject()->activeInHierarchy()) continue;
            ScreenRect rect;
            addBox(rect, mesh->bounds());
            if (!rect.Empty()) found.push_back(rect);
        }
        return found;
    }
    // The HUD's drawn pieces of the driving panel set, by name, with their screen rectangles.
    std::vector<std::pair<std::string, ScreenRect>> HudPieces() const {
        std::vector<std::pair<std::string, ScreenRect>> pieces;
        const game::CanvasManager* hud = game::CanvasManager::Existing();
        if (!hud || !hud->truckModeUI) return pieces;
        for (engine::Graphic* g : hud->truckModeUI->GetComponentsInChildren<engine::Graphic>()) {
            // A graphic with alpha under 0.05 hides practically nothing, so it may lie over an
            // instrument without failing the test.
            if (!g->enabled() || !g->gameObject()->activeInHierarchy() || g->color().a < 0.05f) continue;
            ScreenRect r;
            for (const engine::Vector3& c :
                 static_cast<engine::RectTransform*>(g->transform())->GetWorldCorners())
                r.Add(c.x, c.y);
            pieces.emplace_back(g->gameObject()->name(), r);
        }
        return pieces;
    }
};

}  // namespace

TEST_F(CabHudScreenshot, FromTheSeatTheHudLeavesTheDashboardInSight) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    StartLevel();
    game::CanvasManager* hud = game::CanvasManager::Existing();
    ASSERT_NE(hud, nullptr);
    cameras->SetCam(game::CameraManager::kCockpit);
    input->Press(Request::StartEngine);
    Seconds(1.0f);
    Frames(3);
    auto shot = CaptureShot("cab_hud.png");
    ASSERT_TRUE(shot);

    const std::vector<ScreenRect> instruments = Instruments();
    // Guards the loops below, which would pass without comparing anything if the list were empty.
    // The minimum is needles plus odometer drums; lamps are not part of it, since their number
    // varies.
    ASSERT_GE(instruments.size(), std::size_t(game::CabDashboard::kNeedleCount + game::CuentaKilometros::kDrums))
        << "the dials, the odometer and the lamps are in the seat's view";
    EXPECT_TRUE(hud->DashboardInView());
    for (const auto& [name, rect] : HudPieces())
        for (const ScreenRect& instrument : instruments)
            EXPECT_FALSE(rect.Overlaps(instrument))
                << name << " " << rect.Describe() << " covers an instrument at " << instrument.Describe();
    // The driving buttons stay.
    EXPECT_TRUE(hud->truckModeUI->activeInHierarchy());

    // From outside the HUD's own cluster is back.
    cameras->SetCam(game::CameraManager::kOutside);
    // The HUD needs frames to follow the camera change before its state is read.
    Frames(3);
    EXPECT_FALSE(hud->DashboardInView());
    ASSERT_NE(hud->cluster.get(), nullptr);
    EXPECT_TRUE(hud->cluster->activeInHierarchy());
    CaptureShot("cab_hud_outside.png");
}
