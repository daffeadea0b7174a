/*
 * Adds to a cab the objects its cameras and interactions hang on: camera mount points, the sound
 * zone, working mirrors, visibility marks and the areas where the player can act. Build runs the
 * steps in turn and leaves the results as scene objects. Each mirror works through a render
 * texture of its own, which its camera fills and its glass shows. Positions computed from the
 * CabLayout are set as local ones, so the cockpit and the areas node must share the layout's
 * origin.
 */
#include "game/truck/CabCameraRig.h"

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/control/CabinAudioZoneTrigger.h"
#include "game/control/CameraFrameRate.h"
#include "game/control/InteractableArea.h"
#include "game/control/IsMirrorVisible.h"
#include "game/control/Mirrors.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

Transform* Mount(const char* name, Transform* parent, const Vector3& position, const Vector3& euler) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    return go->transform();
}

// Gives the first object of that name in the search, or null; the callers test for null and skip
// the part.
Transform* FindChild(Transform* parent, std::string_view name) {
    for (Transform* t : parent->gameObject()->GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->name() == name) return t;
    return nullptr;
}

std::shared_ptr<engine::Material> RimMaterial() {
    // Built at the first call and shared by the mirror rims from then on, so a change to it shows
    // on all of them.
    static std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Lit", "Mirror Housing");
        m->SetColor(engine::Color(0.05f, 0.05f, 0.055f));
        return m;
    }();
    return material;
}

}  // namespace

void CabCameraRig::Build(Transform* root, Transform* body, Transform* cockpit, const CabLayout& cab) {
    MountPoints(cockpit, cab);
    // The cab's volume, where the chase camera hears the cab from inside.
    GameObject* zone = GameObject::Create("CabinAudioZone", cockpit);
    // The box is centred in the cab and 0.1 smaller in each direction, which leaves 0.05 free at
    // each face: a floor at 1 and a roof at 3 give a centre at 2 and a span from 1.05 to 2.95.
    zone->transform()->SetLocalPosition(
        Vector3(0, (cab.floor + cab.roof) * 0.5f, cab.front - cab.length * 0.5f));
    auto* volume = zone->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize(Vector3(cab.width - 0.1f, cab.roof - cab.floor - 0.1f, cab.length - 0.1f));
    zone->AddComponent<CabinAudioZoneTrigger>();
    MirrorCameras(body, cockpit);
    ActionAreas(root, cab);
    // Unseen marks the driving school asks the camera to bring into view: the left window, and
    // to the right the windscreen's corner and the glass behind the mirror.
    const Vector3 eye = cab.DriverEye();
    // Placed from the driver's eye and the cab's size, so the marks follow the layout: at a width
    // of 2.5 the left one is at x = -1.3.
    const std::pair<const char*, Vector3> probes[] = {
        {"FalseRendererLeft", Vector3(-cab.width * 0.5f - 0.05f, eye.y, eye.z + 0.1f)},
        {"FalseRendererRightFront", Vector3(cab.width * 0.5f - 0.05f, eye.y, cab.front - 0.05f)},
        {"FalseRendererRightRear", Vector3(cab.width * 0.5f + 0.35f, eye.y - 0.2f, cab.front - 0.6f)},
    };
    for (const auto& [name, at] : probes) {
        GameObject* probe = GameObject::Create(name, cockpit);
        probe->transform()->SetLocalPosition(at);
        probe->AddComponent<IsMirrorVisible>();
    }
}

void CabCameraRig::MountPoints(Transform* cockpit, const CabLayout& cab) {
    const Vector3 eye = cab.DriverEye();
    // The seat moves the container; the view turns the mount point inside it.
    Transform* seat = Mount("CameraCockpit", cockpit, eye, Vector3(8.0f, 0, 0));
    // Sits at zero inside the seat mount, so turning it leaves the seat's own tilt of 8 degrees
    // alone.
    Mount("CameraPos1", seat, Vector3::zero(), Vector3::zero());
    const float dash = cab.WindowBottom();
    Mount("CameraPosTablero", cockpit, Vector3(eye.x, eye.y - 0.12f, eye.z + 0.3f), Vector3(32.0f, 0, 0));
    // Leaning over to the centre stack, square enough to its face to read the stereo's screen.
    Mount("CameraPosStereo", cockpit, Vector3(-0.1f, dash - 0.05f, cab.front - 1.05f),
          Vector3(27.0f, 17.5f, 0));
    Mount("CameraPosGPS", cockpit, Vector3(0.0f, cab.roof - 0.85f, cab.front - 0.9f),
          Vector3(15.0f, 22.0f, 0));
    // The same point as the driver's eye, only turned.
    Mount("CameraPosMirrorR", cockpit, eye, Vector3(4.0f, 58.0f, 0));
}

