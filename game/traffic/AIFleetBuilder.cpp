/*
 * Assembles traffic vehicles in code from the kShapes table: a root with mesh, rigidbody, collider
 * and IAVehicle, then lamps, wheels and, for the truck, a jointed trailer. BuildForPool turns an
 * index into a kind and a colour and hands them to Build. The helpers create child objects and
 * store pointers to them in the IAVehicle or IATrailer, so that component must exist before they
 * run. Positions are metres from the root's origin, which lies at ground level, with +z forward
 * and +x to the right.
 */
#include "game/traffic/AIFleetBuilder.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/IACarrito.h"
#include "game/traffic/IAStateRuta.h"
#include "game/traffic/IATrailer.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/VisibleToCam.h"
#include "game/world/ColliderMarkers.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// kShapes fills these fields by position, so a field added, removed or moved here has to be
// matched in each row. The sign of an axle's position matters: Build steers the axle with z above
// 0 and drives the one with z below 0.
struct Shape {
    const char* name;
    IAVehicle::VehicleType type;
    float mass;          // kg
    Vector3 body;        // m, the main box
    float bodyY;         // m, its centre above the ground
    Vector3 cab;         // m, the upper box (glasshouse, cab); zero for none
    float cabY, cabZ;    // m
    float wheelRadius;   // m
    float track;         // m, half the distance between the wheels of an axle
    float axleFront, axleRear;  // m from the centre
    float motorPower, brakePower;  // N·m
    float accel;         // aimed speed gain, km/h per 0.1 s
    // Half the body box for the car (4.3 / 2 = 2.15), the van and the bus. The truck has its own
    // figure, because its 2.3 m box is only the cab.
    float halfLength;    // m
    int steerLock;       // degrees the front wheels turn at most
};

// Build picks a row with int(kind), so the rows must stand in the order of Kind's values. In the
// truck's row the cab columns describe the chassis beam, which Build places behind the real cab.
const Shape kShapes[] = {
    {"TrafficCar", IAVehicle::VehicleType::Auto, 1300, {1.8f, 0.7f, 4.3f}, 0.65f, {1.6f, 0.55f, 2.2f}, 1.27f, -0.2f,
     0.33f, 0.78f, 1.35f, -1.3f, 520, 1800, 3.0f, 2.15f, 40},
    {"TrafficVan", IAVehicle::VehicleType::Auto, 2200, {1.95f, 1.5f, 5.0f}, 1.15f, {1.85f, 0.5f, 1.0f}, 1.6f, 1.7f,
     0.36f, 0.85f, 1.7f, -1.6f, 800, 3000, 2.5f, 2.5f, 40},
    {"TrafficBus", IAVehicle::VehicleType::Colectivo, 11000, {2.5f, 2.6f, 11.5f}, 1.85f, {0, 0, 0}, 0, 0, 0.5f, 1.05f,
     3.6f, -3.2f, 4200, 20000, 1.8f, 5.75f, 45},
    {"TrafficTruck", IAVehicle::VehicleType::Camion, 7000, {2.45f, 2.6f, 2.3f}, 1.9f, {1.1f, 0.35f, 4.2f}, 0.95f,
     -2.6f, 0.52f, 1.0f, 1.6f, -2.8f, 4000, 17000, 1.8f, 3.5f, 40},
};

// Build takes remainders by 8, the number of paints here; change both together.
const Color kPaints[] = {{0.78f, 0.1f, 0.09f}, {0.1f, 0.25f, 0.6f},  {0.92f, 0.92f, 0.9f}, {0.12f, 0.12f, 0.13f},
                         {0.55f, 0.57f, 0.6f}, {0.14f, 0.42f, 0.22f}, {0.95f, 0.68f, 0.12f}, {0.45f, 0.18f, 0.45f}};

std::shared_ptr<engine::Material> Paint(const char* name, const Color& c, float gloss) {
    return engine::MaterialPalette::Shared().Lit(name, c, gloss);
}

