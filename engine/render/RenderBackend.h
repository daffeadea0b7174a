#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class DrawList2D;
class Material;
class Mesh;
class PropertySheet;
class RenderTexture;
class Renderer;
class Shader;
class Texture;

// A light as the shaders get it.
struct RenderLight {
    LightType type = LightType::Point;
    Vector3 position;
    Vector3 direction;  // where it shines (spot and directional)
    Color color;        // times intensity
    float range = 10;
    float spotCosOuter = 0;
    float spotCosInner = 0;
};

// One mesh part to draw with one material.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    const PropertySheet* block = nullptr;  // the renderer's property block, or null
    Matrix4x4 model;
    uint64_t sortKey = 0;
    int subMesh = 0;
    uint8_t lightCount = 0;
    uint8_t lights[8] = {};
    bool receiveShadows = true;
    bool twoSidedShadow = false;
};

// A blob shadow: its receivers are drawn again with its material through its projection.
struct ProjectorDraw {
    Matrix4x4 viewProjection;
    Vector3 direction;
    // The part of the viewport the projector's volume can cover, as fractions of its width and
    // height: the receivers' pixels outside it are never shaded (the volume ends there).
    Rect viewportArea{0, 0, 1, 1};
    const Material* material = nullptr;
    uint32_t firstReceiver = 0;
    uint32_t receiverCount = 0;
};

// Everything one camera's render needs, prepared by the scene renderer (culled and sorted), so a
// back end only draws. Its vectors are reused from render to render.
struct RenderView {
    static constexpr int kMaxLights = 64;
    static constexpr int kMaxLightsPerObject = 8;
    // A mesh this small may be drawn joined with the items beside it that share its material; the
    // opaque list keeps the small pieces (a truck's parts, not a wall of few triangles) together
    // by material rather than by depth.
    static constexpr size_t kJoinIndices = 600;
    static constexpr size_t kJoinVertices = 400;
    static constexpr float kJoinPieceSize = 4.0f;  // m, the largest diagonal of a piece kept by material
    static bool SmallEnoughToJoin(const Mesh& drawn, int subMesh);

    const Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // null: the screen
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
    Matrix4x4 view, projection, viewProjection;
    Vector3 cameraPosition;
    float nearClip = 0.3f, farClip = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    const Material* skybox = nullptr;

    bool hasSun = false;
    Vector3 sunDirection;  // towards the sun
    Color sunColor;
    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientSky, ambientEquator, ambientGround;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor;
    float fogStart = 0, fogEnd = 1, fogDensity = 0;
    float reflectionIntensity = 1;
    float time = 0;

    std::vector<RenderLight> lights;
    std::vector<DrawItem> opaque;       // front to back within each shader and material
    std::vector<DrawItem> transparent;  // back to front

    bool shadows = false;
    Matrix4x4 shadowViewProjection;
    float shadowStrength = 1;
    float shadowBias = 0.05f;
    int shadowMapSize = 1024;
    std::vector<DrawItem> shadowCasters;
    // A warm-up draws each item in every variant a later view may pick; with `warmUpShadows` also
    // the one that reads the shadow map (the quality has shadows, whether or not the sun casts now).
    bool warmUp = false;
    bool warmUpShadows = false;

    std::vector<ProjectorDraw> projectors;
    std::vector<DrawItem> projectorReceivers;

    std::vector<DrawList2D*> worldLists;
    uint32_t cullingMask = 0xFFFFFFFFu;

    void ClearLists() {
        lights.clear();
        opaque.clear();
        transparent.clear();
        shadowCasters.clear();
        projectors.clear();
        projectorReceivers.clear();
        worldLists.clear();
    }
};

// What a renderer back end does. The scene renderer decides what to draw; a back end draws it.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool isNull() const { return false; }
    // A renderer that rasterises on the processor (Mesa's llvmpipe, softpipe, swrast): every
    // pixel's work is processor time, so fixed costs and costly filters matter far more.
    virtual bool isSoftware() const { return false; }
    // A number that changes with every back end, so resources know their GPU slots are stale.
    virtual uint32_t generation() const = 0;

    // Frame: the screen is `width` x `height` pixels; 3D is drawn at `renderScale` of it with
    // `msaaSamples` (0 none) and put on screen by EndScene, then come the screen-space 2D lists;
    // Present shows the frame.
    virtual void BeginFrame(int width, int height, float renderScale, int msaaSamples) = 0;
    virtual void Render(const RenderView& view) = 0;
    virtual void EndScene() = 0;
    virtual void DrawScreenLists(std::span<DrawList2D* const> lists, int width, int height) = 0;
    // Draws each texture once, invisibly, as the screen lists would draw it (uploading it first),
    // so a driver that builds its state at draw time does so now. Call between BeginFrame and
    // EndScene: the scene's copy to the screen covers whatever this leaves.
    virtual void WarmUpScreenTextures(std::span<const Texture* const> textures) { (void)textures; }
    virtual void Present() = 0;

    // RGBA rows from the bottom up, from a render texture or (null) the last frame on screen.
    virtual bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                            std::vector<uint8_t>& rgba) = 0;
    // Compiles now (reporting errors now) rather than on first use.
    virtual void CompileShader(Shader& shader) = 0;
    // Programs linked so far, variants included: one linked mid-drive is a stall to warm up.
    virtual int programsBuilt() const { return 0; }
    virtual void ReleaseSlot(uint32_t generation, uint32_t slot) = 0;
    virtual int maxAntiAliasing() const = 0;
    virtual std::string deviceName() const = 0;
};

}  // namespace engine
