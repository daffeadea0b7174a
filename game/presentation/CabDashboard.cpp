/*
 * Builds the cab's instruments from small boxes and discs, then drives them from the vehicle's
 * state. Build comes first: it finds the binnacle, hangs needles on pivots, places the lamps and
 * merges the pieces that never move. Process then runs with the time step: readings are eased into
 * needle values, turned into angles by an offset and a factor, and written when the angle changed.
 * Lamps pass through Drive, which also raises the alarm flags and the request for an onboard
 * computer screen.
 */
#include "game/presentation/CabDashboard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/presentation/VehicleLights.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"
#include "game/world/DayCycle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// One unit cube shared by the box-shaped pieces; their size comes from the scale of each piece, so
// the mesh must stay one unit a side.
std::shared_ptr<engine::Mesh> Box() {
    static std::shared_ptr<engine::Mesh> box = engine::MeshBuilder::Box(Vector3::one(), "DashboardBox");
    return box;
}

// Makes a new material on each call, so a colour changed on one result leaves the others alone.
// The emission is 1.4 times the colour, which keeps the piece readable in a dark cab.
std::shared_ptr<engine::Material> Glow(const std::string& name, const Color& color) {
    auto m = engine::Material::Create("Lit", name);
    m->SetColor(color);
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", color * 1.4f);
    return m;
}

// Adds one separately drawn box. Size goes into the local scale, which works because the mesh is a
// unit cube; pieces that move or switch on their own need this rather than a place in a merged
// mesh.
engine::MeshRenderer* Piece(const char* name, Transform* parent, const std::shared_ptr<engine::Material>& mat,
                            const Vector3& position, const Vector3& size, int layer) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(size);
    go->SetLayer(layer);
    go->AddComponent<engine::MeshFilter>(Box());
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(mat);
    r->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    r->SetReceiveShadows(false);
    return r;
}

// Moves a value at a constant rate and lands exactly on the target, without overshoot. At rate 80
// and dt 0.02 the step is 1.6, so 10 heading for 50 becomes 11.6, and 49 becomes 50.
float MoveToward(float v, float target, float rate, float dt) {
    const float step = rate * dt;
    if (std::fabs(target - v) <= step) return target;
    return v + (target > v ? step : -step);
}

engine::Matrix4x4 PieceMatrix(const Vector3& position, const Vector3& euler, const Vector3& size) {
    return engine::Matrix4x4::TRS(position, engine::Quaternion::Euler(euler), size);
}

// One renderer for pieces of one material that never move on the binnacle.
void MergedPiece(const char* name, Transform* bin, const std::shared_ptr<engine::Material>& mat,
                 const std::vector<engine::MeshBuilder::Placed>& pieces, int layer, bool receiveShadows) {
    // With no pieces no object is made at all.
    if (pieces.empty()) return;
    // DrawDetailOnlyNear recognises the merged pieces by this object name, so the callers must
    // keep passing kMarksName and kFacesName.
    GameObject* go = GameObject::Create(name, bin);
    go->SetLayer(layer);
    go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Merge(pieces, name));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(mat);
    r->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    r->SetReceiveShadows(receiveShadows);
}

// Built on the first call and shared by all dashboards afterwards; the weak grey emission keeps
// the faces legible in the dark.
std::shared_ptr<engine::Material> FaceMaterial() {
    static const auto face = [] {
        auto m = engine::Material::Create("Lit", "Gauge Face");
        m->SetColor(Color(0.9f, 0.92f, 0.95f));
        m->EnableKeyword("_EMISSION");
        m->SetColor("_EmissionColor", Color(0.25f, 0.26f, 0.28f));
        return m;
    }();
    return face;
}

// A disc one unit across and one unit high, so a face's scale is its diameter and thickness
// directly.
std::shared_ptr<engine::Mesh> Disc() {
    static const auto disc = engine::MeshBuilder::Cylinder(0.5f, 1.0f, 24, -1.0f, true, "GaugeFace");
    return disc;
}

}  // namespace

// The scale ticks, the clock's marks and the small gauges' faces: dozens of pieces in two draws.
struct CabDashboard::FixedPieces {
    // Each entry carries a plain mesh pointer, so the mesh has to live until the merge; Box and
    // Disc keep theirs in statics.
    std::vector<engine::MeshBuilder::Placed> marks;  // in the tick material
    std::vector<engine::MeshBuilder::Placed> faces;  // white faces
};