// Stretches one shared unit box through the local scale, so size is the edge lengths in metres as
// long as the parent is unscaled. Anything parented to a piece would inherit the stretch. No
// collider is added.
GameObject* Piece(engine::Transform* parent, const char* name, const Vector3& at, const Vector3& size,
                  const std::shared_ptr<engine::Material>& material) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MaterialPalette::Shared().UnitBox());
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// load is the mass in kg resting on this wheel, not a force. The spring balances its weight at
// 0.06 m of compression, a third of the 0.18 m travel. For the car, 1300 / 4 = 325 kg gives 325 *
// 9.81 / 0.06 = 53137.5 N/m, and the damper is 12% of that, 6376.5.
engine::WheelCollider* Wheel(engine::Transform* parent, const Vector3& at, float radius, float load) {
    // Static, so the materials are looked up once and shared by the wheels of all vehicles and
    // trailers.
    static const auto rubber = Paint("TrafficTyre", Color(0.07f, 0.07f, 0.08f), 0.1f);
    static const auto rim = Paint("TrafficRim", Color(0.6f, 0.6f, 0.62f), 0.7f);
    GameObject* go = GameObject::Create("Wheel", parent);
    go->transform()->SetLocalPosition(at);
    auto* wheel = go->AddComponent<engine::WheelCollider>();
    wheel->SetRadius(radius);
    wheel->SetMass(radius * 60.0f);
    wheel->SetSuspensionDistance(0.18f);
    // Stiff enough to carry its share of the body with a few centimetres of travel.
    wheel->SetSuspensionSpring({load * 9.81f / 0.06f, load * 9.81f / 0.06f * 0.12f, 0.5f});
    wheel->SetForwardFriction({0.4f, 1.0f, 0.8f, 0.6f, 1.2f});
    wheel->SetSidewaysFriction({0.2f, 1.0f, 0.5f, 0.8f, 1.3f});
    wheel->ConfigureVehicleSubsteps(5.0f, 1, 1);
    GameObject* model = GameObject::Create("Tyre", go->transform());
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshBuilder::Cylinder(radius, radius * 0.6f, 12));
    // The cylinder is built standing on end; a quarter turn about z lays its axis along the axle.
    // The rim is a child of the tyre and turns with it.
    model->transform()->SetLocalEulerAngles(Vector3(0, 0, 90));
    model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(rubber);
    GameObject* hub = GameObject::Create("Rim", model->transform());
    // Slightly wider than the tyre (0.62 against 0.6 of the radius), so the rim's faces stand out
    // instead of being buried inside the tyre.
    hub->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshBuilder::Cylinder(radius * 0.55f, radius * 0.62f, 10));
    hub->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(rim);
    return wheel;
}

// A pair of lamps on both sides, under one object that switches them.
GameObject* LampPair(engine::Transform* parent, const char* name, float x, float y, float z, const Vector3& size,
                     const std::shared_ptr<engine::Material>& glow, bool startOn) {
    GameObject* go = GameObject::Create(name, parent);
    for (float side : {-1.0f, 1.0f}) Piece(go->transform(), "Lamp", Vector3(side * x, y, z), size, glow);
    go->SetActive(startOn);
    return go;
}

GameObject* Lamp(engine::Transform* parent, const char* name, const Vector3& at, const Vector3& size,
                 const std::shared_ptr<engine::Material>& glow) {
    GameObject* go = GameObject::Create(name, parent);
    Piece(go->transform(), "Lamp", at, size, glow);
    go->SetActive(false);
    return go;
}

struct LampSet {
    std::shared_ptr<engine::Material> head, brake, tail, turn;
};

const LampSet& Lamps() {
    auto& palette = engine::MaterialPalette::Shared();
    // The initialisers follow the order of LampSet's fields: head, brake, tail, turn. Swapping two
    // would compile and light the wrong colour.
    static const LampSet set{palette.Glowing("TrafficHeadLamp", Color(1.0f, 0.95f, 0.82f), 3.0f),
                             palette.Glowing("TrafficBrakeLamp", Color(1.0f, 0.08f, 0.05f), 3.0f),
                             palette.Glowing("TrafficTailLamp", Color(0.55f, 0.04f, 0.03f), 1.2f),
                             palette.Glowing("TrafficTurnLamp", Color(1.0f, 0.55f, 0.05f), 3.0f)};
    return set;
}

