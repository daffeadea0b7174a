#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Camera;
class Component;
class GameObject;
class Renderer;
class Texture;
struct RenderView;

// The back-end-neutral half of drawing: per camera it runs the pre-render hooks, picks LOD levels,
// culls renderers against the view, keeps per-camera visibility (and raises its events), chooses
// up to eight lights per object, gathers shadow casters and blob-shadow receivers, sorts the draw
// lists, and hands the view to the back end.
class SceneRenderer {
  public:
    // Every enabled camera: those with a target texture first, then by depth.
    static void RenderFrame();
    static void RenderCamera(Camera& camera);
    static Camera* currentCamera();

    // A renderer or camera leaving: drop its visibility (raising the events when `notify`).
    static void ForgetRenderer(Renderer& renderer, bool notify = true);
    static void ForgetCamera(Camera& camera, bool notify = true);

    // Without a device only the renderers whose visibility is read are culled (a behaviour on their
    // object listens for it, the renderer events have handlers, or someone asked): from now on
    // `renderer` is one of them. Its visibility is caught up from each camera's last cull.
    static void WatchVisibility(Renderer& renderer);
    // A component joined `object`: a behaviour there that listens for visibility makes the
    // object's renderers watched.
    static void ComponentAttached(GameObject& object, Component& component);
    // Renderers the last camera render tested against its view.
    static size_t lastCullTested();

    // The last view built, for tests of culling and sorting.
    static const RenderView& lastView();

    // Draws every material of `renderers` once (switched off or on, any LOD level, in view or
    // not) into a corner of the next frame, before its cameras and with the main camera's sky,
    // lights and fog, so a driver that builds its pipeline state at draw time (llvmpipe) does it
    // behind the loading screen rather than on first sight while driving. Visibility and the
    // renderers stay as they were. `screenTextures` (the canvases' images, hidden ones too) are
    // uploaded and drawn once the way the screen's 2D lists draw them, where nothing shows.
    static void RequestWarmUp(std::vector<Ref<Renderer>> renderers,
                              std::vector<std::shared_ptr<Texture>> screenTextures = {});
    static bool warmUpPending();
    // The last warm-up's view: one item per material (and per property-block use of it).
    static const RenderView& lastWarmUpView();
    // The last warm-up's screen textures still alive, each once.
    static std::vector<std::shared_ptr<Texture>> lastWarmUpScreenTextures();

    // The renderer's reach into the bookkeeping fields of renderers and cameras (internal).
    struct Access;
};

}  // namespace engine