namespace {

// Sets the needle's z angle and keeps its starting x and y angles. A needle that was never built
// has no pivot and is passed over, so Process can run on a dashboard with missing gauges.
void Turn(DashboardNeedle& n, float z) {
    // Most needles stand still for minutes: turned again only when the angle moved.
    if (z == n.shown) return;
    if (Transform* t = n.pivot.get()) {
        t->SetLocalEulerAngles(Vector3(n.initEuler.x, n.initEuler.y, z));
        // Recorded only once the transform has really been turned, so a needle without a pivot is
        // not taken as up to date.
        n.shown = z;
    }
}

}  // namespace

// A cockpit without a Binnacle node gets no instruments; Process still works then, because needles
// and lamps are checked for their objects before use. The truck may be null and serves only to
// scale the brake gauge.
void CabDashboard::Build(Transform& cockpit, const Vehicle* truck) {
    Transform* bin = cockpit.FindDeep("Binnacle");
    if (!bin) return;
    std::vector<Transform*> dials;
    for (int i = 0; i < bin->childCount(); ++i) {
        Transform* c = bin->GetChild(i);
        // Child order matters: the first GaugeDial found becomes the speedometer and the second
        // the rev counter.
        if (c->gameObject()->name() == "GaugeDial") dials.push_back(c);
        // The model's fixed needles give way to the live ones.
        if (c->gameObject()->name() == "GaugeNeedle") c->gameObject()->SetActive(false);
    }
    // New pieces join the layer of the model's dials, or the binnacle's own layer when it has no
    // dials.
    const int layer = dials.empty() ? bin->gameObject()->layer() : dials.front()->gameObject()->layer();
    const auto needleMat = Glow("Dashboard Needle", Color(1.0f, 0.32f, 0.08f));
    const auto tickMat = Glow("Dashboard Tick", Color(0.15f, 0.16f, 0.2f));
    FixedPieces fixed;
    // Speedometer on the left dial, rev counter on the right: 270 degrees from lower left to lower right.
    auto makeNeedle = [&](DashboardNeedle& n, const Vector3& centre, float fullScale) {
        GameObject* pivot = GameObject::Create("NeedlePivot", bin);
        pivot->SetLayer(layer);
        // The local z axis faces away from the driver, so a negative z lifts the needle off the
        // dial; the ticks at -0.007 lie behind it.
        pivot->transform()->SetLocalPosition(centre + Vector3(0, 0, -0.012f));
        // The box is centred at half its length, so its inner end sits on the pivot and it swings
        // about that end.
        Piece("Needle", pivot->transform(), needleMat, Vector3(0.034f, 0, 0), Vector3(0.068f, 0.006f, 0.003f),
              layer);
        Piece("NeedleHub", pivot->transform(), tickMat, Vector3::zero(), Vector3(0.014f, 0.014f, 0.005f),
              layer);
        n.pivot = pivot->transform();
        // NaN equals nothing, not even itself, so the first Turn always writes the angle.
        n.shown = std::numeric_limits<float>::quiet_NaN();
        n.initEuler = Vector3::zero();
        n.off = 225.0f;
        // The angle is value * mult + off, falling as the value rises. With a full scale of 125
        // the factor is -2.16, so 80 reads 225 - 172.8 = 52.2 degrees; on the 3000 scale 1500
        // gives 90, straight up.
        n.mult = -270.0f / fullScale;
        n.min = -45.0f;
        n.max = 225.0f;
        // Scale ticks every tenth of the sweep.
        for (int i = 0; i <= 10; ++i) {
            // Runs from 225 degrees at i = 0 to -45 at i = 10, the same limits as the needle. A
            // tick is therefore 12.5 on the speedometer and 300 on the rev counter.
            const float a = (225.0f - 27.0f * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
            fixed.marks.push_back({Box().get(),
                                   PieceMatrix(centre + Vector3(std::cos(a) * 0.074f, std::sin(a) * 0.074f, -0.007f),
                                         Vector3(0, 0, a * engine::Mathf::Rad2Deg),
                                         Vector3(0.016f, 0.004f, 0.002f))});
        }
    };
    // With fewer than two dials neither large needle is made; the small gauges, the clock and the
    // lamps do not depend on them.
    if (dials.size() >= 2) {
        makeNeedle(speed, dials[0]->localPosition(), 125.0f);
        makeNeedle(rpm, dials[1]->localPosition(), 3000.0f);
    }
    // Both calls add to the fixed pieces, so they must run before the merges below; anything added
    // afterwards would not be drawn.
    BuildSmallGauges(bin, layer, truck, needleMat, tickMat, fixed);
    BuildClock(bin, layer, Vector3(-0.4425f, kSmallGaugeHead, 0.046f), needleMat, tickMat, fixed);
    MergedPiece(kMarksName, bin, tickMat, fixed.marks, layer, false);
    MergedPiece(kFacesName, bin, FaceMaterial(), fixed.faces, layer, true);

    // The warning lamps in a row under the dials, the indicator arrows between them.
    struct LampPlace {
        // Index into lamps. A number without a place here gets no mesh and is never shown on the
        // binnacle.
        int number;
        Color color;
        Vector3 at;
    };
    const Color red(1.0f, 0.1f, 0.05f), green(0.1f, 1.0f, 0.2f), blue(0.15f, 0.35f, 1.0f),
        amber(1.0f, 0.6f, 0.05f);
    // Two columns each side of the dials, clear of the wheel's rim from the driver's seat.
    auto slot = [](float side, int column, int row) {
        // Side is -1 for left and 1 for right, and columns count outwards. Slot (-1, 1, 3) lies at
        // x = -0.33 and y = 0.095 - 0.108 = -0.013.
        return Vector3(side * (0.29f + 0.04f * static_cast<float>(column)),
                       0.095f - 0.036f * static_cast<float>(row), 0.0f);
    };
    const LampPlace places[] = {
        {kTurnLeft, green, slot(-1, 0, 0)},   {kHazard, red, slot(-1, 1, 0)},
        {kOilPressure, red, slot(-1, 0, 1)},  {kCoolantHot, red, slot(-1, 1, 1)},
        {kBattery, red, slot(-1, 0, 2)},      {kAirLow, red, slot(-1, 1, 2)},
        {kParkBrake, red, slot(-1, 0, 3)},    {kFuelLow, amber, slot(-1, 1, 3)},
        {kTurnRight, green, slot(1, 0, 0)},   {kHighBeam, blue, slot(1, 1, 0)},
        {kPosition, green, slot(1, 0, 1)},    {kLowBeam, green, slot(1, 1, 1)},
        {kFog, green, slot(1, 0, 2)},         {kCruise, green, slot(1, 1, 2)},
        {kEngineBrake, amber, slot(1, 0, 3)},
    };
    for (const LampPlace& p : places) {
        // A material for each lamp, since the colours differ.
        const auto mat = Glow("Dashboard Lamp " + std::to_string(p.number), p.color);
        const Vector3 size(0.03f, 0.026f, 0.003f);
        lamps[p.number].mesh = Piece("Testigo", bin, mat, p.at + Vector3(0, 0, 0.046f), size, layer);
        // Lamps start dark; ShowLamp switches the renderer and leaves the object active.
        lamps[p.number].mesh->SetEnabled(false);
    }
    // Indicator repeaters and position lamps work without the key.
    for (int n : {kPosition, kLowBeam, kHighBeam, kFog, kTurnLeft, kTurnRight, kHazard})
        lamps[n].requieresContact = false;
    // These three light as a bulb check while the key is on and the engine is not running, even
    // with nothing wrong.
    for (int n : {kOilPressure, kBattery, kAirLow}) lamps[n].onContactTurnOn = true;
    // Blinking affects only what is shown: the lamp counts as lit through the dark half of the
    // blink as well.
    lamps[kAirLow].isBlinker = true;
    lamps[kFuelLow].isBlinker = true;
}

// Puts the fine pieces in a detail group that is drawn only while the binnacle fills enough of the
// view. It collects renderers that already exist, so it has to run after Build to cover the
// needles and lamps.
void CabDashboard::DrawDetailOnlyNear(Transform& bin) {
    constexpr float kDetail = 0.12f;      // m: the largest side of a detail piece
    constexpr float kNearHeight = 0.15f;  // of the view's height: the binnacle within about 4 m
    std::vector<engine::Renderer*> details;
    for (engine::Renderer* r : bin.gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        const Vector3 size = r->bounds().size();
        // The gauges' marks and faces, merged, span the binnacle but are as fine as the needles: a
        // third of the truck's triangles, where from the chase view they are a few pixels.
        const std::string& name = r->gameObject()->name();
        // A lamp of 0.03 m or a needle of 0.068 m falls under the limit, while the small gauges'
        // plate, 0.34 m wide, stays drawn at a distance.
        if (std::max({size.x, size.y, size.z}) < kDetail || name == kMarksName || name == kFacesName)
            details.push_back(r);
    }
    if (details.empty()) return;
    auto* group = bin.gameObject()->GetComponent<engine::LODGroup>();
    // An existing group is reused, and SetLODs hands it the new list.
    if (!group) group = bin.gameObject()->AddComponent<engine::LODGroup>();
    group->SetLODs({engine::LOD(kNearHeight, details)});
    group->RecalculateBounds();
}

// One address for each needle member, for code that treats them alike. The pointers aim into this
// object and are good only as long as it stays in place.
std::array<DashboardNeedle*, CabDashboard::kNeedleCount> CabDashboard::Needles() {
    return {&rpm,      &speed,    &fuel,      &waterTemp, &oilPress, &oilTemp,  &transmTemp, &battVolts,
            &battAmps, &brakeAir, &brakeAir1, &brakeAir2, &brakeApp, &suspLoad, &hours,      &minutes};
}

std::array<const DashboardNeedle*, CabDashboard::kNeedleCount> CabDashboard::Needles() const {
    // The cast only lets the list above be reused: that overload takes addresses and writes
    // nothing, and the result is handed out as pointers to const.
    const auto all = const_cast<CabDashboard*>(this)->Needles();
    std::array<const DashboardNeedle*, kNeedleCount> out{};
    std::copy(all.begin(), all.end(), out.begin());
    return out;
}

// The twelve small gauges in two rows on their own plate left of the binnacle, clear of the wheel's
// rim and of the navigator on the right; the clock and the odometer sit in a row above them. Each needle sweeps half a turn from left to right; the
// ammeter rests upright at zero.
void CabDashboard::BuildSmallGauges(Transform* bin, int layer, const Vehicle* truck,
                                    const std::shared_ptr<engine::Material>& needleMat,
                                    const std::shared_ptr<engine::Material>& tickMat, FixedPieces& fixed) {
    static const auto plate = [] {
        auto m = engine::Material::Create("Lit", "Small Gauge Plate");
        m->SetColor(Color(0.08f, 0.085f, 0.095f));
        return m;
    }();
    // Full scales from the truck where it has them: its brake's application (in the air figures'
    // scale, so a big brake reads as a small one does at the same pedal), its rear axles' load.
    const float brakeScale = truck && truck->brake.initPower > 0
                                 ? static_cast<float>(truck->brake.initPower) * truck->brake.airScale
                                 : 20000.0f;
    const float loadScale = 26000.0f;
    struct Place {
        // Points at the member that Process drives, so the loop below sets up the real needle and
        // not a copy.
        DashboardNeedle* needle;
        float x, y;
        float fullScale;
        bool centred;  // zero upright, the scale either way
    };
    const float top = kSmallGaugeTop, low = kSmallGaugeTop - kSmallGaugePitch;
    // Outwards from the binnacle: the engine's row on top, the battery, brake and load row under it.
    auto x = [](int column) { return -0.415f - 0.055f * static_cast<float>(column); };
    // The full scale is the value at the right end of the sweep: fuel in percent reads 50 at 180 -
    // 1.8 * 50 = 90 degrees, upright.
    const Place places[] = {
        {&fuel, x(0), top, 100.0f, false},         {&waterTemp, x(1), top, 130.0f, false},
        {&oilPress, x(2), top, 6.0f, false},       {&oilTemp, x(3), top, 150.0f, false},
        {&transmTemp, x(4), top, 150.0f, false},   {&brakeAir, x(5), top, 12.0f, false},
        {&battVolts, x(0), low, 32.0f, false},     {&battAmps, x(1), low, 60.0f, true},
        {&brakeAir1, x(2), low, 12.0f, false},     {&brakeAir2, x(3), low, 12.0f, false},
        {&brakeApp, x(4), low, brakeScale, false}, {&suspLoad, x(5), low, loadScale, false},
    };
    const float radius = 0.023f;
    // A third row above for the clock and the odometer's window.
    const float head = kSmallGaugeHead;
    // The plate is centred between the outer columns and rows, with a 0.065 m allowance in all:
    // from x = -0.415 to -0.69 it is 0.275 + 0.065 = 0.34 m wide. Its greater z puts it behind the
    // faces.
    Piece("SmallGaugePlate", bin, plate, Vector3((x(0) + x(5)) * 0.5f, (head + low) * 0.5f, 0.06f),
          Vector3(x(0) - x(5) + 0.065f, head - low + 0.065f, 0.02f), layer);
    for (const Place& p : places) {
        // The cylinder stands along y, so it is turned a quarter about x to face the driver; its y
        // scale is then the face's thickness.
        fixed.faces.push_back({Disc().get(), PieceMatrix(Vector3(p.x, p.y, 0.046f), Vector3(-90.0f, 0, 0),
                                                   Vector3(radius * 2.0f, 0.004f, radius * 2.0f))});
        GameObject* pivot = GameObject::Create("NeedlePivot", bin);
        pivot->SetLayer(layer);
        // The pivot sits 6 mm under the face's centre because the needle sweeps only the upper
        // half.
        pivot->transform()->SetLocalPosition(Vector3(p.x, p.y - 0.006f, 0.04f));
        Piece("Needle", pivot->transform(), needleMat, Vector3(0.009f, 0, 0), Vector3(0.018f, 0.003f, 0.002f),
              layer);
        Piece("NeedleHub", pivot->transform(), tickMat, Vector3::zero(), Vector3(0.006f, 0.006f, 0.003f),
              layer);
        DashboardNeedle& n = *p.needle;
        n.pivot = pivot->transform();
        n.shown = std::numeric_limits<float>::quiet_NaN();
        n.off = p.centred ? 90.0f : 180.0f;
        // A centred gauge has a quarter turn either way. The ammeter's factor is -90 / 60 = -1.5,
        // so 30 reads 45 degrees and -30 reads 135.
        n.mult = (p.centred ? -90.0f : -180.0f) / p.fullScale;
        n.min = 0.0f;
        n.max = 180.0f;
        // Lays the needle on its zero mark, so it is right before the first Process.
        Turn(n, n.off);
    }
}

// The clock: hour and minute hands over a small face, turning clockwise from twelve. The wheel's rim
// hides the binnacle's middle from the seat, so it sits on the gauges' plate.
void CabDashboard::BuildClock(Transform* bin, int layer, const Vector3& centre,
                              const std::shared_ptr<engine::Material>& needleMat,
                              const std::shared_ptr<engine::Material>& tickMat, FixedPieces& fixed) {
    const float radius = 0.027f;
    fixed.faces.push_back(
        {Disc().get(), PieceMatrix(centre, Vector3(-90.0f, 0, 0), Vector3(radius * 2.0f, 0.004f, radius * 2.0f))});
    for (int i = 0; i < 12; ++i) {
        // Sine for x and cosine for y start the marks at the top and run clockwise: i = 0 is
        // twelve, i = 3 lies to the right.
        const float a = static_cast<float>(i) * 30.0f * engine::Mathf::Deg2Rad;
        fixed.marks.push_back(
            {Box().get(), PieceMatrix(centre + Vector3(std::sin(a) * radius * 0.82f, std::cos(a) * radius * 0.82f, -0.004f),
                                Vector3::zero(), Vector3(0.003f, 0.003f, 0.002f))});
    }
    struct Hand {
        DashboardNeedle* needle;
        float length, width, turn;  // m, m, degrees a unit
    };
    // Twelve at the top; the local z axis faces away from the driver, so a clockwise turn is negative.
    const Hand hands[] = {{&hours, 0.017f, 0.004f, -30.0f}, {&minutes, 0.025f, 0.0025f, -6.0f}};
    // Each hand is set 2 mm nearer the driver than the one before, at -0.008 and -0.010, and the
    // cap over both at -0.012, so they never cut through each other.
    float z = -0.008f;
    for (const Hand& h : hands) {
        GameObject* pivot = GameObject::Create("NeedlePivot", bin);
        pivot->SetLayer(layer);
        pivot->transform()->SetLocalPosition(centre + Vector3(0, 0, z));
        Piece("Needle", pivot->transform(), needleMat, Vector3(h.length * 0.5f, 0, 0),
              Vector3(h.length, h.width, 0.002f), layer);
        DashboardNeedle& n = *h.needle;
        n.pivot = pivot->transform();
        n.shown = std::numeric_limits<float>::quiet_NaN();
        n.off = 90.0f;
        // No end stops are set here, as the hands go all the way round and Process turns them
        // without clamping.
        n.mult = h.turn;
        Turn(n, n.off);
        z -= 0.002f;
    }
    fixed.marks.push_back(
        {Box().get(), PieceMatrix(centre + Vector3(0, 0, z), Vector3::zero(), Vector3(0.005f, 0.005f, 0.003f))});
}

// Touches the renderer only when its state changes. A lamp without a mesh is accepted, since some
// lamps exist only for their onboard computer screen or alarm.
void CabDashboard::ShowLamp(DashboardLamp& lamp, bool visible) {
    if (engine::MeshRenderer* mesh = lamp.mesh.get())
        if (mesh->enabled() != visible) mesh->SetEnabled(visible);
}

// Works out one lamp from its condition v. Lit also covers the bulb check, while the alarms below
// follow v alone; blinkOn is the shared blink phase.
void CabDashboard::Drive(int index, bool v, bool engineOn, bool blinkOn) {
    DashboardLamp& lamp = lamps[index];
    lamp.lit = v || (lamp.onContactTurnOn && !engineOn);
    ShowLamp(lamp, lamp.lit && (!lamp.isBlinker || blinkOn));
    if (lamp.hasRelatedOCScreen) {
        // A lit lamp asks for its screen once: the pending mark blocks repeats until the lamp goes
        // out. Before the computer has booted no mark is set, so a lamp still lit when the boot
        // ends asks then.
        if (lamp.lit && isBootFinish && !lamp.isOCScreenPendent) {
            lamp.isOCScreenPendent = true;
            requestedOCScreen = lamp.relatedOCScreen;
        } else if (!lamp.lit) {
            lamp.isOCScreenPendent = false;
        }
    }
    // Only a real warning sounds, never the bulb check.
    if (v && lamp.alarmType == AlarmType::Continuous) isContinuousAlarmOn = true;
    if (v && lamp.alarmType == AlarmType::Intermittent) isIntermittentAlarmOn = true;
}

// Advances the instruments by dt. The factor c is 1 with the key on and 0 with it off; multiplied
// into a reading, it sends that needle back to zero at its usual rate instead of making it jump.
void CabDashboard::Process(Vehicle& v, const VehicleLights* lights, bool blinkOn, float dt) {
    const Engine& engine = v.engine;
    const float c = engine.isContactOn ? 1.0f : 0.0f;
    const bool starting = engine.isStarting;

    // Needles.
    const float idle = engine.specs ? static_cast<float>(engine.specs->RPMRalenti) : 0.0f;
    // The rev needle trembles only near idle. Without engine specs idle counts as 0, the range
    // from 250 to 80 is empty and the needle stays still.
    const float shake = engine.RPM() > 250.0f && engine.RPM() < idle + 80.0f
                            ? engine::Random::Range(-arrowRPMRalentiVibration, arrowRPMRalentiVibration)
                            : 0.0f;
    rpm.value = MoveToward(rpm.value, c * (engine.RPM() + shake), kRpmNeedleRate, dt);
    Turn(rpm, std::clamp(rpm.value * rpm.mult + rpm.off, rpm.min, rpm.max));
    speed.value = MoveToward(speed.value, c * v.kmhRigidbody, kSpeedNeedleRate, dt);
    Turn(speed, std::clamp(speed.value * speed.mult + speed.off, speed.min, speed.max));
    // At least 1, so a tank without capacity cannot divide by zero.
    const float capacity = static_cast<float>(std::max(v.chasis.fuelCapacity, 1));
    // Percent of the tank with the key on, a fixed rest value with it off. 100 left of 400 gives
    // 25, and about 20.8 while the starter turns.
    const float fuelTarget =
        ((1.0f - c) * arrowFuelNoContactRot + c * v.chasis.fuelLeft * 100.0f / capacity) /
        (starting ? 1.2f : 1.0f);
    // The faster rate lets the dip show within a short start; the normal one hides sudden changes
    // in the level.
    fuel.value = MoveToward(fuel.value, fuelTarget, starting ? 200.0f : kFuelNeedleRate, dt);
    Turn(fuel, fuel.value * fuel.mult + fuel.off);
    // The small gauges dip while the starter turns (the air ones deeper) and rest with the key off.
    const float dip = starting ? 1.2f : 1.0f, airDip = starting ? 1.8f : 1.0f;
    waterTemp.value =
        MoveToward(waterTemp.value, c * engine.refrigerantTemp / dip, starting ? 200.0f : 80.0f, dt);
    // Only the hot end is stopped: the angle falls as the temperature rises, so min is the
    // full-scale side.
    Turn(waterTemp, std::max(waterTemp.value * waterTemp.mult + waterTemp.off, waterTemp.min));
    // Closes a share of the gap on each call, quick at first and then slower. At dt 0.02 that is a
    // tenth; from dt 0.2 up the clamp lands it on the target without overshoot.
    oilPress.value += (c * engine.lubricantPress - oilPress.value) * engine::Mathf::Clamp01(5.0f * dt);
    Turn(oilPress, std::clamp(oilPress.value * oilPress.mult + oilPress.off, oilPress.min, oilPress.max));
    const float airMean = (v.brake.airPressTank1 + v.brake.airPressTank2) * 0.5f;
    // Shows the mean of both tanks. While starting it is divided by 1.8, so 9 drops towards 5.
    brakeAir.value = MoveToward(brakeAir.value, c * airMean / airDip, starting ? 200.0f : 10.0f, dt);
    Turn(brakeAir, std::clamp(brakeAir.value * brakeAir.mult + brakeAir.off, brakeAir.min, brakeAir.max));
    battVolts.value = MoveToward(battVolts.value, c * v.battery.tension / dip, starting ? 20.0f : 8.0f, dt);
    Turn(battVolts,
         std::clamp(battVolts.value * battVolts.mult + battVolts.off, battVolts.min, battVolts.max));
    oilTemp.value = MoveToward(oilTemp.value, c * engine.lubricantTemp / dip, starting ? 200.0f : 80.0f, dt);
    Turn(oilTemp, std::max(oilTemp.value * oilTemp.mult + oilTemp.off, oilTemp.min));
    transmTemp.value =
        MoveToward(transmTemp.value, c * v.gearBox.oilTemp / dip, starting ? 200.0f : 80.0f, dt);
    Turn(transmTemp, std::max(transmTemp.value * transmTemp.mult + transmTemp.off, transmTemp.min));
    // The ammeter reads with or without the key.
    battAmps.value += (v.battery.chargeVsConsumeCurrent - battAmps.value) * engine::Mathf::Clamp01(2.0f * dt);
    // The clamp pins the needle at the scale's ends, so currents beyond 60 either way read as 60.
    Turn(battAmps, std::clamp(battAmps.value * battAmps.mult + battAmps.off, battAmps.min, battAmps.max));
    // At one unit a second a tank's needle trails a quick loss: from 9 to 0 takes nine seconds,
    // unless the starter is turning.
    brakeAir1.value =
        MoveToward(brakeAir1.value, c * v.brake.airPressTank1 / airDip, starting ? 200.0f : 1.0f, dt);
    Turn(brakeAir1, std::clamp(brakeAir1.value * brakeAir1.mult + brakeAir1.off, brakeAir1.min, brakeAir1.max));
    brakeAir2.value =
        MoveToward(brakeAir2.value, c * v.brake.airPressTank2 / airDip, starting ? 200.0f : 1.0f, dt);
    Turn(brakeAir2, std::clamp(brakeAir2.value * brakeAir2.mult + brakeAir2.off, brakeAir2.min, brakeAir2.max));
    // Uses the same scale that BuildSmallGauges took from the truck's brake, so the needle's
    // travel follows the share of full braking.
    brakeApp.value =
        MoveToward(brakeApp.value, c * v.brake.AirDemand() / dip, starting ? 8000.0f : 6000.0f, dt);
    Turn(brakeApp, std::clamp(brakeApp.value * brakeApp.mult + brakeApp.off, brakeApp.min, brakeApp.max));
    // At 1600 a second the needle takes about 16 seconds over the whole 26000 scale, which smooths
    // out the bouncing of the axles.
    suspLoad.value =
        MoveToward(suspLoad.value, c * v.chasis.rearAxleSupportedWeight / dip, starting ? 2000.0f : 1600.0f, dt);
    Turn(suspLoad, std::clamp(suspLoad.value * suspLoad.mult + suspLoad.off, suspLoad.min, suspLoad.max));
    // The clock keeps the day's time, key or not.
    if (const DayCycle* day = DayCycle::Existing()) {
        const engine::Vector3 hora = day->GetCurrentHourMinuteSecond();
        // The hour hand creeps with the minutes on a twelve-hour face: 17:30 gives 5.5, so 90 -
        // 165 = -75 degrees, halfway between five and six. Without a day cycle the hands keep
        // their last values.
        hours.value = hora.y / 60.0f + std::fmod(hora.x, 12.0f);
        minutes.value = hora.y;
    }
    Turn(hours, hours.off + hours.value * hours.mult);
    Turn(minutes, minutes.off + minutes.value * minutes.mult);

    // Backlight with the system voltage.
    backlight = engine::Mathf::Clamp01((engine.systemTension - 2.0f) / 23.5f);

    // Lamps that repeat the truck's lamp channels, with or without the key.
    auto channel = [&](int id) { return lights && lights->IsOn(id); };
    Drive(kPosition, channel(VehicleLights::kPosition), engine.isOn, blinkOn);
    Drive(kLowBeam, channel(VehicleLights::kLowBeam), engine.isOn, blinkOn);
    Drive(kHighBeam, channel(VehicleLights::kHighBeam), engine.isOn, blinkOn);
    Drive(kFog, channel(VehicleLights::kFrontFog), engine.isOn, blinkOn);
    const bool left = channel(VehicleLights::kTurnLeft), right = channel(VehicleLights::kTurnRight);
    Drive(kTurnLeft, left, engine.isOn, blinkOn);
    Drive(kTurnRight, right, engine.isOn, blinkOn);
    // There is no hazard channel of its own here: both indicators on at the same moment count as
    // hazard.
    Drive(kHazard, left && right, engine.isOn, blinkOn);

    // Rebuilt on every call from the rules below. Clearing them outside the key test also silences
    // alarms once the key is off.
    isContinuousAlarmOn = isIntermittentAlarmOn = false;
    requestedOCScreen = -1;
    if (engine.isContactOn) {
        const PlayerDriveAssist* assist = v.playerDriveAssist.get();
        // The size is tested first, so a parts list that is empty or short reads as no failure
        // instead of running past its end.
        const bool alternatorFailed = engine.wearingPart.size() > 5 &&
                                      engine.wearingPart[5].health < engine.wearingPart[5].minHealthToWork;
        const float air1 = v.brake.airPressTank1, air2 = v.brake.airPressTank2;
        const bool automatic = v.gearBox.mode == GearboxMode::Auto;
        // Without a drive assist the mode counts as 0, so an automatic gearbox then reports the
        // eco mode.
        const int drivingMode = assist ? assist->selectedDrivingMode : 0;
        // Pairs of lamp number and condition, worked out afresh on each call. The coolant bands
        // share their limits so that exactly one holds: 79.9 is cold, 80 is warm, 95 is high.
        const std::pair<int, bool> rules[] = {
            {kOilPressure, engine.lubricantPress < 1.0f},
            {kCoolantHot, engine.refrigerantTemp > 100.0f},
            {kCoolantLow, engine.refrigerantLevel < 60.0f},
            {kFuelLow, v.chasis.fuelLeft < 40.0f},
            {kBattery, alternatorFailed || v.battery.tension < 22.5f},
            {kAirLow, air1 + air2 < 5.5f},
            {kParkBrake, v.brake.isParkBrakeActive || v.brake.isLowPressAutoBrakeActive},
            {kDiffLock, v.differential.isAutolockOn},
            {kCruise, assist && assist->isCruiseControlOn},
            {kEcu, engine.ecuFail},
            {kEngineBrake, engine.isEngineBrakeOn},
            {kAbs, v.brake.absActing},
            {kLoRange, v.gearBox.relation == GearBoxRelation::Lo},
            {kSparkHeater, engine.isSparkHeaterOn},
            {kAlternator, alternatorFailed},
            {kAirCircuit1, air1 < 2.5f},
            {kAirCircuit1Twin, air1 < 2.5f},
            {kOilHot, engine.lubricantTemp > 120.0f},
            {26, false},
            {27, false},
            {kManualGearbox, !automatic},
            {kEcoMode, automatic && drivingMode == 0},
            {kSportMode, automatic && drivingMode == 1},
            {kOilLevelLow, engine.lubricantLevel < 30.0f},
            {kOilPressLow, engine.lubricantPress < 1.0f},
            {kOilPressOk, engine.lubricantPress > 1.0f},
            {kCoolantCold, engine.refrigerantTemp < 80.0f},
            {kCoolantWarm, engine.refrigerantTemp >= 80.0f && engine.refrigerantTemp < 95.0f},
            {kCoolantHigh, engine.refrigerantTemp >= 95.0f},
        };
        for (const auto& [number, on] : rules) {
            const DashboardLamp& lamp = lamps[number];
            // A lamp with neither a mesh nor a screen is skipped entirely, so it is not marked lit
            // and raises no alarm.
            if (lamp.mesh || lamp.hasRelatedOCScreen) Drive(number, on, engine.isOn, blinkOn);
        }
    } else {
        // Key off: the lamps that need the key go dark whatever their condition. The others were
        // already driven from the light channels above and keep that state.
        for (DashboardLamp& lamp : lamps)
            if (lamp.requieresContact) {
                lamp.lit = false;
                ShowLamp(lamp, false);
            }
    }
}

}  // namespace game