void AddLamps(IAVehicle& v, engine::Transform* t, float halfWidth, float halfLength, float frontY, float rearY) {
    const LampSet& l = Lamps();
    const Vector3 lamp(0.32f, 0.16f, 0.06f);
    v.loGO = LampPair(t, "HeadLamps", halfWidth - 0.25f, frontY, halfLength + 0.02f, lamp, l.head, false);
    LampPair(t, "TailLamps", halfWidth - 0.2f, rearY, -halfLength - 0.02f, lamp, l.tail, true);
    v.brakeGO = LampPair(t, "BrakeLamps", halfWidth - 0.2f, rearY, -halfLength - 0.04f, lamp, l.brake, false);
    const Vector3 turn(0.16f, 0.14f, 0.08f);
    v.turnLeftGO = GameObject::Create("TurnLeft", t);
    v.turnRightGO = GameObject::Create("TurnRight", t);
    // One pass for the nose and one for the tail, so each side's object holds two lamps and a
    // single SetActive switches both.
    for (float z : {halfLength + 0.03f, -halfLength - 0.05f}) {
        const float y = z > 0 ? frontY : rearY + 0.2f;
        Piece(v.turnLeftGO->transform(), "Lamp", Vector3(-halfWidth + 0.05f, y, z), turn, l.turn);
        Piece(v.turnRightGO->transform(), "Lamp", Vector3(halfWidth - 0.05f, y, z), turn, l.turn);
    }
    v.turnLeftGO->SetActive(false);
    v.turnRightGO->SetActive(false);
    // The head lamps' real light: a low beam's cone a little down the road, off until granted.
    GameObject* spot = GameObject::Create("LoLightSpot", t);
    spot->transform()->SetLocalPosition(Vector3(0, frontY, halfLength + 0.1f));
    // Six degrees downwards. From the car's lamp height of 0.2 + 0.33 * 1.3 = 0.629 m, the middle
    // of the beam meets a flat road about 6 m ahead, and the upper half of the cone reaches
    // farther.
    spot->transform()->SetLocalEulerAngles(Vector3(6, 0, 0));
    auto* light = spot->AddComponent<engine::Light>(engine::LightType::Spot);
    light->SetRange(40.0f);
    light->SetSpotAngle(70.0f);
    light->SetIntensity(3.0f);
    light->SetColor(Color(1.0f, 0.93f, 0.8f));
    light->SetEnabled(false);
    v.loLightSpot = light;
}

