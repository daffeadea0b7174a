/*
 * Builds a loading or unloading zone entirely in code, as one object with a trigger, painted
 * lines, guide stripes, five lamp posts and an arrow. The visible parts are made first and the
 * zone component near the end, which then receives the guide, the lamps and the arrow that it
 * controls. The arrow comes last because its height depends on limits held by that component.
 * Positions are local to the zone, with the checkpoint at the origin and the bay running back
 * along -z, so the caller only has to place and turn the root.
 */
#include "game/jobs/ParkZoneTemplate.h"

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/jobs/InteractableZoneParkCarga.h"
#include "game/jobs/InteractableZoneParkDescarga.h"
#include "game/jobs/ZoneLooks.h"

namespace game {

using engine::Vector3;

namespace {

// Raised a little so that the paint does not flicker against a surface at the same height.
constexpr float kPaintY = 0.05f;   // m, over the map's own bay lines
constexpr float kLine = 0.15f;     // m, width of a painted line
constexpr float kPostGap = 0.35f;  // m between a side line and its post

// Makes the arrow over the middle of the bay and returns its transform, so that the zone can move
// head and shaft as one.
engine::Transform* Arrow(engine::Transform* parent, float height) {
    engine::GameObject* go = engine::GameObject::Create("Arrow", parent);
    go->transform()->SetLocalPosition(Vector3(0, height, ParkZoneTemplate::kBayCentre));
    // Head and shaft share this one material, so a change of colour shows on both.
    auto material = engine::Material::Create("Lit", "ZoneArrow");
    material->SetColor(ZoneLooks::kArrow);
    material->EnableKeyword("_EMISSION");
    material->SetColor("_EmissionColor", ZoneLooks::kArrow * 0.5f);
    auto piece = [&](const char* name, const std::shared_ptr<engine::Mesh>& mesh, const Vector3& at) {
        engine::GameObject* p = engine::GameObject::Create(name, go->transform());
        p->transform()->SetLocalPosition(at);
        // Half a turn about x puts each piece upside down, which is what points the cone's tip at
        // the ground.
        p->transform()->SetLocalEulerAngles(Vector3(180, 0, 0));
        p->AddComponent<engine::MeshFilter>(mesh);
        p->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    };
    // A cone pointing down on a short shaft.
    piece("Head", engine::MeshBuilder::Cylinder(0.9f, 1.2f, 20, 0.0f, true, "ArrowHead"),
          Vector3(0, 0.6f, 0));
    piece("Shaft", engine::MeshBuilder::Cylinder(0.32f, 1.1f, 16, -1, true, "ArrowShaft"),
          Vector3(0, 1.7f, 0));
    return go->transform();
}

}  // namespace

engine::GameObject* ParkZoneTemplate::Build(bool loading) {
    engine::GameObject* zone = engine::GameObject::Create(loading ? "loadZone" : "unloadZone");
    engine::Transform* root = zone->transform();
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    // A trigger reports what enters it without blocking it, so the rig can drive into the bay.
    trigger->SetIsTrigger(true);
    trigger->SetSize(Vector3(kBayWidth, kTriggerHeight, kBayLength));
    // The centre is lifted by half the height, so the box stands on the zone's ground from 0 to 4
    // m instead of reaching below it.
    trigger->SetCenter(Vector3(0, kTriggerHeight / 2, kBayCentre));

    // The bay: two side lines, the head and tail lines, in the zone's colour.
    const engine::Color paint = loading ? ZoneLooks::kBayPaint : ZoneLooks::kLinePaint;
    // The head line lies at -7.625 + 9.375 = 1.75 m, just past the checkpoint, and the tail line
    // at -7.625 - 9.375 = -17 m.
    const float head = kBayCentre + kBayLength / 2;
    const float tail = kBayCentre - kBayLength / 2;
    engine::GameObject* bay = engine::GameObject::Create("Bay", root);
    for (float side : {-1.0f, 1.0f})
        ZoneLooks::Paint("SideLine", bay->transform(), Vector3(side * kBayWidth / 2, kPaintY, kBayCentre),
                         kLine, kBayLength, paint);
    // Twice as thick as the tail line, 0.3 m against 0.15 m, so the end towards the dock stands
    // out.
    ZoneLooks::Paint("HeadLine", bay->transform(), Vector3(0, kPaintY, head), kBayWidth, kLine * 2, paint);
    ZoneLooks::Paint("TailLine", bay->transform(), Vector3(0, kPaintY, tail), kBayWidth, kLine, paint);

    // The guide: stripes across the tail of the bay, hidden once the rig stands in place.
    engine::GameObject* guide = engine::GameObject::Create("ParkHelper", root);
    // With the tail at -17 m the stripes lie at -15.8, -14.4 and -13 m, each 2.52 m wide, clear of
    // the side lines.
    for (int i = 0; i < 3; ++i)
        ZoneLooks::Paint("Stripe", guide->transform(), Vector3(0, kPaintY, tail + 1.2f + i * 1.4f),
                         kBayWidth * 0.6f, 0.35f, ZoneLooks::kArrow);

    // The posts, in the order of the rig's markers: front left, front right, rear left, rear right,
    // and the middle one on the left.
    const float x = kBayWidth / 2 + kPostGap;
    // x is 2.1 + 0.35 = 2.45 m. The order has to match the numbers from ParkingMarkers::IndexOf,
    // or a lamp would stand for the wrong corner. The list has five places, so kMarkers must stay
    // at five as well.
    const Vector3 posts[] = {{-x, 0, head}, {x, 0, head}, {-x, 0, tail}, {x, 0, tail}, {-x, 0, kBayCentre}};
    std::array<engine::Ref<engine::MeshRenderer>, InteractableZonePark::kMarkers> lamps;
    for (int i = 0; i < InteractableZonePark::kMarkers; ++i) {
        engine::GameObject* post = engine::GameObject::Create("Post_" + std::to_string(i), root);
        post->transform()->SetLocalPosition(posts[i]);
        // The pole is 1.3 m high and centred at 0.65 m, so it stands on the ground; the foot is
        // placed by the same rule.
        ZoneLooks::Block("Pole", post->transform(), Vector3(0, 0.65f, 0), Vector3(0.16f, 1.3f, 0.16f),
                         ZoneLooks::kPostBody);
        ZoneLooks::Block("Foot", post->transform(), Vector3(0, 0.05f, 0), Vector3(0.4f, 0.1f, 0.4f),
                         ZoneLooks::kPostBody);
        // Lamps start unlit and are stored under the number of their post, which is also the
        // number of the marker.
        lamps[static_cast<size_t>(i)] =
            ZoneLooks::Lamp("Lamp", post->transform(), Vector3(0, 1.45f, 0), 0.17f, ZoneLooks::kLampOff);
    }

    InteractableZonePark* park = nullptr;
    if (loading)
        park = zone->AddComponent<InteractableZoneParkCarga>();
    else
        park = zone->AddComponent<InteractableZoneParkDescarga>();
    // The parts are handed over after the component is added, so code that runs while it is being
    // added cannot count on them yet.
    park->parkHelper = guide;
    park->postLamps = lamps;
    park->arrow = Arrow(root, (park->topLimit + park->bottomLimit) / 2);
    return zone;
}

// Asks for the shared base type, so a caller need not know which of the two kinds Build attached.
InteractableZonePark* ParkZoneTemplate::ZoneOf(engine::GameObject& zone) {
    return zone.GetComponent<InteractableZonePark>();
}

}  // namespace game
