// Frames per second of the renderer drawing 2,000 lit meshes with 20 materials at 1280 x 720
// offscreen (its full per-pixel lighting: ambient, sun, highlights, fog), against a minimal raw
// OpenGL loop drawing the same triangles in the same process, both ending each frame with a copy
// to the window and glFinish. Then the renderer alone with the sky, and with sun shadows.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// Both loops draw at this size. kMaterials must not exceed kObjects, because the engine scene
// takes each material's colour from the layout entry of the same number.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kObjects = 2000;
constexpr int kMaterials = 20;

// One object as both loops see it: mesh is an index into the list from Meshes(), and material an
// index below kMaterials. The raw loop uses model and color directly, while the engine loop turns
// them into a transform and a shared material.
struct Placed {
    int mesh;
    int material;
    Matrix4x4 model;
    Color color;
};

// The same layout for both loops: a field of boxes and cylinders in front of the camera.
std::vector<Placed> Layout() {
    std::vector<Placed> out;
    for (int i = 0; i < kObjects; ++i) {
        // Rows of 50, so 40 rows, centred on x = 0. Object 123 is column 23 of row 2, which puts
        // it at x = -1.65 and z = 9.2; the last row lies at z = 68.4.
        const int col = i % 50, row = i / 50;
        const Vector3 at((col - 24.5f) * 1.1f, std::sin(i * 0.7f) * 0.5f, 6.0f + row * 1.6f);
        const Quaternion turn = Quaternion::AngleAxis(static_cast<float>(i * 37 % 360), Vector3::up());
        // The same scale on all three axes, from 0.6 to 1.08. The raw vertex shader depends on
        // that: it turns normals with the model matrix itself, which would bend them under an
        // uneven scale.
        const float s = 0.6f + (i % 7) * 0.08f;
        const int m = i % kMaterials;
        // The colour depends only on the material number, so objects that share a material also
        // share a colour. Material 5 gets hue 0.25.
        const Color c = Color::HSVToRGB(m / static_cast<float>(kMaterials), 0.6f, 0.85f);
        out.push_back({i % 3, m, Matrix4x4::TRS(at, turn, Vector3(s, s, s)), c});
    }
    return out;
}

// The order gives the mesh indices 0, 1 and 2 that Layout() hands out by i % 3. Both loops get the
// same list, so they draw identical geometry.
std::vector<std::shared_ptr<Mesh>> Meshes() {
    return {MeshBuilder::Box(), MeshBuilder::Cylinder(0.5f, 1.0f, 16), MeshBuilder::Sphere(0.5f, 16, 10)};
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The engine: a scene of game objects, drawn by the player loop's render phase.
struct EngineLoop {
    // Set by Build. The caller reads its matrices for the raw loop and later switches its
    // background, so Build has to come first.
    Camera* camera = nullptr;

    // Starts from a reset runtime, so the scene holds just the layout's objects, one sun and one
    // camera.
    void Build(const std::vector<Placed>& layout, const std::vector<std::shared_ptr<Mesh>>& meshes) {
        Runtime::Reset();
        RenderSettings::SetAmbientMode(AmbientMode::Trilight);
        RenderSettings::SetFog(true);
        RenderSettings::SetFogStartDistance(40);
        RenderSettings::SetFogEndDistance(200);
        std::vector<std::shared_ptr<Material>> materials;
        for (int m = 0; m < kMaterials; ++m) {
            auto mat = Material::Create("Lit", "Mat" + std::to_string(m));
            // Object m uses material m for the first kMaterials objects, so their colours are the
            // material colours.
            mat->SetColor(layout[static_cast<size_t>(m)].color);
            materials.push_back(mat);
        }
        for (const Placed& p : layout) {
            GameObject* go = GameObject::Create("Object");
            // The matrix is taken apart again into position, rotation and scale for the transform.
            // Nothing is lost, as it was built from exactly those three, with a positive scale and
            // no parent.
            go->transform()->SetPositionAndRotation(p.model.GetPosition(), p.model.rotation());
            go->transform()->SetLocalScale(p.model.lossyScale());
            go->AddComponent<MeshFilter>(meshes[static_cast<size_t>(p.mesh)]);
            // The materials are shared and not made per object: 2,000 objects over 20 materials
            // leaves 100 objects on each.
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(p.material)]);
        }
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({50, 30, 0});
        Light* l = sun->AddComponent<Light>(LightType::Directional);
        // The light asks for shadows from the start; the quality setting decides whether they are
        // drawn, which lets the same scene be timed with and without them.
        l->SetShadows(LightShadows::Hard);
        GameObject* cam = GameObject::Create("Camera");
        // Above and behind the field, looking down at its middle. The far plane at 400 lies well
        // beyond the last row.
        cam->transform()->SetPosition({0, 26, -16});
        cam->transform()->LookAt(Vector3(0, 0, 34));
        camera = cam->AddComponent<Camera>();
        camera->SetFarClipPlane(400);
        // The same picture as the baseline: the meshes over a cleared background (the sky is
        // measured on its own below).
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.5f, 0.6f, 0.8f});
    }

    // A fixed time step keeps the simulated time per frame independent of the measured speed.
    // glFinish waits for the GPU, so the timing covers the drawing and not just the queueing of
    // commands.
    void Frame() {
        PlayerLoop::RunFrame(1.0f / 60.0f);
        glFinish();
    }
};