// Needs v.rb already set, since the joint ties the trailer to that body. colour picks the
// container's paint by a signed remainder, so it must not be negative.
void AddTrailer(IAVehicle& v, engine::Transform* truck, int colour) {
    const float mass = 6000.0f;  // kg
    GameObject* towed = GameObject::Create("TrafficTrailer", truck);
    towed->transform()->SetLocalPosition(Vector3(0, 0, -7.4f));
    auto* rb = towed->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    // Fixed at deck height. The loads are meshes only, so showing another one changes neither the
    // mass nor the balance.
    rb->SetCenterOfMass(Vector3(0, 1.4f, 0));
    auto* trailer = towed->AddComponent<IATrailer>();
    trailer->rb = rb;
    engine::Transform* tt = towed->transform();
    // A flatbed: the deck is always there and tells the truck when a camera sees the trailer; on it
    // a box, crates or timber, one drawn at each placing, or nothing.
    static const Color kBoxes[] = {{0.88f, 0.88f, 0.85f}, {0.3f, 0.45f, 0.65f}, {0.6f, 0.15f, 0.12f}, {0.2f, 0.35f, 0.2f}};
    GameObject* deck = Piece(tt, "Plataforma", Vector3(0, 1.4f, 0), Vector3(2.5f, 0.22f, 12.0f),
                             Paint("TrafficDeck", Color(0.32f, 0.3f, 0.28f), 0.25f));
    deck->AddComponent<VisibleToCam>();
    Piece(tt, "Bastidor", Vector3(0, 1.15f, 0), Vector3(1.2f, 0.3f, 12.0f), Paint("TrafficFrame", Color(0.15f, 0.15f, 0.16f), 0.2f));
    GameObject* container = GameObject::Create("CargaCaja", tt);
    // The deck's top is at 1.4 + 0.11 = 1.51 m, and the loads' heights are measured from it: the
    // crates start at 2.16 - 0.65 = 1.51, the lowest logs at 1.81 - 0.3 = 1.51, and the container
    // just above, at 1.55.
    Piece(container->transform(), "Caja", Vector3(0, 2.85f, 0), Vector3(2.45f, 2.6f, 11.8f),
          Paint("TrafficTrailerBox", kBoxes[colour % 4], 0.3f));
    GameObject* crates = GameObject::Create("CargaCajones", tt);
    const auto wood = Paint("TrafficCrate", Color(0.62f, 0.46f, 0.26f), 0.15f);
    for (int i = 0; i < 5; ++i)
        Piece(crates->transform(), "Cajon", Vector3(0, 2.16f, -4.6f + 2.3f * float(i)), Vector3(2.2f, 1.3f, 1.9f), wood);
    GameObject* timber = GameObject::Create("CargaMadera", tt);
    const auto logs = Paint("TrafficLogs", Color(0.45f, 0.32f, 0.2f), 0.1f);
    static const auto log = engine::MeshBuilder::Cylinder(0.3f, 11.0f, 10);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 4 - row; ++i) {
            // Stacks rows of 4, 3 and 2 logs, nine in all. Each row shifts by 0.3, half the
            // spacing, and rises 0.52, about 0.6 * sin 60°, so logs of 0.3 m radius rest in the
            // grooves of the row below without overlapping.
            GameObject* piece = GameObject::Create("Tronco", timber->transform());
            piece->transform()->SetLocalPosition(Vector3(-0.9f + 0.6f * float(i) + 0.3f * float(row), 1.81f + 0.52f * float(row), 0));
            piece->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
            piece->AddComponent<engine::MeshFilter>()->SetSharedMesh(log);
            piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(logs);
        }
    // The loads occupy the same space over the deck, so no more than one may be shown at a time.
    trailer->loads = {container, crates, timber};
    auto* box = towed->AddComponent<engine::BoxCollider>();
    // Covers heights from 1.2 to 2.8 m and z from -6.0 to 5.2, whichever load is shown, so an
    // empty flatbed collides like a loaded one.
    box->SetCenter(Vector3(0, 2.0f, -0.4f));
    box->SetSize(Vector3(2.5f, 1.6f, 11.2f));
    // Two braked axles near the tail. Their four wheels are sprung as if they bore the whole 6000
    // kg, 1500 kg each, leaving out the share that rests on the truck.
    for (float z : {-3.6f, -4.9f}) {
        AxleTraffic axle;
        axle.canBrake = true;
        axle.wheels.rightWheelCollider = Wheel(tt, Vector3(1.0f, 0.52f, z), 0.52f, mass / 4.0f);
        axle.wheels.leftWheelCollider = Wheel(tt, Vector3(-1.0f, 0.52f, z), 0.52f, mass / 4.0f);
        trailer->axles.push_back(axle);
    }
    const LampSet& l = Lamps();
    const Vector3 lamp(0.3f, 0.15f, 0.06f);
    LampPair(tt, "TailLamps", 1.0f, 1.2f, -6.03f, lamp, l.tail, true);
    // Same size and height as the tail lamps but 2 cm farther back, so lit brake lamps cover them
    // instead of flickering in the same plane.
    trailer->brakeGO = LampPair(tt, "BrakeLamps", 1.0f, 1.2f, -6.05f, lamp, l.brake, false);
    trailer->turnLeftGO = Lamp(tt, "TurnLeft", Vector3(-1.2f, 1.45f, -6.05f), Vector3(0.16f, 0.14f, 0.08f), l.turn);
    trailer->turnRightGO = Lamp(tt, "TurnRight", Vector3(1.2f, 1.45f, -6.05f), Vector3(0.16f, 0.14f, 0.08f), l.turn);
    auto* joint = towed->AddComponent<engine::ConfigurableJoint>();
    joint->SetConnectedBody(v.rb.get());
    // With the trailer's origin at -7.4, this anchor falls at z = -1.4 on the truck, 1.4 m ahead
    // of its rear axle, so the load presses between the axles.
    joint->SetAnchor(Vector3(0, 1.3f, 6.0f));  // the kingpin over the truck's fifth wheel
    joint->SetXMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetYMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetZMotion(engine::ConfigurableJointMotion::Locked);
    // Pitch and roll are locked to the truck. Angular Y is left out of the locks, because the
    // trailer has to swing about the kingpin in a turn.
    joint->SetAngularXMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(engine::ConfigurableJointMotion::Locked);
    v.iATrailer = trailer;
    // Overwrites the 3.5 that Build stored, so this has to run after Build sets the lengths.
    v.rearLength = 2.9f;
}

}  // namespace

