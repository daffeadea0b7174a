/*
 * Finds a model's lamp housings by object name and builds switchable lamps on them: glass pieces
 * and lights that start inactive and are collected into channels. BuildTruck and BuildTrailer are
 * the entry points; both gather renderers with Named, fill a local channel list through AddGlass,
 * AddSpot and AddTailLamp, and move that list into the lights object as their last step. Channels
 * are picked by the constants of VehicleLights and TrailerLights, so the list order matters.
 * BuildTruck also registers glass and housings with the Vehicle before the move.
 */
#include "game/presentation/LampRigBuilder.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/TrailerLights.h"
#include "game/presentation/VehicleLights.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::LightType;
using engine::MeshRenderer;
using engine::Transform;
using engine::Vector3;

// The lamp colours a model carries as stock, RGBA 0..1.
const Color kWhite(1.0f, 0.96f, 0.86f, 1.0f);
const Color kBeam(1.0f, 0.98f, 0.92f, 1.0f);
const Color kAmber(1.0f, 0.5f, 0.05f, 1.0f);
const Color kRed(1.0f, 0.06f, 0.03f, 1.0f);
// Darker than kRed so that the rear position lamp and the brake lamp, which share a housing, can
// be told apart.
const Color kDimRed(0.75f, 0.04f, 0.02f, 1.0f);

// Every renderer under `root` named `name`, in tree order.
std::vector<MeshRenderer*> Named(Transform* root, const std::string& name) {
    std::vector<MeshRenderer*> found;
    std::function<void(Transform*)> walk = [&](Transform* t) {
        for (int i = 0; i < t->childCount(); ++i) {
            Transform* c = t->GetChild(i);
            // A match without a MeshRenderer is skipped, but its children are still searched.
            if (c->gameObject()->name() == name)
                if (auto* r = c->gameObject()->GetComponent<MeshRenderer>()) found.push_back(r);
            walk(c);
        }
    };
    // The walk looks at children, so the root's own name is never tested.
    walk(root);
    return found;
}

// A plain housing for a lamp the model lacks, beside `next` (offset in the model's units).
MeshRenderer* Housing(const char* name, MeshRenderer& next, const Vector3& offset, const Vector3& size) {
    // The new housing becomes a sibling of `next`, so offset and size are in the parent's units
    // and the scale of `next` does not affect them.
    Transform* parent = next.transform()->parent();
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(next.transform()->localPosition() + offset);
    go->transform()->SetLocalScale(size);
    go->SetLayer(next.gameObject()->layer());
    auto* filter = next.gameObject()->GetComponent<engine::MeshFilter>();
    // Without a filter on `next` the housing still gets its components, with a null mesh.
    go->AddComponent<engine::MeshFilter>(filter ? filter->sharedMesh() : nullptr);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(next.sharedMaterial());
    return r;
}

// Fills in the identity and stock colour; `mat` stays null and no colour mod is set at this stage.
LightMaterials Material(const char* name, LinkedMaterial kind, const Color& color, bool moddable = true) {
    LightMaterials m;
    m.name = name;
    m.lightType = kind;
    m.enableMod = moddable;
    m.initColor = color;
    return m;
}

// The lamp starts with no meshes or spots; AddGlass and AddSpot append them, and a lamp may have
// just one of the two.
LightItems Item(const std::string& name, LinkedMaterial kind, RealTimeLightType type,
                LightLayerPreset preset = LightLayerPreset::Spots) {
    LightItems item;
    item.name = name;
    item.linkedMaterial = kind;
    item.realTimeLightType = type;
    item.layerPreset = preset;
    return item;
}

ChannelsLights Channel(const char* name) {
    ChannelsLights c;
    c.name = name;
    return c;
}