// Locations 0 and 1 must match the attribute setup in RawLoop::Build.
const char* kRawVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
uniform mat4 u_ViewProjection;
uniform mat4 u_Model;
out vec3 v_Normal;
void main() {
    v_Normal = mat3(u_Model) * a_Normal;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
)";

// One diffuse term over a constant ambient of 0.35, with no fog or highlights. The normal is
// normalized again because the model's scale and the interpolation change its length. Bright faces
// can pass 1, for example 0.85 * 1.35 = 1.15, and are clamped by the 8-bit target.
const char* kRawFragment = R"(#version 330 core
uniform vec4 u_Color;
uniform vec3 u_SunDir;
in vec3 v_Normal;
out vec4 o_Color;
void main() {
    float ndl = max(dot(normalize(v_Normal), u_SunDir), 0.0);
    o_Color = vec4(u_Color.rgb * (0.35 + ndl), 1.0);
}
)";

// The baseline: the same meshes in plain buffers, one program, a uniform and a draw per object.
struct RawLoop {
    GLuint program = 0, fbo = 0, color = 0, depth = 0;
    GLint viewProjection = -1, model = -1, tint = -1, sunDir = -1;
    struct Buffers {
        GLuint vao, vbo, ibo;
        GLsizei count;
    };
    std::vector<Buffers> buffers;
    std::vector<Placed> layout;
    // Taken once in Build, so a later move of the engine's camera does not reach this loop.
    Matrix4x4 vp;

    static GLuint Compile(GLenum stage, const char* source) {
        GLuint s = glCreateShader(stage);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    }

    // Needs a current OpenGL context and meshes in the order that the layout's indices expect.
    void Build(const std::vector<Placed>& placed, const std::vector<std::shared_ptr<Mesh>>& meshes,
               const Matrix4x4& viewProj) {
        layout = placed;
        vp = viewProj;
        program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, kRawVertex));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kRawFragment));
        glLinkProgram(program);
        viewProjection = glGetUniformLocation(program, "u_ViewProjection");
        model = glGetUniformLocation(program, "u_Model");
        tint = glGetUniformLocation(program, "u_Color");
        sunDir = glGetUniformLocation(program, "u_SunDir");
        for (auto& m : meshes) {
            std::vector<float> v;
            for (int i = 0; i < m->vertexCount(); ++i) {
                const Vector3 p = m->vertices()[static_cast<size_t>(i)],
                              n = m->normals()[static_cast<size_t>(i)];
                // Position and normal are interleaved, six floats or 24 bytes per vertex, with the
                // normal starting at byte 12. The attribute pointers below repeat these numbers. A
                // mesh needs as many normals as vertices.
                v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
            }
            std::vector<uint32_t> idx;
            for (int t : m->triangles()) idx.push_back(static_cast<uint32_t>(t));
            Buffers b{};
            glGenVertexArrays(1, &b.vao);
            glBindVertexArray(b.vao);
            glGenBuffers(1, &b.vbo);
            glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
            // Bound while the vertex array is bound, which records the index buffer in it. That is
            // why Frame binds only the vertex array before each draw.
            glGenBuffers(1, &b.ibo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                         GL_STATIC_DRAW);
            b.count = static_cast<GLsizei>(idx.size());
            buffers.push_back(b);
        }
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        // The null pointer reserves storage without filling it. The texture is only drawn to and
        // copied from, never sampled, so it needs no filter settings.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void Frame() {
        // All the state is set again in each frame, since the engine's renderer draws in the same
        // context between these frames and may leave other settings behind.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kWidth, kHeight);
        glEnable(GL_DEPTH_TEST);
        // Depth writes must be on before the clear, because glClear obeys the mask and would
        // otherwise keep the last frame's depth.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        // The same colour as the engine camera's background.
        glClearColor(0.5f, 0.6f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(viewProjection, 1, GL_FALSE, vp.m);
        glUniform3f(sunDir, 0.4f, 0.77f, -0.5f);
        // Objects are drawn in layout order, without sorting or batching, and each sets its vertex
        // array, matrix and colour anew.
        for (const Placed& p : layout) {
            const Buffers& b = buffers[static_cast<size_t>(p.mesh)];
            glBindVertexArray(b.vao);
            glUniformMatrix4fv(model, 1, GL_FALSE, p.model.m);
            glUniform4f(tint, p.color.r, p.color.g, p.color.b, 1);
            glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Source and destination have the same size, so this is a one-to-one copy with no scaling.
        glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFinish();
    }
};