void CabCameraRig::MirrorCameras(Transform* body, Transform* cockpit) {
    auto* mirrors = cockpit->gameObject()->AddComponent<Mirrors>();
    // The side's sign mirrors the camera's offset and its yaw: 189 degrees on the left, 171 on the
    // right.
    for (const auto& [name, side] :
         {std::pair<const char*, float>{"MirrorLeft", -1.0f}, {"MirrorRight", 1.0f}}) {
        Transform* mirror = FindChild(body, name);
        // A cab without this mirror gets no camera or texture for it, and the other side is still
        // built.
        if (!mirror) continue;
        auto texture =
            engine::RenderTexture::Create(kMirrorWidth, kMirrorHeight, 16, std::string(name) + "Texture");
        // The glass shows the camera's picture turned left for right, as a mirror does.
        auto material = engine::Material::Create("Unlit", std::string(name) + " Glass");
        material->SetMainTexture(texture);
        // Scale -1 with offset 1 turns u into 1 - u, so 0.25 reads the texture at 0.75 and the
        // coordinates stay within 0 to 1.
        material->SetMainTextureScale(engine::Vector2(-1.0f, 1.0f));
        material->SetMainTextureOffset(engine::Vector2(1.0f, 0.0f));
        GameObject* face = GameObject::Create("MirrorFace", mirror);
        face->transform()->SetLocalPosition(Vector3(0, 0, -0.125f));
        face->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Quad(0.24f, 0.52f, "MirrorFace"));
        auto* renderer = face->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
        auto* visible = face->AddComponent<IsMirrorVisible>();
        // The housing's dark rim round the glass.
        GameObject* rim = GameObject::Create("MirrorRim", mirror);
        // Lies 0.007 behind the glass, so the two quads do not fight for the same depth; being
        // larger, the rim shows 0.025 at each side and 0.03 above and below.
        rim->transform()->SetLocalPosition(Vector3(0, 0, -0.118f));
        rim->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Quad(0.29f, 0.58f, "MirrorRim"));
        auto* rimRenderer = rim->AddComponent<engine::MeshRenderer>();
        rimRenderer->SetSharedMaterial(RimMaterial());
        rimRenderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);

        GameObject* camObject = GameObject::Create("MirrorCam", mirror);
        // In front of the glass, which therefore lies behind the lens and out of the picture.
        camObject->transform()->SetLocalPosition(Vector3(side * 0.12f, 0.0f, -0.2f));
        // Looking back along the truck's side, a little outwards.
        camObject->transform()->SetLocalEulerAngles(Vector3(3.0f, 180.0f - side * 9.0f, 0));
        auto* cam = camObject->AddComponent<engine::Camera>();
        cam->SetTargetTexture(texture);
        cam->SetFieldOfView(34.0f);
        cam->SetNearClipPlane(0.2f);
        cam->SetFarClipPlane(260.0f);
        cam->SetDepth(-10.0f);
        // Starts off; the entry below hands it to Mirrors with its rate component and the marker
        // of its glass.
        cam->SetEnabled(false);
        auto* rate = camObject->AddComponent<CameraFrameRate>();
        rate->mirrors = mirrors;

        MirrorGO entry;
        entry.go = mirror->gameObject();
        entry.mirrorCam = cam;
        entry.falseRenderer = visible;
        entry.cameraFrameRate = rate;
        // The left mirror comes first, but a cab with only the right one has it at index 0, so an
        // index does not tell the side.
        mirrors->mirror.push_back(entry);
    }
}

void CabCameraRig::ActionAreas(Transform* root, const CabLayout& cab) {
    Transform* areas = FindChild(root, "Areas");
    // Without the Areas node no area is made, not even those whose objects are created below.
    if (!areas) return;
    // The driver's door: also where he gets out.
    if (Transform* door = FindChild(areas, "DoorLeft")) {
        InteractableArea::Build(door->gameObject(), InteractableAreaType::TruckDoor, Vector3(1.4f, 2.0f, 1.6f));
    }
    GameObject* capot = GameObject::Create("Capot", areas);
    capot->transform()->SetLocalPosition(Vector3(0, 0, cab.front + 1.3f));
    InteractableArea::Build(capot, InteractableAreaType::Capot, Vector3(2.6f, 2.0f, 1.2f));
    GameObject* fuel = GameObject::Create("FuelTank", areas);
    // Beside the cab's left and behind its back: a width of 2.5 puts it at x = -1.85.
    fuel->transform()->SetLocalPosition(Vector3(-cab.width * 0.5f - 0.6f, 0, cab.Back() - 0.6f));
    InteractableArea::Build(fuel, InteractableAreaType::FuelTank, Vector3(1.2f, 2.0f, 1.4f));
}

}  // namespace game