// Judges by the local x position, so it depends on the parent being centred on the model. An x of
// -0.9 gives -1, while exactly 0 counts as the positive side.
float SideOf(const MeshRenderer& r) {
    return r.transform()->localPosition().x < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

std::shared_ptr<engine::Material> LampRigBuilder::BaseMaterial() {
    // Created on the first call and shared from then on, so a change to this instance shows on
    // every piece that still wears it.
    static std::shared_ptr<engine::Material> base = [] {
        auto m = engine::Material::Create("Lit", "Lamp Glass");
        m->SetFloat("_Glossiness", 0.9f);
        m->EnableKeyword("_EMISSION");
        return m;
    }();
    return base;
}

void LampRigBuilder::AddTailLamp(MeshRenderer& housing, ChannelsLights& position, ChannelsLights& brake) {
    // A dim tail lamp and a bright brake lamp share one housing.
    LightItems tail = Item("PositionRear", LinkedMaterial::ReglamentaryRear, RealTimeLightType::Reglamentary);
    // The tail glass grows by 1.02 and the brake glass by 1.06, so the brake piece encloses the
    // tail piece and covers it when both are lit. Equal sizes would put two surfaces in the same
    // place.
    AddGlass(tail, housing, 1.02f);
    // The intensity is 1.2 * 0.6 = 0.72 here against 1.2 * 1.5 = 1.8 for the brake lamp, which
    // also reaches further.
    AddSpot(tail, *housing.transform(), LightType::Point, 2.5f, 90.0f, kSmallLampIntensity * 0.6f, -1.0f);
    position.items.push_back(std::move(tail));
    LightItems stop = Item("Brake", LinkedMaterial::Stop, RealTimeLightType::Brake);
    AddGlass(stop, housing, 1.06f);
    AddSpot(stop, *housing.transform(), LightType::Point, 4.0f, 90.0f, kSmallLampIntensity * 1.5f, -1.0f);
    brake.items.push_back(std::move(stop));
}

void LampRigBuilder::AddGlass(LightItems& item, MeshRenderer& housing, float grow) {
    // As a child of the housing the glass follows its movement, and `grow` multiplies the
    // housing's own scale: 1.06 makes it six percent larger, just outside the housing's surface.
    GameObject* go = GameObject::Create(item.name + "Glass", housing.transform());
    go->transform()->SetLocalScale(Vector3(grow, grow, grow));
    go->SetLayer(housing.gameObject()->layer());
    auto* filter = housing.gameObject()->GetComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshFilter>(filter ? filter->sharedMesh() : nullptr);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(BaseMaterial());
    // Inactive to match a new channel, whose isOn is false.
    go->SetActive(false);
    // BuildTruck reads this link back to find the housing's renderer; a lamp that never gets glass
    // keeps it null.
    item.parentGOToCheck = housing.gameObject();
    item.meshes.push_back({engine::Ref<MeshRenderer>(r)});
}

void LampRigBuilder::AddSpot(LightItems& item, Transform& housing, LightType type, float range, float angle,
                             float intensity, float forward, float pitchDown) {
    // On the housing's parent, so the housing's scale does not squash the cone.
    GameObject* go = GameObject::Create(item.name + "Spot", housing.parent());
    // Moves the light 0.08 units out of the housing towards the side it faces: forward -1 shifts
    // it to -z and the next line turns it by 180 degrees.
    go->transform()->SetLocalPosition(housing.localPosition() + Vector3(0, 0, 0.08f * forward));
    go->transform()->SetLocalEulerAngles(Vector3(pitchDown, forward > 0 ? 0.0f : 180.0f, 0));
    auto* light = go->AddComponent<engine::Light>(type);
    light->SetRange(range);
    light->SetSpotAngle(angle);
    light->SetIntensity(intensity);
    go->SetActive(false);
    item.spots.push_back({engine::Ref<engine::Light>(light)});
}

void LampRigBuilder::BuildTruck(GameObject& root, VehicleLights& lights) {
    Transform* body = root.transform()->Find("Body");
    // A model without a direct child named Body is searched from its root instead.
    if (!body) body = root.transform();
    const auto lows = Named(body, "LightLoL");
    const auto lowsR = Named(body, "LightLoR");
    const auto turnsL = Named(body, "LightTurnL");
    const auto turnsR = Named(body, "LightTurnR");
    const auto roof = Named(body, "LightRoof");
    auto stops = Named(body, "LightStopL");
    // Left and right stop lamps go into one list; their side is worked out later from position,
    // not from the name.
    for (MeshRenderer* r : Named(body, "LightStopR")) stops.push_back(r);
    std::vector<MeshRenderer*> fronts = lows;
    fronts.insert(fronts.end(), lowsR.begin(), lowsR.end());

    lights.baseMaterial = BaseMaterial();
    lights.materials = {
        Material("Front position", LinkedMaterial::ReglamentaryFront, kWhite),
        Material("Rear position", LinkedMaterial::ReglamentaryRear, kDimRed),
        Material("Low beam", LinkedMaterial::Lo, kBeam),
        Material("High beam", LinkedMaterial::Hi, kBeam),
        Material("Brake", LinkedMaterial::Stop, kRed),
        Material("Reverse", LinkedMaterial::Reverse, kWhite),
        Material("Indicators", LinkedMaterial::Turn, kAmber),
        Material("Front fog", LinkedMaterial::FogFront, kWhite),
        Material("Rear fog", LinkedMaterial::FogRear, kRed, false),
        Material("Cab lamp", LinkedMaterial::CabinInt, Color(1.0f, 0.9f, 0.7f, 1.0f)),
        Material("Marker lamps", LinkedMaterial::Marias, kAmber),
    };

    // The order must match the channel constants of VehicleLights, because the code below indexes
    // this list with them. A new channel needs its constant and its place here to agree.
    std::vector<ChannelsLights> channels = {
        Channel("Position"),         Channel("Low beam"),  Channel("High beam"), Channel("Brake"),
        Channel("Reverse"),          Channel("Front fog"), Channel("Rear fog"),  Channel("Left indicators"),
        Channel("Right indicators"), Channel("Cab lamp"),
    };

    // One headlamp housing carries three glass pieces, grown by 1.02, 1.05 and 1.08 for position,
    // low and high beam, so the stronger lamp's piece lies outside the weaker one's.
    for (MeshRenderer* r : fronts) {
        LightItems pos =
            Item("PositionFront", LinkedMaterial::ReglamentaryFront, RealTimeLightType::Reglamentary);
        // The front position lamp is glass alone and casts no light of its own.
        AddGlass(pos, *r, 1.02f);
        channels[VehicleLights::kPosition].items.push_back(std::move(pos));
        LightItems lo = Item("LowBeam", LinkedMaterial::Lo, RealTimeLightType::Lo);
        AddGlass(lo, *r, 1.05f);
        // The low beam is wide, short and tilted 6 degrees; the high beam below is narrower, at 40
        // degrees against 75, reaches 95 units against 48 and is nearly level.
        AddSpot(lo, *r->transform(), LightType::Spot, 48.0f, 75.0f, kLowBeamIntensity, 1.0f, 6.0f);
        channels[VehicleLights::kLowBeam].items.push_back(std::move(lo));
        LightItems hi = Item("HighBeam", LinkedMaterial::Hi, RealTimeLightType::Hi);
        AddGlass(hi, *r, 1.08f);
        AddSpot(hi, *r->transform(), LightType::Spot, 95.0f, 40.0f, kHighBeamIntensity, 1.0f, 1.5f);
        channels[VehicleLights::kHighBeam].items.push_back(std::move(hi));
        // Fog lamps low in the bumper, below each headlamp.
        MeshRenderer* fog =
            Housing("LightFog", *r, Vector3(0.05f * SideOf(*r), -0.34f, -0.01f), Vector3(0.2f, 0.09f, 0.04f));
        // The fog housing sits 0.05 further out than the headlamp on either side, since the offset
        // is multiplied by SideOf: x -0.9 becomes -0.95 and 0.9 becomes 0.95.
        LightItems f = Item("FrontFog", LinkedMaterial::FogFront, RealTimeLightType::FrontFog);
        AddGlass(f, *fog, 1.05f);
        AddSpot(f, *fog->transform(), LightType::Spot, 22.0f, 100.0f, 1.6f, 1.0f, 10.0f);
        channels[VehicleLights::kFrontFog].items.push_back(std::move(f));
    }
    for (MeshRenderer* r : roof) {
        LightItems marker = Item("Marker", LinkedMaterial::Marias, RealTimeLightType::Reglamentary);
        AddGlass(marker, *r, 1.06f);
        // Roof markers join the position channel and switch with it, yet keep their own material
        // kind and so their own colour.
        channels[VehicleLights::kPosition].items.push_back(std::move(marker));
    }
    for (MeshRenderer* r : stops) {
        // The sign mirrors the added housings. With a stop lamp at x -1.0, side is -1, so the
        // reverse lamp lands inboard at -0.74 and the indicator outboard at -1.25.
        const float side = SideOf(*r);
        AddTailLamp(*r, channels[VehicleLights::kPosition], channels[VehicleLights::kBrake]);
        MeshRenderer* rev =
            Housing("LightReverse", *r, Vector3(-0.26f * side, 0, 0), Vector3(0.14f, 0.11f, 0.05f));
        LightItems reverse = Item("Reverse", LinkedMaterial::Reverse, RealTimeLightType::Reverse);
        AddGlass(reverse, *rev, 1.06f);
        AddSpot(reverse, *rev->transform(), LightType::Spot, 14.0f, 100.0f, kSmallLampIntensity * 1.5f, -1.0f,
                12.0f);
        channels[VehicleLights::kReverse].items.push_back(std::move(reverse));
        MeshRenderer* turn =
            Housing("LightTurnRear", *r, Vector3(0.25f * side, 0, 0), Vector3(0.14f, 0.11f, 0.05f));
        LightItems t = Item("TurnRear", LinkedMaterial::Turn, RealTimeLightType::Turn);
        AddGlass(t, *turn, 1.06f);
        AddSpot(t, *turn->transform(), LightType::Point, 3.0f, 90.0f, kSmallLampIntensity, -1.0f);
        // Indicators must land in the channel of their own side, or both sides would blink
        // wrongly.
        channels[side < 0 ? VehicleLights::kTurnLeft : VehicleLights::kTurnRight].items.push_back(
            std::move(t));
    }
    // Here the side comes from the object name: comparing the list's address with turnsL picks the
    // channel.
    for (const auto* list : {&turnsL, &turnsR})
        for (MeshRenderer* r : *list) {
            LightItems t = Item("TurnFront", LinkedMaterial::Turn, RealTimeLightType::Turn);
            AddGlass(t, *r, 1.06f);
            AddSpot(t, *r->transform(), LightType::Point, 3.0f, 90.0f, kSmallLampIntensity, 1.0f);
            channels[list == &turnsL ? VehicleLights::kTurnLeft : VehicleLights::kTurnRight].items.push_back(
                std::move(t));
        }
    // The cab lamp under the roof, lighting the driver's seat.
    // On the cab's hinge where it tilts, riding with it.
    if (Transform* cabin = body->FindDeep("Cabin")) {
        GameObject* go = GameObject::Create("LightCabin", cabin->parent());
        const Vector3 c = cabin->localPosition();
        const Vector3 s = cabin->localScale();
        // Treats the cabin's local scale as its size around a centred origin. With c.y 1.5 and s.y
        // 2.0 the lamp hangs at 1.5 + 1.0 - 0.35 = 2.15, a quarter of the cabin's depth ahead of
        // its centre.
        go->transform()->SetLocalPosition(Vector3(0, c.y + s.y * 0.5f - 0.35f, c.z + s.z * 0.25f));
        LightItems cab = Item("CabLamp", LinkedMaterial::CabinInt, RealTimeLightType::CabinInternal,
                              LightLayerPreset::Cabin);
        // The object made above only marks the place; AddSpot puts the light beside it under the
        // same parent. This lamp has no glass, hence no parentGOToCheck.
        AddSpot(cab, *go->transform(), LightType::Point, 2.6f, 90.0f, 0.9f, 1.0f);
        channels[VehicleLights::kCabinInternal].items.push_back(std::move(cab));
    }
    // The truck keeps its lamp glass out of its body's layers, shadows and skins.
    if (auto* vehicle = root.GetComponent<Vehicle>())
        for (const ChannelsLights& channel : channels)
            for (const LightItems& item : channel.items) {
                for (const LightMeshes& m : item.meshes) vehicle->lightMeshes.push_back(m.mesh);
                // The housings added here, too; the model's own are in the list already.
                auto* housing =
                    item.parentGOToCheck.get() ? item.parentGOToCheck->GetComponent<MeshRenderer>() : nullptr;
                // A housing comes up once per lamp it carries, three times for a headlamp, so the
                // search keeps it from being listed twice.
                if (housing && std::none_of(vehicle->lightMeshes.begin(), vehicle->lightMeshes.end(),
                                            [&](const auto& m) { return m.get() == housing; }))
                    vehicle->lightMeshes.push_back(engine::Ref<MeshRenderer>(housing));
            }
    // Must follow the loop above, which still reads the local list.
    lights.channels = std::move(channels);
}

void LampRigBuilder::BuildTrailer(GameObject& root, TrailerLights& lights) {
    Transform* models = root.transform()->FindDeep("Models");
    if (!models) models = root.transform();
    // Holds the trailer's own kinds; the tail, brake, indicator and reverse lamps below are tagged
    // with kinds shared with the truck and have no entry in this list.
    lights.materials = {
        Material("Side position", LinkedMaterial::TrailerSideReglamentary, kAmber),
        Material("Marker lamps", LinkedMaterial::TrailerMarias, kAmber),
    };
    // Same rule as for the truck, but with the constants of TrailerLights, whose order differs.
    std::vector<ChannelsLights> channels = {Channel("Position"), Channel("Brake"), Channel("Left indicators"),
                                            Channel("Right indicators"), Channel("Reverse")};
    for (MeshRenderer* r : Named(models, "LightSide")) {
        LightItems side =
            Item("SidePosition", LinkedMaterial::TrailerSideReglamentary, RealTimeLightType::Reglamentary);
        AddGlass(side, *r, 1.1f);
        channels[TrailerLights::kPosition].items.push_back(std::move(side));
    }
    for (MeshRenderer* r : Named(models, "LightStop")) {
        // Each stop housing feeds two channels, position and brake, exactly as on the truck.
        AddTailLamp(*r, channels[TrailerLights::kPosition], channels[TrailerLights::kBrake]);
    }
    for (MeshRenderer* r : Named(models, "LightTurn")) {
        LightItems t = Item("Turn", LinkedMaterial::Turn, RealTimeLightType::Turn);
        AddGlass(t, *r, 1.06f);
        AddSpot(t, *r->transform(), LightType::Point, 3.0f, 90.0f, kSmallLampIntensity, -1.0f);
        // Both sides use the one name LightTurn, so the local x position has to decide the
        // channel.
        channels[SideOf(*r) < 0 ? TrailerLights::kTurnLeft : TrailerLights::kTurnRight].items.push_back(
            std::move(t));
    }
    for (MeshRenderer* r : Named(models, "LightReverse")) {
        LightItems reverse = Item("Reverse", LinkedMaterial::Reverse, RealTimeLightType::Reverse);
        AddGlass(reverse, *r, 1.06f);
        AddSpot(reverse, *r->transform(), LightType::Spot, 14.0f, 100.0f, kSmallLampIntensity * 1.5f, -1.0f,
                12.0f);
        channels[TrailerLights::kReverse].items.push_back(std::move(reverse));
    }
    lights.channels = std::move(channels);
}

}  // namespace game