// Best frames per second over a few rounds of `frames` frames.
template <typename F>
double Fps(int rounds, int frames, F&& frame) {
    double best = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) frame();
        best = std::max(best, frames / Seconds(t0, Clock::now()));
    }
    return best;
}

}  // namespace

int main() {
    RegisterModules();
    std::string error;
    // The context must be open before either Build runs, as the raw loop creates its OpenGL
    // objects at once. Without one the program reports the reason and ends with 1.
    if (!Graphics::OpenOffscreen(kWidth, kHeight, &error)) {
        std::printf("no OpenGL context: %s\n", error.c_str());
        return 1;
    }
    std::printf("device: %s\n", Graphics::backend().deviceName().c_str());
    const auto layout = Layout();
    const auto meshes = Meshes();
    long triangles = 0;
    // Counted per placed object and not per mesh, so a mesh used by 667 objects counts 667 times.
    for (const Placed& p : layout) triangles += meshes[static_cast<size_t>(p.mesh)]->indexCount() / 3;

    EngineLoop engineLoop;
    engineLoop.Build(layout, meshes);
    // No multisampling and full scale, so the engine shades as many pixels as the raw loop's
    // target has.
    QualitySettings::SetAntiAliasing(0);
    QualitySettings::SetRenderScale(1);
    RawLoop raw;
    // Projection times view, so that a point is first moved into camera space and then projected.
    // The engine scene must be built by now, because its camera supplies both.
    raw.Build(layout, meshes,
              engineLoop.camera->projectionMatrix() * engineLoop.camera->worldToCameraMatrix());

    for (int i = 0; i < 10; ++i) engineLoop.Frame();  // compile, upload, warm caches
    // Both must draw the same triangles: every object in view, none culled.
    const size_t drawn = SceneRenderer::lastView().opaque.size();
    if (drawn != kObjects) std::printf("warning: the renderer draws %zu of %d objects\n", drawn, kObjects);
    for (int i = 0; i < 10; ++i) raw.Frame();

    // Many short rounds, each loop right after the other: the ratio of each pair sees the same
    // load from the rest of the machine, and the median of the pairs is the figure.
    constexpr int kRounds = 24, kFrames = 8;
    // The raw loop draws no shadows, so the paired rounds leave them out.
    QualitySettings::SetShadows(ShadowQuality::Disable);
    double engineFps = 0, rawFps = 0;
    std::vector<double> ratios;
    for (int r = 0; r < kRounds; ++r) {
        const double e = Fps(1, kFrames, [&] { engineLoop.Frame(); });
        const double w = Fps(1, kFrames, [&] { raw.Frame(); });
        // Each maximum may come from a different round, so the quotient of the two need not match
        // the median ratio.
        engineFps = std::max(engineFps, e);
        rawFps = std::max(rawFps, w);
        ratios.push_back(e / w);
    }
    std::sort(ratios.begin(), ratios.end());
    // With an even number of rounds the median is the mean of the two middle values, here indices
    // 11 and 12 of 24. An odd kRounds would need the single middle value instead.
    const double ratio = (ratios[kRounds / 2 - 1] + ratios[kRounds / 2]) / 2;
    engineLoop.camera->SetClearFlags(CameraClearFlags::Skybox);
    // Untimed frames after the switch, so that first-use work for the sky stays out of the figure.
    // The same is done after turning the shadows on.
    for (int i = 0; i < 5; ++i) engineLoop.Frame();
    const double skyFps = Fps(kRounds / 2, kFrames, [&] { engineLoop.Frame(); });
    // The sky stays on, so the last figure includes both the sky and the shadows.
    QualitySettings::SetShadows(ShadowQuality::All);
    for (int i = 0; i < 5; ++i) engineLoop.Frame();
    const double shadowFps = Fps(kRounds / 2, kFrames, [&] { engineLoop.Frame(); });

    std::printf("%d objects, %d materials, %ld triangles, %d x %d\n", kObjects, kMaterials, triangles, kWidth,
                kHeight);
    std::printf("engine renderer      %8.1f fps\n", engineFps);
    std::printf("raw OpenGL loop      %8.1f fps\n", rawFps);
    std::printf("engine with the sky  %8.1f fps\n", skyFps);
    std::printf("  and sun shadows    %8.1f fps\n", shadowFps);
    std::printf("figure render_fps %.1f\n", engineFps);
    std::printf("figure render_raw_gl_fps %.1f\n", rawFps);
    // The list is sorted by now, so its ends are the lowest and highest ratio and show how much
    // the rounds vary.
    std::printf("pair ratios from %.3f to %.3f\n", ratios.front(), ratios.back());
    std::printf("figure render_fps_ratio %.3f\n", ratio);
    std::printf("figure render_fps_sky %.1f\n", skyFps);
    std::printf("figure render_fps_sky_shadows %.1f\n", shadowFps);
    // The scene goes before the graphics, so its objects are released while the context still
    // exists.
    Runtime::Reset();
    Graphics::Shutdown();
    return 0;
}