AIFleetBuilder::Kind AIFleetBuilder::KindFor(int index) {
    // One rig with a semi-trailer in ten: the junctions' turns are slow enough for its trailer to
    // follow the lane.
    static const Kind kOrder[] = {Kind::Car, Kind::Car, Kind::Van, Kind::Car, Kind::Car, Kind::Bus, Kind::Car, Kind::Van,
                                  Kind::Car, Kind::Truck};
    // Ten indexes in a row give six cars, two vans, a bus and a truck. The unsigned conversion
    // keeps the slot within 0..9 even for a negative index: -1 becomes 4294967295 and lands on
    // slot 5.
    return kOrder[unsigned(index) % 10];
}

IAVehicle* AIFleetBuilder::BuildForPool(engine::Transform* parent, int index) {
    // Steps of 3 share no factor with the 8 paints, so indexes 0 to 7 give 0, 3, 6, 1, 4, 7, 2, 5,
    // each paint once. index / 8 shifts the next round by one: index 8 gives 25, paint 1, instead
    // of paint 0 again.
    return Build(parent, KindFor(index), index * 3 + index / 8);
}

IAVehicle* AIFleetBuilder::Build(engine::Transform* parent, Kind kind, int colour) {
    const Shape& s = kShapes[int(kind)];
    GameObject* root = GameObject::Create(s.name, parent);
    engine::Transform* t = root->transform();
    // Buses draw from three paints only: colours 0, 1 and 2 give entries 0, 3 and 6. This
    // remainder is signed, so colour has to be zero or more.
    const Color paint = kind == Kind::Bus ? kPaints[(colour % 3) * 3 % 8] : kPaints[unsigned(colour) % 8];
    const auto body = Paint(s.name, paint, 0.6f);
    // The main box is the root's own mesh: its renderer tells the vehicle when it is in view.
    auto mesh = engine::MeshBuilder::Box(s.body);
    // The vertices are moved instead of the object, so the root's origin stays on the ground as
    // the zero point for wheels, lamps and collider. The truck's cab also goes 2.3 m forward, to z
    // 1.15..3.45.
    std::vector<Vector3> corners = mesh->vertices();
    for (Vector3& p : corners) p += Vector3(0, s.bodyY, kind == Kind::Truck ? 2.3f : 0.0f);
    mesh->SetVertices(std::move(corners));
    // The bounds must follow the moved vertices, or visibility would be judged by the box's old
    // place.
    mesh->RecalculateBounds();
    root->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    root->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(body);
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetMass(s.mass);
    auto* vehicle = root->AddComponent<IAVehicle>();
    root->AddComponent<IAStateRuta>();
    root->AddComponent<VisibleToCam>();
    root->SetTag(IACarrito::kVehicleTag);
    vehicle->rb = rb;
    vehicle->vehicleType = s.type;
    vehicle->kindName = kind == Kind::Car ? "car" : kind == Kind::Van ? "van" : kind == Kind::Bus ? "bus" : "truck";
    vehicle->motorPower = s.motorPower;
    vehicle->brakePower = s.brakePower;
    vehicle->accelTargetMax = s.accel;
    vehicle->halfLength = s.halfLength;
    vehicle->rearLength = s.halfLength;
    vehicle->halfWidth = s.body.x / 2;
    // The bus's 6.8 m wheelbase needs the wider lock a bus has to get round a junction's tight turn.
    vehicle->maxSteering = s.steerLock;
    auto* collider = root->AddComponent<engine::BoxCollider>();
    // The same offset as the mesh above; change the two together, or the vehicle would collide
    // beside what is drawn.
    collider->SetCenter(Vector3(0, s.bodyY, kind == Kind::Truck ? 2.3f : 0.0f));
    collider->SetSize(s.body);
    root->AddComponent<SecureAIDetection>();  // crossings count it
    const auto glass = Paint("TrafficGlass", Color(0.1f, 0.13f, 0.17f), 0.9f);
    const auto dark = Paint("TrafficTrim", Color(0.1f, 0.1f, 0.11f), 0.3f);
    // These pieces only dress the shape. Contacts come from the box collider and the wheels, so
    // they can be altered without touching the driving.
    switch (kind) {
        case Kind::Car:
            Piece(t, "Cabina", Vector3(0, s.cabY, s.cabZ), s.cab, glass);
            Piece(t, "Techo", Vector3(0, s.cabY + 0.3f, s.cabZ), Vector3(s.cab.x - 0.05f, 0.06f, s.cab.z - 0.3f), body);
            Piece(t, "Paragolpes", Vector3(0, 0.45f, 2.18f), Vector3(1.82f, 0.2f, 0.1f), dark);
            break;
        case Kind::Van:
            Piece(t, "Parabrisas", Vector3(0, 1.5f, 2.52f), Vector3(1.75f, 0.6f, 0.05f), glass);
            Piece(t, "Ventanas", Vector3(0, 1.55f, 0.8f), Vector3(1.97f, 0.45f, 2.6f), glass);
            Piece(t, "Paragolpes", Vector3(0, 0.5f, 2.52f), Vector3(1.97f, 0.25f, 0.1f), dark);
            break;
        case Kind::Bus:
            Piece(t, "Ventanas", Vector3(0, 2.3f, 0.3f), Vector3(2.52f, 1.0f, 9.8f), glass);
            Piece(t, "Parabrisas", Vector3(0, 2.1f, 5.77f), Vector3(2.3f, 1.3f, 0.05f), glass);
            Piece(t, "Franja", Vector3(0, 1.4f, 0), Vector3(2.53f, 0.18f, 11.52f), Paint("TrafficBusStripe", Color(0.95f, 0.95f, 0.92f), 0.5f));
            break;
        case Kind::Truck:
            Piece(t, "Parabrisas", Vector3(0, 2.5f, 3.47f), Vector3(2.2f, 1.0f, 0.05f), glass);
            Piece(t, "Chasis", Vector3(0, s.cabY, s.cabZ), s.cab, dark);
            break;
    }
    // The truck's box is centred 2.3 m forward and is 2.3 m long, so its face is at 2.3 + 1.15 =
    // 3.45.
    const float front = kind == Kind::Truck ? 3.45f : s.body.z * 0.5f;
    const float rear = kind == Kind::Truck ? -s.halfLength - 2.0f : -s.body.z * 0.5f;
    AddLamps(*vehicle, t, s.body.x * 0.5f, front, 0.2f + s.wheelRadius * 1.3f, 0.0f);
    // Rear lamps sit at the body's tail; for the truck, where the trailer hides them, under the frame.
    if (GameObject* brake = vehicle->brakeGO.get())
        for (int i = 0; i < brake->transform()->childCount(); ++i) {
            engine::Transform* lamp = brake->transform()->GetChild(i);
            Vector3 p = lamp->localPosition();
            // x is kept, so the pair stays mirrored. On the car the height becomes 0.65 - 0.7 *
            // 0.25 = 0.475 and z becomes -2.15 - 0.04 = -2.19.
            lamp->SetLocalPosition(Vector3(p.x, s.bodyY - s.body.y * 0.25f, rear - 0.04f));
        }
    // A quarter of the vehicle's own mass: 1750 kg a wheel for the truck, with nothing added for
    // the trailer.
    const float load = s.mass / 4.0f;
    for (float z : {s.axleFront, s.axleRear}) {
        AxleTraffic axle;
        // The front axle is pushed first and steers, the rear one drives, and both brake.
        axle.wheels.isFrontAxle = z > 0;
        axle.canSteering = z > 0;
        axle.canMotor = z < 0;
        axle.canBrake = true;
        // Mounted 0.1 m higher than the tyre's radius, a gap that the 0.18 m suspension travel can
        // span to reach the road.
        axle.wheels.rightWheelCollider = Wheel(t, Vector3(s.track, s.wheelRadius + 0.1f, z), s.wheelRadius, load);
        axle.wheels.leftWheelCollider = Wheel(t, Vector3(-s.track, s.wheelRadius + 0.1f, z), s.wheelRadius, load);
        vehicle->axles.push_back(axle);
    }
    GameObject* sensor = GameObject::Create("ViewSensorSteering", t);
    // Half a metre ahead of the front axle, which is z = 1.85 on the car.
    sensor->transform()->SetLocalPosition(Vector3(0, 0.5f, s.axleFront + 0.5f));
    vehicle->viewSensorSteering = sensor->transform();
    // Comes last: the trailer's joint needs vehicle->rb, and AddTrailer replaces rearLength.
    if (kind == Kind::Truck) AddTrailer(*vehicle, t, colour);
    return vehicle;
}

}  // namespace game
