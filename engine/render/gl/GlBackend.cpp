#include "engine/render/gl/GlBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture2DArray.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlWindow.h"

namespace engine {

namespace {

uint32_t nextGeneration = 1;
constexpr int kUploadUnit = 15;
constexpr int kLayerUnit = 14;  // the screen layer laid over the stretched picture
constexpr uint32_t kNoMainTexture = 1u << 31;
// The variant that samples the sun's shadow map, for a shadowed view's receivers.
constexpr uint32_t kShadowVariant = 1u << 30;
// The built-in sky's variant with stars, while the sky shows any.
constexpr uint32_t kStarsVariant = 1u << 29;
// The built-in lit surfaces' variant lit at the vertices, while the quality asks for it.
constexpr uint32_t kVertexLitVariant = 1u << 28;
// With it, for a surface no point or spot light reaches: no normal read per pixel, nor any
// light's loop, which a software rasteriser pays for even when it runs no turn.
constexpr uint32_t kNoLocalLightsVariant = 1u << 27;
constexpr GLenum kAnisotropy = 0x84FE;     // GL_TEXTURE_MAX_ANISOTROPY
constexpr GLenum kMaxAnisotropy = 0x84FF;  // GL_MAX_TEXTURE_MAX_ANISOTROPY

struct GlVertex {
    float position[3];
    float normal[3];
    float uv0[2];
    float uv1[2];
    uint8_t color[4];
};
static_assert(sizeof(GlVertex) == 44);

// The std140 layout of the HvFrame block (every member a vec4 or mat4, so no padding).
struct GlFrameBlock {
    float view[16];
    float projection[16];
    float viewProjection[16];
    float cameraPos[4];
    float sunDir[4];
    float sunColor[4];
    float ambientSky[4];
    float ambientEquator[4];
    float ambientGround[4];
    float fogColor[4];
    float fogParams[4];
    float shadowMatrix[16];
    float shadowParams[4];
    float screen[4];
    float misc[4];
    float shadowRect[4];
    float lightPos[RenderView::kMaxLights][4];
    float lightColor[RenderView::kMaxLights][4];
    float lightDir[RenderView::kMaxLights][4];
    float lightParams[RenderView::kMaxLights][4];
};

void Put(float* out, float a, float b, float c, float d) {
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
}
void Put(float* out, const Color& c, float w) {
    Put(out, c.r, c.g, c.b, w);
}
void Put(float* out, const Vector3& v, float w) {
    Put(out, v.x, v.y, v.z, w);
}

struct AttributeDesc {
    GLuint index;
    GLint size;
    GLenum type;
    size_t offset;
};

// Inverse transpose of the upper 3x3, so normals stay perpendicular under non-uniform scale.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    const float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Column-major, element (row, col) at [col * 3 + row]: the cofactor matrix over the determinant.
    out[0] = A * inv;
    out[1] = -(b * i - c * h) * inv;
    out[2] = (b * f - c * e) * inv;
    out[3] = B * inv;
    out[4] = (a * i - c * g) * inv;
    out[5] = -(a * f - c * d) * inv;
    out[6] = C * inv;
    out[7] = -(a * h - b * g) * inv;
    out[8] = (a * e - b * d) * inv;
}

// Skips binds and switches that would change nothing.
struct StateCache {
    GLuint program = ~0u;
    GLuint vao = ~0u;
    int blend = -1;
    int depthWrite = -1;
    int cull = -1;
    int activeUnit = -1;
    GLuint textures[16] = {};
    GLenum targets[16] = {};

    void Reset() { *this = StateCache(); }
    // GL reuses deleted names: forget them, or a new object with the same name looks bound.
    void ForgetTexture(GLuint id) {
        for (int i = 0; i < 16; ++i) {
            if (textures[i] == id) textures[i] = 0;
        }
    }
    void ForgetVao(GLuint id) {
        if (vao == id) vao = ~0u;
    }

    void UseProgram(GLuint p) {
        if (p == program) return;
        glUseProgram(p);
        program = p;
    }
    void BindVao(GLuint v) {
        if (v == vao) return;
        glBindVertexArray(v);
        vao = v;
    }
    // Leaves `unit` active even when the texture is bound there already: an upload after it writes
    // into the active unit's texture, which must be this one.
    void BindTexture(int unit, GLenum target, GLuint id) {
        if (activeUnit != unit) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            activeUnit = unit;
        }
        if (textures[unit] == id && targets[unit] == target) return;
        glBindTexture(target, id);
        textures[unit] = id;
        targets[unit] = target;
    }
    void SetBlend(BlendMode mode) {
        if (blend == static_cast<int>(mode)) return;
        blend = static_cast<int>(mode);
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        switch (mode) {
            case BlendMode::Alpha:
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glBlendFunc(GL_ONE, GL_ONE);
                break;
            case BlendMode::Multiply:
                glBlendFunc(GL_DST_COLOR, GL_ZERO);
                break;
            default:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
        }
    }
    void SetDepthWrite(bool on) {
        if (depthWrite == static_cast<int>(on)) return;
        depthWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void SetCull(CullMode mode) {
        if (cull == static_cast<int>(mode)) return;
        cull = static_cast<int>(mode);
        if (mode == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
};

struct GlTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    // On a processor's rasteriser a texture stays marked as drawn into until the driver reuses
    // the bins of the picture that drew it, so a view sampling it flushes its own work half-done:
    // every frame after the mirrors drew once paid a second pass. Materials read this copy, which
    // no picture ever draws into, refreshed as each drawing ends.
    GLuint sampled = 0;
    int width = 0, height = 0, samples = 0, levels = 1;
    bool hasDepth = true, mips = false;

    GLuint drawFbo() const { return msaaFbo ? msaaFbo : fbo; }
    GLuint read() const { return sampled ? sampled : color; }

    void Destroy(StateCache& state) {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (msaaFbo) glDeleteFramebuffers(1, &msaaFbo);
        for (GLuint* t : {&color, &sampled}) {
            if (!*t) continue;
            glDeleteTextures(1, t);
            state.ForgetTexture(*t);
        }
        GLuint rbs[3] = {depth, msaaColor, msaaDepth};
        for (GLuint rb : rbs) {
            if (rb) glDeleteRenderbuffers(1, &rb);
        }
        *this = GlTarget();
    }

    bool Ensure(StateCache& state, int w, int h, int wantSamples, bool wantDepth, bool wantMips,
                bool wantCopy = false) {
        if (fbo && w == width && h == height && wantSamples == samples && wantDepth == hasDepth &&
            wantMips == mips && (sampled != 0) == wantCopy)
            return true;
        // Made while a view draws (a render texture sampled before any camera drew it): that view's
        // framebuffer is bound again after, not the window's.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        const bool boundIsThis =
            fbo && (static_cast<GLuint>(bound) == fbo || static_cast<GLuint>(bound) == msaaFbo);
        Destroy(state);
        width = std::max(1, w);
        height = std::max(1, h);
        samples = wantSamples > 1 ? wantSamples : 0;
        hasDepth = wantDepth;
        mips = wantMips;
        glGenTextures(1, &color);
        state.BindTexture(kUploadUnit, GL_TEXTURE_2D, color);
        // Unsized and given as BGRA, so that a driver may keep the window's own order: the
        // processor's rasteriser then reads the picture a quarter faster where it is stretched.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        levels = 1;
        if (mips) {
            for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
        }
        if (wantCopy) {
            glGenTextures(1, &sampled);
            state.BindTexture(kUploadUnit, GL_TEXTURE_2D, sampled);
            for (int level = 0; level < levels; ++level) {
                glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, std::max(1, width >> level),
                             std::max(1, height >> level), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        }
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (hasDepth && !samples) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (samples) {
            glGenFramebuffers(1, &msaaFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
            glGenRenderbuffers(1, &msaaColor);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
            if (hasDepth) {
                glGenRenderbuffers(1, &msaaDepth);
                glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                                 height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
            }
            ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, boundIsThis ? drawFbo() : static_cast<GLuint>(bound));
        if (!ok) {
            Log::Errorf("[Graphics] A {} x {} render target ({} samples) could not be made", width, height,
                        samples);
            Destroy(state);
        }
        return ok;
    }

    void Resolve(StateCache& state) {
        if (msaaFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (mips) {
            state.BindTexture(kUploadUnit, GL_TEXTURE_2D, color);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        // A copy of memory, not a drawing: the copy never becomes a picture's target.
        for (int level = 0; sampled && level < levels; ++level) {
            glCopyImageSubData(color, GL_TEXTURE_2D, level, 0, 0, 0, sampled, GL_TEXTURE_2D, level, 0, 0, 0,
                               std::max(1, width >> level), std::max(1, height >> level), 1);
        }
    }
};

// One GPU resource of any kind, by the slot its engine object carries.
struct Slot {
    uint64_t revision = 0;
    uint64_t samplerRevision = 0;
    int mipLimit = -1;
    int anisoCap = -1;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // byte offset and count per sub-mesh
    GLuint texture = 0;
    GLenum target = 0;
    GlTarget rt;
    std::vector<std::pair<uint32_t, std::unique_ptr<GlProgram>>> programs;
    int receivesShadows = -1;  // of a shader: 1 when its pixels read the sun's shadow, -1 not known yet
    int vertexLit = -1;        // of a shader: 1 when it has the variant lit at the vertices, -1 not known yet

    void Destroy(StateCache& state) {
        if (vao) {
            glDeleteVertexArrays(1, &vao);
            state.ForgetVao(vao);
        }
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        if (texture) {
            glDeleteTextures(1, &texture);
            state.ForgetTexture(texture);
        }
        rt.Destroy(state);
        *this = Slot();
    }
};

// A rectangle of shadow-map texels, [x0, x1) x [y0, y1).
struct ShadowRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    ShadowRect Union(const ShadowRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

// A joined run kept from frame to frame: its parts' vertices in the space of the run's first
// item, drawn with that item's model. A run whose parts keep their places relative to the first
// (a truck's body and its fittings) is built and uploaded once, not on every frame.
struct JoinedRun {
    struct Part {
        const Mesh* mesh = nullptr;
        uint64_t revision = 0;
        int subMesh = 0;
        const Material* material = nullptr;
        uint64_t materialRevision = 0;
        Matrix4x4 relative;  // the part's model in the first item's space
    };
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<Part> parts;
    GLsizei indexCount = 0;
    bool coloured = false;  // of materials that differ in colour: each one's is in its vertices
    int lastFrame = -1;

    void Destroy() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
    }
};

struct UiBuffers {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t revision = 0;
    int lastFrame = 0;
    // What the buffers hold, to tell a list rebuilt the same from a changed one.
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    struct Command {
        const Texture* texture;
        uint64_t textureRevision;
        uint32_t firstIndex, indexCount;
        Rect scissor;
        bool hasScissor;
        bool operator==(const Command&) const = default;
    };
    std::vector<Command> commands;
    std::vector<uint8_t> staleCommands;  // 1 for a command whose texture changed since the last frame
    int unchangedFrames = 0;
    // The list drawn once into a layer of its own (premultiplied), shown from there while it stays
    // the same: blending every panel, outline and glyph again each frame cost more than the scene.
    GLuint layerTexture = 0, layerFbo = 0;
    int layerW = 0, layerH = 0;
    bool layerValid = false;
    Rect bounds;  // of the list's vertices, in window pixels
    // The tiles of the layer its triangles can touch, merged into runs along each row (window
    // pixels): the layer is shown through these, so the screen between the panels is not blended.
    std::vector<Rect> cover;
    std::vector<Rect> commandBounds;  // of each command's triangles, for the patches' draws
    // Where the list keeps changing (a clock's digits, a live map), drawn straight over the
    // stretched picture each frame instead of into the layer: a patch costs another pass of the
    // rasteriser. The layer is stale there until the place has stayed the same for a while.
    struct LivePlace {
        int x0, y0, x1, y1;  // window pixels
        int lastChanged;     // frame

        // The changed pixels of `r`, whole and with a pixel of margin for the triangles' edges,
        // within a window of `width` x `height`.
        static LivePlace Around(const Rect& r, int width, int height, int frame) {
            return {std::max(0, static_cast<int>(std::floor(r.xMin())) - 1),
                    std::max(0, static_cast<int>(std::floor(r.yMin())) - 1),
                    std::min(width, static_cast<int>(std::ceil(r.xMax())) + 1),
                    std::min(height, static_cast<int>(std::ceil(r.yMax())) + 1), frame};
        }
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        Rect rect() const {
            return Rect::MinMaxRect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                                    static_cast<float>(y1));
        }
    };
    std::vector<LivePlace> live;
    std::vector<LivePlace> recent;  // where the list changed lately, live or patched, and when
};

// Marks the kCoverTile-pixel tiles the triangles' boxes touch and returns them as one rectangle
// per run of marked tiles in a row.
void CoverOfTriangles(const std::vector<UIVertex>& vertices, const std::vector<uint32_t>& indices,
                      const Rect& bounds, std::vector<uint8_t>& marked, std::vector<Rect>& cover) {
    constexpr float kCoverTile = 32.0f;  // pixels
    cover.clear();
    if (vertices.empty() || indices.size() < 3) return;
    // A pixel lit by a triangle has its centre inside the triangle's box: one pixel of margin.
    const float x0 = std::floor(bounds.xMin()) - 1.0f, y0 = std::floor(bounds.yMin()) - 1.0f;
    const int columns = std::max(1, static_cast<int>(std::ceil((bounds.xMax() + 1.0f - x0) / kCoverTile)));
    const int rows = std::max(1, static_cast<int>(std::ceil((bounds.yMax() + 1.0f - y0) / kCoverTile)));
    marked.assign(static_cast<size_t>(columns * rows), 0);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
        for (size_t k = 0; k < 3; ++k) {
            if (indices[i + k] >= vertices.size()) return;  // a broken list: shown as one rectangle
            lo = Vector2::Min(lo, vertices[indices[i + k]].position);
            hi = Vector2::Max(hi, vertices[indices[i + k]].position);
        }
        const int c0 = std::clamp(static_cast<int>((lo.x - 1.0f - x0) / kCoverTile), 0, columns - 1);
        const int c1 = std::clamp(static_cast<int>((hi.x + 1.0f - x0) / kCoverTile), 0, columns - 1);
        const int r0 = std::clamp(static_cast<int>((lo.y - 1.0f - y0) / kCoverTile), 0, rows - 1);
        const int r1 = std::clamp(static_cast<int>((hi.y + 1.0f - y0) / kCoverTile), 0, rows - 1);
        for (int r = r0; r <= r1; ++r)
            std::fill_n(marked.begin() + r * columns + c0, c1 - c0 + 1, uint8_t{1});
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns;) {
            if (!marked[static_cast<size_t>(r * columns + c)]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns && marked[static_cast<size_t>(r * columns + c)]) ++c;
            cover.push_back(Rect(x0 + static_cast<float>(start) * kCoverTile,
                                 y0 + static_cast<float>(r) * kCoverTile,
                                 static_cast<float>(c - start) * kCoverTile, kCoverTile));
        }
    }
}

}  // namespace

struct GlBackend::Impl {
    std::unique_ptr<GlWindow> window;
    uint32_t generation = 0;
    std::deque<Slot> slots = std::deque<Slot>(1);  // a deque: references stay valid as slots are added
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> pending;
    GLuint frameUbo = 0, emptyVao = 0;
    GlTarget scene;
    int screenW = 1, screenH = 1, renderW = 1, renderH = 1;
    GLuint shadowFbo = 0, shadowTex = 0, dummyShadow = 0;
    int shadowSize = 0;
    ShadowRect lastShadowRect;
    std::unique_ptr<GlProgram> shadowProgram, errorProgram;
    // The scene drawn at a render scale other than 1 is stretched over the window by these, with
    // or without the first screen list's layer; until then it waits here.
    std::unique_ptr<GlProgram> upscaleProgram, layerUpscaleProgram;
    // The same over rectangles: the layer's program only where the layer has anything.
    std::unique_ptr<GlProgram> rectsUpscaleProgram, rectsLayerUpscaleProgram;
    GLuint stretchVao = 0, stretchVbo = 0, stretchIbo = 0;
    std::vector<float> stretchPlain, stretchLayered;  // clip-space corners, two floats each
    struct StretchSpan {
        int x0, y0, x1, y1;  // window pixels
    };
    std::vector<StretchSpan> splitCover, splitHoles;  // SplitStretch's scratch, kept between frames
    std::vector<int> splitEdges, splitXs;
    std::vector<uint32_t> stretchIndices;
    bool upscalePending = false;
    ShaderDesc errorDesc;
    StateCache state;
    std::vector<GlVertex> vertices;
    std::vector<uint32_t> indices;
    std::unordered_map<uint64_t, UiBuffers> uiBuffers;
    UiBuffers screenWarmUpQuad;
    UiBuffers layerQuad;
    std::unordered_map<uint64_t, JoinedRun> joinedRuns;
    std::vector<GlVertex> joinVertices;
    std::vector<uint32_t> joinIndices;
    std::vector<Matrix4x4> joinRelatives;
    int itemsJoined = 0;
    int joinedRunsBuilt = 0;
    std::vector<UIVertex> layerVertices;  // the layer tiles of the list being shown, reused
    std::vector<uint32_t> layerIndices;
    std::vector<uint8_t> coverScratch;  // the tiles marked while a layer's cover is found
    std::vector<Rect> dirtyScratch;     // where the list being shown changed
    int frame = 0;
    int programsBuilt = 0;
    int layersPatched = 0;
    int layersStretchedWith = 0;
    int placesShownLive = 0;
    std::vector<Rect> patchScratch;  // where the layer being shown is drawn again
    int maxSamples = 0;
    float maxAniso = 0;
    bool software = false;
    bool copyTargets = false;  // render textures are read through a copy (GlTarget::sampled)
    std::string device;
    GlFrameBlock block{};

    uint32_t SlotFor(const GpuResource& r) {
        if (r.gpuGeneration() == generation && r.gpuSlot() != 0) return r.gpuSlot();
        uint32_t id;
        if (!freeSlots.empty()) {
            id = freeSlots.back();
            freeSlots.pop_back();
        } else {
            id = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        r.SetGpuSlot(generation, id);
        return id;
    }

    void ReleasePending() {
        for (uint32_t id : pending) {
            slots[id].Destroy(state);
            freeSlots.push_back(id);
        }
        pending.clear();
    }

    // A vertex array over a new vertex and index buffer; bytes are read as normalised colours.
    void MakeVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo, GLsizei stride,
                         std::initializer_list<AttributeDesc> attributes) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        state.BindVao(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        for (const AttributeDesc& a : attributes) {
            glEnableVertexAttribArray(a.index);
            glVertexAttribPointer(a.index, a.size, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                                  stride, reinterpret_cast<void*>(a.offset));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    }

    static Vector3 NormalOf(const Mesh& m, size_t i) {
        const auto& nor = m.normals();
        return nor.size() == m.vertices().size() ? nor[i] : Vector3::up();
    }

    // The mesh's vertex i as the buffers hold it, at `position` with `normal`.
    static GlVertex VertexOf(const Mesh& m, size_t i, const Vector3& position, const Vector3& normal) {
        const size_t n = m.vertices().size();
        const auto& uv = m.uv();
        const auto& uv2 = m.uv2();
        const auto& col = m.colors();
        GlVertex v;
        v.position[0] = position.x;
        v.position[1] = position.y;
        v.position[2] = position.z;
        v.normal[0] = normal.x;
        v.normal[1] = normal.y;
        v.normal[2] = normal.z;
        const Vector2 t0 = uv.size() == n ? uv[i] : Vector2();
        const Vector2 t1 = uv2.size() == n ? uv2[i] : t0;
        v.uv0[0] = t0.x;
        v.uv0[1] = t0.y;
        v.uv1[0] = t1.x;
        v.uv1[1] = t1.y;
        const Color32 c = col.size() == n ? Color32::FromColor(col[i]) : Color32(255, 255, 255, 255);
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
        return v;
    }

    Slot& MeshSlot(const Mesh& m) {
        Slot& s = slots[SlotFor(m)];
        if (s.vao && s.revision == m.revision()) return s;
        s.revision = m.revision();
        const size_t n = static_cast<size_t>(m.vertexCount());
        vertices.resize(n);
        for (size_t i = 0; i < n; ++i) vertices[i] = VertexOf(m, i, Vector3(m.vertices()[i]), NormalOf(m, i));
        indices.clear();
        s.ranges.clear();
        for (int sub = 0; sub < m.subMeshCount(); ++sub) {
            const auto& tris = m.GetTriangles(sub);
            s.ranges.emplace_back(static_cast<uint32_t>(indices.size() * sizeof(uint32_t)),
                                  static_cast<uint32_t>(tris.size()));
            for (int i : tris) indices.push_back(static_cast<uint32_t>(i));
        }
        if (!s.vao) {
            MakeVertexArray(s.vao, s.vbo, s.ibo, sizeof(GlVertex),
                            {{0, 3, GL_FLOAT, offsetof(GlVertex, position)},
                             {1, 3, GL_FLOAT, offsetof(GlVertex, normal)},
                             {2, 2, GL_FLOAT, offsetof(GlVertex, uv0)},
                             {3, 2, GL_FLOAT, offsetof(GlVertex, uv1)},
                             {4, 4, GL_UNSIGNED_BYTE, offsetof(GlVertex, color)}});
        }
        state.BindVao(s.vao);
        const GLenum usage = m.isDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)),
                     vertices.data(), usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), usage);
        return s;
    }

    GlTarget* TargetFor(const RenderTexture& rt) {
        Slot& s = slots[SlotFor(rt)];
        if (!s.rt.fbo || s.revision != rt.revision()) {
            s.revision = rt.revision();
            const int samples = std::min(rt.antiAliasing() > 1 ? rt.antiAliasing() : 0, maxSamples);
            if (!s.rt.Ensure(state, rt.width(), rt.height(), samples, rt.depth() > 0, rt.useMipMap(),
                             copyTargets))
                return nullptr;
            s.samplerRevision = 0;
        }
        if (s.samplerRevision != rt.samplerRevision() || s.anisoCap != AnisotropyCapKey()) {
            s.samplerRevision = rt.samplerRevision();
            s.anisoCap = AnisotropyCapKey();
            for (GLuint texture : {s.rt.color, s.rt.sampled}) {
                if (!texture) continue;
                state.BindTexture(kUploadUnit, GL_TEXTURE_2D, texture);
                ApplySampler(GL_TEXTURE_2D, rt);
            }
        }
        return &s.rt;
    }

    void ApplySampler(GLenum target, const Texture& t) {
        const bool mips = t.mipmapCount() > 1;
        GLint minFilter = GL_NEAREST, magFilter = GL_NEAREST;
        switch (t.filterMode()) {
            case FilterMode::Point:
                minFilter = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
                break;
            case FilterMode::Bilinear:
                minFilter = mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
                magFilter = GL_LINEAR;
                break;
            case FilterMode::Trilinear:
                minFilter = mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
                magFilter = GL_LINEAR;
                break;
        }
        const GLint wrap = t.wrapMode() == TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                           : t.wrapMode() == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                                     : GL_REPEAT;
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
        glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
        if (maxAniso > 1)
            glTexParameterf(target, kAnisotropy,
                            std::clamp(static_cast<float>(t.anisoLevel()), 1.0f, AnisotropyCap()));
    }

    // A software rasteriser's anisotropic filter loops over texels per pixel, more the flatter the
    // surface is seen: a long road repeating its texture far ahead cost seconds a frame. Trilinear
    // mipmaps sample such a surface at a fixed cost, so there it is always off.
    float AnisotropyCap() const {
        if (software || maxAniso <= 1) return 1.0f;
        return std::min(maxAniso, static_cast<float>(QualitySettings::maxAnisotropy()));
    }
    int AnisotropyCapKey() const { return static_cast<int>(AnisotropyCap()); }

    // The GL texture of any engine texture, uploaded when its pixels changed.
    GLuint TextureId(const Texture& t, GLenum& target) {
        if (t.dimension() == TextureDimension::RenderTarget) {
            GlTarget* rt = TargetFor(static_cast<const RenderTexture&>(t));
            target = GL_TEXTURE_2D;
            return rt ? rt->read() : TextureId(*Texture2D::whiteTexture(), target);
        }
        Slot& s = slots[SlotFor(t)];
        if (!s.texture || s.revision != t.revision()) {
            s.revision = t.revision();
            if (!s.texture) glGenTextures(1, &s.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            if (t.dimension() == TextureDimension::Tex2DArray) {
                const auto& a = static_cast<const Texture2DArray&>(t);
                s.target = GL_TEXTURE_2D_ARRAY;
                state.BindTexture(kUploadUnit, s.target, s.texture);
                glTexImage3D(s.target, 0, GL_RGBA8, a.width(), a.height(), a.depth(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, a.pixels().data());
            } else {
                const auto& tex = static_cast<const Texture2D&>(t);
                s.target = GL_TEXTURE_2D;
                state.BindTexture(kUploadUnit, s.target, s.texture);
                GLint internal = GL_RGBA8;
                GLenum format = GL_RGBA;
                if (tex.format() == TextureFormat::RGB24) {
                    internal = GL_RGB8;
                    format = GL_RGB;
                } else if (tex.format() == TextureFormat::Alpha8) {
                    // Glyph atlases: read as white with the coverage in alpha.
                    internal = GL_R8;
                    format = GL_RED;
                }
                glTexImage2D(GL_TEXTURE_2D, 0, internal, tex.width(), tex.height(), 0, format,
                             GL_UNSIGNED_BYTE, tex.rawData().data());
                const GLint swizzle[4] = {format == GL_RED ? GL_ONE : GL_RED,
                                          format == GL_RED ? GL_ONE : GL_GREEN,
                                          format == GL_RED ? GL_ONE : GL_BLUE,
                                          format == GL_RED ? GL_RED : (format == GL_RGB ? GL_ONE : GL_ALPHA)};
                glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
            }
            glTexParameteri(s.target, GL_TEXTURE_MAX_LEVEL, t.mipmapCount() - 1);
            if (t.mipmapCount() > 1) glGenerateMipmap(s.target);
            s.samplerRevision = 0;
            s.mipLimit = -1;
        }
        if (s.samplerRevision != t.samplerRevision() || s.anisoCap != AnisotropyCapKey() ||
            s.mipLimit != QualitySettings::globalTextureMipmapLimit()) {
            state.BindTexture(kUploadUnit, s.target, s.texture);
            if (s.samplerRevision != t.samplerRevision() || s.anisoCap != AnisotropyCapKey())
                ApplySampler(s.target, t);
            s.samplerRevision = t.samplerRevision();
            s.anisoCap = AnisotropyCapKey();
            s.mipLimit = QualitySettings::globalTextureMipmapLimit();
            glTexParameteri(s.target, GL_TEXTURE_BASE_LEVEL, std::min(s.mipLimit, t.mipmapCount() - 1));
        }
        target = s.target;
        return s.texture;
    }

    Slot& ShaderSlot(const Shader& shader) {
        Slot& s = slots[SlotFor(shader)];
        if (s.revision != shader.revision()) {
            s.programs.clear();
            s.receivesShadows = -1;
            s.revision = shader.revision();
        }
        return s;
    }

    static void Sources(const Shader& shader, std::string& vs, std::string& fs) {
        const ShaderDesc& d = shader.desc();
        if (shader.isBuiltin()) {
            GlShaderSources::Builtin(d.name, vs, fs);
        } else {
            vs = d.vertexSource;
            fs = d.fragmentSource;
        }
    }

    // Whether the shader's pixels read the sun's shadow: only those get a shadowed variant.
    bool ReceivesShadows(const Shader& shader) {
        Slot& s = ShaderSlot(shader);
        if (s.receivesShadows < 0) {
            std::string vs, fs;
            Sources(shader, vs, fs);
            s.receivesShadows =
                fs.find("HvShadow") != std::string::npos || fs.find("HvLighting") != std::string::npos;
        }
        return s.receivesShadows > 0;
    }

    // The built-in Lit surfaces have a variant lit at the vertices; known once per shader, not
    // by comparing names for every item of every frame.
    bool HasVertexLitVariant(const Shader& shader) {
        Slot& s = ShaderSlot(shader);
        if (s.vertexLit < 0) s.vertexLit = shader.isBuiltin() && shader.desc().name == "Lit";
        return s.vertexLit > 0;
    }

    GlProgram* ProgramFor(Shader& shader, uint32_t mask) {
        Slot& s = ShaderSlot(shader);
        for (auto& [m, p] : s.programs) {
            if (m == mask) return p.get();
        }
        std::string vs, fs;
        const ShaderDesc& d = shader.desc();
        Sources(shader, vs, fs);
        std::vector<std::string> defines;
        for (size_t i = 0; i < d.keywords.size(); ++i) {
            if (mask & (1u << i)) defines.push_back(d.keywords[i]);
        }
        static const std::string noMainTexture = "HV_NO_MAIN_TEXTURE";
        if (mask & kNoMainTexture) defines.push_back(noMainTexture);
        static const std::string shadows = "HV_SHADOWS";
        if (mask & kShadowVariant) defines.push_back(shadows);
        static const std::string stars = "HV_STARS";
        if (mask & kStarsVariant) defines.push_back(stars);
        static const std::string vertexLit = "HV_VERTEX_LIT";
        if (mask & kVertexLitVariant) defines.push_back(vertexLit);
        static const std::string noLocalLights = "HV_NO_LOCAL_LIGHTS";
        if (mask & kNoLocalLightsVariant) defines.push_back(noLocalLights);
        std::string log;
        auto program = GlProgram::Build(vs, fs, defines, log);
        ++programsBuilt;
        state.program = ~0u;  // linking leaves the new program in use
        if (!program) {
            Log::Errorf("[Shader] '{}' failed to compile: {}", d.name, log);
            shader.SetCompileResult(false, log);
        } else if (mask == 0) {
            shader.SetCompileResult(true, {});
        }
        if (program) program->joinable = shader.isBuiltin() && (d.name == "Lit" || d.name == "Unlit");
        GlProgram* raw = program.get();
        s.programs.emplace_back(mask, std::move(program));
        return raw;
    }

    // Built-in shaders skip sampling a main texture the material does not have: on a software
    // rasteriser a texture read is a good part of a pixel's cost.
    static uint32_t VariantOf(const Material& m, const PropertySheet* block) {
        uint32_t mask = m.keywordMask();
        if (!m.shader()->isBuiltin()) return mask;
        const ShaderPropertyValue* t = block ? block->Find(ShaderIds::MainTex) : nullptr;
        if (!t) t = m.properties().Find(ShaderIds::MainTex);
        if (!t || !t->texture) mask |= kNoMainTexture;
        return mask;
    }

    void ApplyState(const ShaderDesc& d) {
        state.SetBlend(d.blend);
        state.SetDepthWrite(d.zWrite);
        state.SetCull(d.cull);
    }

    const Texture& DefaultTexture(int propertyId) {
        if (propertyId == ShaderIds::ShadowTex) return *Texture2D::defaultParticleTexture();
        if (propertyId == ShaderIds::CloudTex) return *Texture2D::cloudNoiseTexture();
        return *Texture2D::whiteTexture();
    }

    void BindMaterial(const GlProgram& p, const Material& m, const PropertySheet* blockSheet) {
        const PropertySheet& own = m.properties();
        const Shader& shader = *m.shader();
        for (const GlMaterialUniform& u : p.uniforms) {
            const ShaderPropertyValue* v = blockSheet ? blockSheet->Find(u.propertyId) : nullptr;
            if (!v) v = own.Find(u.propertyId);
            Vector4 value;
            if (v) {
                value = u.kind == GlMaterialUniform::Kind::ScaleOffset ? v->scaleOffset : v->value;
            } else if (u.kind == GlMaterialUniform::Kind::ScaleOffset) {
                value = {1, 1, 0, 0};
            } else if (const ShaderPropertyDesc* d = shader.FindProperty(u.propertyId)) {
                value = d->defaultValue;
            }
            switch (u.kind) {
                case GlMaterialUniform::Kind::Float:
                    glUniform1f(u.location, value.x);
                    break;
                case GlMaterialUniform::Kind::Int:
                    glUniform1i(u.location, static_cast<GLint>(value.x));
                    break;
                case GlMaterialUniform::Kind::Vec2:
                    glUniform2f(u.location, value.x, value.y);
                    break;
                case GlMaterialUniform::Kind::Vec3:
                    glUniform3f(u.location, value.x, value.y, value.z);
                    break;
                case GlMaterialUniform::Kind::Vec4:
                case GlMaterialUniform::Kind::ScaleOffset:
                    glUniform4f(u.location, value.x, value.y, value.z, value.w);
                    break;
                case GlMaterialUniform::Kind::Sampler2D:
                case GlMaterialUniform::Kind::Sampler2DArray: {
                    const Texture* t = v && v->texture ? v->texture.get() : &DefaultTexture(u.propertyId);
                    if (u.kind == GlMaterialUniform::Kind::Sampler2DArray &&
                        t->dimension() != TextureDimension::Tex2DArray) {
                        continue;  // nothing sensible to bind for an array sampler
                    }
                    GLenum target = GL_TEXTURE_2D;
                    const GLuint id = TextureId(*t, target);
                    state.BindTexture(u.unit, target, id);
                    break;
                }
            }
        }
    }

    void SetObjectUniforms(const GlProgram& p, const DrawItem& item) {
        glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
        if (p.normalMatrix >= 0) {
            float nm[9];
            NormalMatrix(item.model, nm);
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, nm);
        }
        if (p.lightCount >= 0) {
            GLint index[8] = {};
            for (int i = 0; i < item.lightCount; ++i) index[i] = item.lights[i];
            glUniform4iv(p.lightIndex, 2, index);
            glUniform1i(p.lightCount, item.lightCount);
        }
        if (p.receiveShadows >= 0) glUniform1f(p.receiveShadows, item.receiveShadows ? 1.0f : 0.0f);
    }

    void DrawMesh(const DrawItem& item) {
        Slot& mesh = MeshSlot(item.mesh->drawn());
        if (item.subMesh >= static_cast<int>(mesh.ranges.size())) return;
        state.BindVao(mesh.vao);
        const auto [offset, count] = mesh.ranges[static_cast<size_t>(item.subMesh)];
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(offset)));
    }

    // A small mesh is drawn joined with its neighbours in the list when they share its material
    // and lights: on a software renderer each draw costs more than moving a few hundred vertices
    // into the world on the processor.
    static bool SmallEnoughToJoin(const DrawItem& item) {
        return RenderView::SmallEnoughToJoin(item.mesh->drawn(), item.subMesh);
    }

    // The end of the run of items from `first` that can be drawn as one with it. Receiving the
    // sun's shadow picks another program only in a shadowed view.
    static size_t JoinedRunEnd(const std::vector<DrawItem>& items, size_t first, bool shadowed) {
        const DrawItem& a = items[first];
        if (a.block || !SmallEnoughToJoin(a)) return first + 1;
        size_t end = first + 1;
        while (end < items.size()) {
            const DrawItem& b = items[end];
            if ((b.material != a.material && !b.material->LooksAlike(*a.material)) || b.block ||
                (shadowed && b.receiveShadows != a.receiveShadows) ||
                b.lightCount != a.lightCount || !std::equal(a.lights, a.lights + a.lightCount, b.lights) ||
                !SmallEnoughToJoin(b))
                break;
            ++end;
        }
        return end;
    }

    // Whether two placements of a part are the same to well under a pixel: the products of
    // models far from the origin differ in their last bits from frame to frame.
    static bool SamePlace(const Matrix4x4& a, const Matrix4x4& b) {
        constexpr float kTurn = 1e-4f;   // of the unit axes
        constexpr float kShift = 1e-3f;  // m
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 3; ++row) {
                const float limit = col == 3 ? kShift : kTurn;
                if (std::fabs(a(row, col) - b(row, col)) > limit) return false;
            }
        }
        return true;
    }

    // The run of items [first, end) kept for this use in the frame: a second run of the same
    // pieces in one frame (another truck of the model) has one of its own.
    JoinedRun& JoinedRunFor(const std::vector<DrawItem>& items, size_t first, size_t end) {
        const DrawItem& a = items[first];
        uint64_t key = std::hash<const void*>{}(a.material);
        const auto mix = [&key](uint64_t v) { key ^= v + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2); };
        mix(std::hash<const void*>{}(&a.mesh->drawn()));
        mix(static_cast<uint64_t>(a.subMesh));
        mix(static_cast<uint64_t>(end - first));
        for (uint64_t use = 0;; ++use) {
            JoinedRun& run = joinedRuns[key + use * 0x632be59bd9b4e019ull];
            if (run.lastFrame != frame) {
                run.lastFrame = frame;
                return run;
            }
        }
    }

    // Draws items [first, end) as one. Their vertices are moved on the processor into the first
    // item's space, as the vertex shader would move them into the world, and kept while the parts
    // stay where they were relative to the first.
    // True when the bound material's colour was replaced: the next item binds its own again.
    bool DrawJoined(const GlProgram& p, const std::vector<DrawItem>& items, size_t first, size_t end) {
        Matrix4x4 base = items[first].model;
        Matrix4x4 toBase = base.inverse();
        if (toBase == Matrix4x4::zero()) {  // singular: the parts go straight into the world
            base = Matrix4x4::identity();
            toBase = base;
        }
        joinRelatives.clear();
        for (size_t k = first; k < end; ++k) joinRelatives.push_back(toBase * items[k].model);
        JoinedRun& run = JoinedRunFor(items, first, end);
        bool same = run.vao && run.parts.size() == end - first;
        for (size_t k = first; same && k < end; ++k) {
            const JoinedRun::Part& part = run.parts[k - first];
            const Mesh& m = items[k].mesh->drawn();
            same = part.mesh == &m && part.revision == m.revision() && part.subMesh == items[k].subMesh &&
                   part.material == items[k].material && part.materialRevision == items[k].material->revision() &&
                   SamePlace(part.relative, joinRelatives[k - first]);
        }
        if (!same) BuildJoined(run, items, first, end);
        state.BindVao(run.vao);
        DrawItem placed = items[first];
        placed.model = base;
        SetObjectUniforms(p, placed);
        // The first material is bound; the colours are the vertices' own.
        if (run.coloured && p.mainColor >= 0) glUniform4f(p.mainColor, 1, 1, 1, 1);
        glDrawElements(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT, nullptr);
        itemsJoined += static_cast<int>(end - first);
        return run.coloured;
    }

    void BuildJoined(JoinedRun& run, const std::vector<DrawItem>& items, size_t first, size_t end) {
        joinVertices.clear();
        joinIndices.clear();
        run.parts.clear();
        run.coloured = false;
        for (size_t k = first + 1; k < end; ++k) run.coloured |= items[k].material != items[first].material;
        for (size_t k = first; k < end; ++k) {
            const DrawItem& item = items[k];
            const Mesh& m = item.mesh->drawn();
            const Matrix4x4& relative = joinRelatives[k - first];
            run.parts.push_back({&m, m.revision(), item.subMesh, item.material, item.material->revision(), relative});
            const Color tint = item.material->color();
            const size_t n = static_cast<size_t>(m.vertexCount());
            float nm[9];
            NormalMatrix(relative, nm);
            const auto at = static_cast<uint32_t>(joinVertices.size());
            for (size_t i = 0; i < n; ++i) {
                const Vector3 o = NormalOf(m, i);
                // Turned as the vertex shader turns it, unnormalised: the pixels normalise what
                // they get, and the first item's normal matrix times this one is the part's own.
                const Vector3 turned(nm[0] * o.x + nm[3] * o.y + nm[6] * o.z,
                                     nm[1] * o.x + nm[4] * o.y + nm[7] * o.z,
                                     nm[2] * o.x + nm[5] * o.y + nm[8] * o.z);
                GlVertex v = VertexOf(m, i, relative.MultiplyPoint3x4(m.vertices()[i]), turned);
                if (run.coloured) {
                    const float c[4] = {tint.r, tint.g, tint.b, tint.a};
                    for (int ch = 0; ch < 4; ++ch)
                        v.color[ch] = static_cast<uint8_t>(std::lround(static_cast<float>(v.color[ch]) * c[ch]));
                }
                joinVertices.push_back(v);
            }
            for (int i : m.GetTriangles(item.subMesh)) {
                if (static_cast<size_t>(i) < n) joinIndices.push_back(at + static_cast<uint32_t>(i));
            }
        }
        if (!run.vao) {
            MakeVertexArray(run.vao, run.vbo, run.ibo, sizeof(GlVertex),
                            {{0, 3, GL_FLOAT, offsetof(GlVertex, position)},
                             {1, 3, GL_FLOAT, offsetof(GlVertex, normal)},
                             {2, 2, GL_FLOAT, offsetof(GlVertex, uv0)},
                             {3, 2, GL_FLOAT, offsetof(GlVertex, uv1)},
                             {4, 4, GL_UNSIGNED_BYTE, offsetof(GlVertex, color)}});
        }
        state.BindVao(run.vao);
        glBindBuffer(GL_ARRAY_BUFFER, run.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(joinVertices.size() * sizeof(GlVertex)),
                     joinVertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(joinIndices.size() * sizeof(uint32_t)),
                     joinIndices.data(), GL_STATIC_DRAW);
        run.indexCount = static_cast<GLsizei>(joinIndices.size());
        ++joinedRunsBuilt;
    }

    // Runs not drawn for a few seconds are dropped.
    void DropOldJoinedRuns() {
        for (auto it = joinedRuns.begin(); it != joinedRuns.end();) {
            if (frame - it->second.lastFrame > 300) {
                it->second.Destroy();
                it = joinedRuns.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Switches program and material only when they change (the lists come sorted by both). A
    // warm-up view draws each item in every variant a later view could pick for it; a run of
    // small meshes of one material is drawn as one.
    void DrawItems(const RenderView& v, const std::vector<DrawItem>& items) {
        const bool perPixel = QualitySettings::perPixelLighting();
        const GlProgram* lastProgram = nullptr;
        const Material* lastMaterial = nullptr;
        uint64_t lastRevision = 0;
        const PropertySheet* lastBlock = nullptr;
        for (size_t at = 0; at < items.size(); ++at) {
            const DrawItem& item = items[at];
            const Material& m = *item.material;
            Shader& shader = *m.shader();
            const uint32_t base = VariantOf(m, item.block);
            const bool shadowed = ReceivesShadows(shader);
            // Lit at the vertices only where no pixel reads the sun's shadow.
            const bool vertexLit = !perPixel && HasVertexLitVariant(shader);
            uint32_t variants[3] = {base, base, base};
            int count = 1;
            if (v.warmUp) {
                if (vertexLit) {
                    variants[0] |= kVertexLitVariant;
                    variants[count++] |= kVertexLitVariant | kNoLocalLightsVariant;
                }
                if (shadowed && v.warmUpShadows) variants[count++] |= kShadowVariant;
            } else if (shadowed && v.shadows && item.receiveShadows) {
                variants[0] |= kShadowVariant;
            } else if (vertexLit && !v.shadows) {
                variants[0] |= item.lightCount > 0 ? kVertexLitVariant : kVertexLitVariant | kNoLocalLightsVariant;
            }
            for (int k = 0; k < count; ++k) {
                GlProgram* p = ProgramFor(shader, variants[k]);
                const ShaderDesc* desc = &shader.desc();
                if (!p) {
                    p = errorProgram.get();
                    desc = &errorDesc;
                }
                if (p != lastProgram) {
                    state.UseProgram(p->id);
                    lastProgram = p;
                    lastMaterial = nullptr;
                }
                ApplyState(*desc);
                if (&m != lastMaterial || m.revision() != lastRevision || item.block != lastBlock) {
                    BindMaterial(*p, m, item.block);
                    lastMaterial = &m;
                    lastRevision = m.revision();
                    lastBlock = item.block;
                }
                if (count == 1 && p->joinable) {
                    const size_t end = JoinedRunEnd(items, at, v.shadows);
                    if (end - at > 1) {
                        if (DrawJoined(*p, items, at, end)) lastMaterial = nullptr;
                        at = end - 1;
                        continue;
                    }
                }
                SetObjectUniforms(*p, item);
                DrawMesh(item);
            }
        }
    }

    void DrawShadowMap(const RenderView& v) {
        if (shadowSize != v.shadowMapSize) {
            if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
            if (shadowTex) {
                glDeleteTextures(1, &shadowTex);
                state.ForgetTexture(shadowTex);
            }
            shadowSize = v.shadowMapSize;
            shadowTex = MakeDepthTexture(shadowSize);
            lastShadowRect = {0, 0, shadowSize, shadowSize};  // a new map holds nothing yet
            glGenFramebuffers(1, &shadowFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
            state.Reset();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        state.SetDepthWrite(true);
        // Only the texels the casters cover now or covered last frame are cleared: the rest of
        // the map still holds the far depth. A full clear of a large map is most of the pass's
        // cost on a software renderer.
        const ShadowRect drawn = CastersRect(v);
        const ShadowRect clear = drawn.Union(lastShadowRect);
        lastShadowRect = drawn;
        if (clear.Empty()) return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(clear.x0, clear.y0, clear.x1 - clear.x0, clear.y1 - clear.y0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        if (drawn.Empty()) return;
        state.SetBlend(BlendMode::Opaque);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 4.0f);
        state.UseProgram(shadowProgram->id);
        glUniformMatrix4fv(shadowProgram->lightViewProjection, 1, GL_FALSE, v.shadowViewProjection.m);
        for (const DrawItem& item : v.shadowCasters) {
            // Only the faces turned away from the sun: closed shapes cast the same shadow with
            // less acne, and the ground facing the sun costs no fill at all in the map.
            state.SetCull(item.twoSidedShadow ? CullMode::Off : CullMode::Front);
            glUniformMatrix4fv(shadowProgram->model, 1, GL_FALSE, item.model.m);
            DrawMesh(item);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // The texels of the shadow map the casters' bounds cover, with a margin for the filter taps.
    ShadowRect CastersRect(const RenderView& v) const {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const DrawItem& item : v.shadowCasters) {
            const Bounds& b = item.renderer->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                corner & 4 ? b.max().z : b.min().z);
                const Vector4 c = v.shadowViewProjection * Vector4(p.x, p.y, p.z, 1.0f);
                x0 = std::min(x0, c.x);
                x1 = std::max(x1, c.x);
                y0 = std::min(y0, c.y);
                y1 = std::max(y1, c.y);
            }
        }
        if (x0 > x1) return {};
        const float half = 0.5f * static_cast<float>(shadowSize);
        const auto texel = [&](float ndc, float pad) {
            // Clamped as a float first: a caster far outside the map must not overflow the int.
            const float t = std::clamp(std::floor((ndc + 1.0f) * half + pad), 0.0f, 2.0f * half);
            return static_cast<int>(t);
        };
        return {texel(x0, -2.0f), texel(y0, -2.0f), texel(x1, 3.0f), texel(y1, 3.0f)};
    }

    GLuint MakeDepthTexture(int size) {
        GLuint t = 0;
        glGenTextures(1, &t);
        state.BindTexture(kUploadUnit, GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        return t;
    }

    // A warm-up draws the sky in both variants, stars or none, whatever its camera clears with.
    void DrawSky(const RenderView& v) {
        if (!v.skybox || (v.clearFlags != CameraClearFlags::Skybox && !v.warmUp)) return;
        Shader& shader = *v.skybox->shader();
        const uint32_t base = v.skybox->keywordMask();
        const bool builtin = shader.isBuiltin() && shader.desc().name == "Skybox";
        const ShaderPropertyValue* stars = v.skybox->properties().Find(ShaderIds::StarAmount);
        const bool starry = builtin && stars && stars->value.x > 0.0f;
        const bool both = v.warmUp && builtin;
        const uint32_t variants[2] = {starry && !both ? base | kStarsVariant : base, base | kStarsVariant};
        const int count = both ? 2 : 1;
        for (int k = 0; k < count; ++k) {
            GlProgram* p = ProgramFor(shader, variants[k]);
            if (!p) return;
            state.UseProgram(p->id);
            state.SetBlend(BlendMode::Opaque);
            state.SetDepthWrite(false);
            state.SetCull(CullMode::Off);
            BindMaterial(*p, *v.skybox, nullptr);
            state.BindVao(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }

    // Within the viewport at (vx, vy), vw x vh pixels.
    void DrawProjectors(const RenderView& v, int vx, int vy, int vw, int vh) {
        if (v.projectors.empty()) return;
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
        glEnable(GL_SCISSOR_TEST);
        for (const ProjectorDraw& pd : v.projectors) {
            const Material& m = *pd.material;
            GlProgram* p = ProgramFor(*m.shader(), m.keywordMask());
            if (!p) continue;
            // A blob under a truck covers a few hundred pixels of a ground drawn across the
            // screen: on a software rasteriser the rest of the ground would be shaded to be
            // discarded.
            const Rect& a = pd.viewportArea;
            const int x0 = vx + static_cast<int>(std::floor(a.xMin() * static_cast<float>(vw)));
            const int y0 = vy + static_cast<int>(std::floor(a.yMin() * static_cast<float>(vh)));
            const int x1 = vx + static_cast<int>(std::ceil(a.xMax() * static_cast<float>(vw)));
            const int y1 = vy + static_cast<int>(std::ceil(a.yMax() * static_cast<float>(vh)));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            state.UseProgram(p->id);
            ApplyState(m.shader()->desc());
            BindMaterial(*p, m, nullptr);
            if (p->projectorMatrix >= 0)
                glUniformMatrix4fv(p->projectorMatrix, 1, GL_FALSE, pd.viewProjection.m);
            if (p->projectorDir >= 0)
                glUniform3f(p->projectorDir, pd.direction.x, pd.direction.y, pd.direction.z);
            for (uint32_t i = 0; i < pd.receiverCount; ++i) {
                const DrawItem& item = v.projectorReceivers[pd.firstReceiver + i];
                SetObjectUniforms(*p, item);
                DrawMesh(item);
            }
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    GlProgram* UiProgram() {
        static std::shared_ptr<Shader> ui = Shader::Find("UI");
        return ProgramFor(*ui, 0);
    }

    void DeleteLayer(UiBuffers& b) {
        if (b.layerFbo) glDeleteFramebuffers(1, &b.layerFbo);
        if (b.layerTexture) {
            glDeleteTextures(1, &b.layerTexture);
            state.ForgetTexture(b.layerTexture);
        }
        b.layerFbo = b.layerTexture = 0;
        b.layerValid = false;
    }

    static int UiTextureUnit(const GlProgram& p) {
        int unit = 1;
        for (const auto& u : p.uniforms) {
            if (u.kind == GlMaterialUniform::Kind::Sampler2D) unit = u.unit;
        }
        return unit;
    }

    // The window's own buffer, blended, without depth: how the screen lists draw.
    void BeginScreenDrawing(int width, int height) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        state.SetBlend(BlendMode::Alpha);
        state.SetDepthWrite(false);
        state.SetCull(CullMode::Off);
    }

    // How a list differs from what the buffers hold (the buffers then take it). A list showing a
    // render texture counts as changed: its pixels change without the list.
    enum class ListChange { Same, Within, Changed };
    static Rect BoundsOfTriangle(const std::vector<UIVertex>& v, const uint32_t* tri) {
        Vector2 lo = v[tri[0]].position, hi = lo;
        for (int k = 1; k < 3; ++k) {
            lo = Vector2::Min(lo, v[tri[k]].position);
            hi = Vector2::Max(hi, v[tri[k]].position);
        }
        return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    static Rect Union(const Rect& a, const Rect& b) {
        if (a.width <= 0 && a.height <= 0) return b;
        return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                                std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
    }
    // Adds `r` to a few rectangles, joining it with those it touches or nearly touches: two numbers
    // far apart on the screen are drawn again as two small patches, not one large one.
    static void AddDirty(std::vector<Rect>& rects, Rect r) {
        constexpr float kNear = 16.0f;  // pixels
        constexpr size_t kMaxRects = 6;
        for (size_t i = 0; i < rects.size();) {
            const Rect& o = rects[i];
            if (r.xMin() <= o.xMax() + kNear && o.xMin() <= r.xMax() + kNear && r.yMin() <= o.yMax() + kNear &&
                o.yMin() <= r.yMax() + kNear) {
                r = Union(r, o);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        if (rects.size() >= kMaxRects) {
            r = Union(r, rects.back());
            rects.pop_back();
        }
        rects.push_back(r);
    }
    // With the same triangles, commands and scissors, a list whose vertices or textures changed
    // only in places is Within: `dirty` then covers those triangles where they were and are.
    static ListChange Compare(UiBuffers& b, const DrawList2D& list, std::vector<Rect>& dirty) {
        dirty.clear();
        const auto& vertices = list.vertices();
        const auto& indices = list.indices();
        bool shape = b.vertices.size() == vertices.size() && b.indices.size() == indices.size() &&
                     b.commands.size() == list.commands().size() &&
                     std::equal(b.indices.begin(), b.indices.end(), indices.begin());
        bool live = false, textures = false;
        const size_t commandsBefore = b.commands.size();
        b.commands.resize(list.commands().size());
        b.staleCommands.assign(b.commands.size(), 0);
        for (size_t i = 0; i < list.commands().size(); ++i) {
            const DrawCommand2D& c = list.commands()[i];
            const Texture* t = c.texture.get();
            live = live || (t && t->dimension() == TextureDimension::RenderTarget);
            const UiBuffers::Command now{t, t ? t->revision() : 0, c.firstIndex, c.indexCount, c.scissor,
                                         c.hasScissor};
            if (i < commandsBefore && b.commands[i] != now) {
                UiBuffers::Command sameTexture = b.commands[i];
                sameTexture.texture = now.texture;
                sameTexture.textureRevision = now.textureRevision;
                // A texture drawn into since (a glyph added to the atlas) or another texture on the
                // same triangles (a digit's picture): those triangles again.
                if (sameTexture == now) {
                    b.staleCommands[i] = 1;
                    textures = true;
                } else {
                    shape = false;
                }
            }
            b.commands[i] = now;
        }
        const bool verticesSame =
            shape && std::memcmp(b.vertices.data(), vertices.data(), vertices.size() * sizeof(UIVertex)) == 0;
        ListChange change = ListChange::Changed;
        if (shape && verticesSame && !textures) {
            change = ListChange::Same;
        } else if (shape) {
            change = ListChange::Within;
            for (size_t ci = 0; ci < b.commands.size(); ++ci) {
                const UiBuffers::Command& c = b.commands[ci];
                for (uint32_t i = c.firstIndex; i + 2 < c.firstIndex + c.indexCount && i + 2 < indices.size(); i += 3) {
                    const uint32_t* tri = &indices[i];
                    if (tri[0] >= vertices.size() || tri[1] >= vertices.size() || tri[2] >= vertices.size())
                        return ListChange::Changed;
                    bool moved = b.staleCommands[ci] != 0;
                    for (int k = 0; k < 3 && !moved; ++k)
                        moved = std::memcmp(&b.vertices[tri[k]], &vertices[tri[k]], sizeof(UIVertex)) != 0;
                    if (!moved) continue;
                    AddDirty(dirty, Union(BoundsOfTriangle(b.vertices, tri), BoundsOfTriangle(vertices, tri)));
                }
            }
        }
        if (change != ListChange::Same) {
            b.vertices.assign(vertices.begin(), vertices.end());
            b.indices.assign(indices.begin(), indices.end());
            Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
            for (const UIVertex& v : b.vertices) {
                lo = Vector2::Min(lo, v.position);
                hi = Vector2::Max(hi, v.position);
            }
            b.bounds = b.vertices.empty() ? Rect() : Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
        }
        return live ? ListChange::Changed : change;
    }

    // A screen list: drawn straight while it changes as a whole, from its layer once it has stayed
    // the same. A change in places (a needle, a number, a bar) is drawn again into the layer only
    // where it was and is: a HUD whose speed changes every frame still costs one pass of its layer.
    void DrawScreenList(const DrawList2D& list, const Matrix4x4& ortho, int width, int height) {
        bool straight = false;
        if (UiBuffers* layer = PrepareLayer(list, ortho, width, height, straight, false)) {
            DrawLayer(*layer, ortho, width, height);
        } else if (straight) {
            DrawList(list, ortho, height);
        }
    }

    // Brings the list's layer up to date and returns it when the list shows through it; null when
    // the list is to be drawn straight (`straight`) or has nothing to draw. With `live` the places
    // that keep changing are left to DrawLive, over the picture the layer is stretched with.
    UiBuffers* PrepareLayer(const DrawList2D& list, const Matrix4x4& ortho, int width, int height, bool& straight,
                            bool live) {
        straight = false;
        if (list.indices().empty()) return nullptr;
        GlProgram* p = UiProgram();
        if (!p) return nullptr;
        UiBuffers& b = uiBuffers[list.id()];
        b.lastFrame = frame;
        std::vector<Rect>& dirty = dirtyScratch;
        ListChange change = Compare(b, list, dirty);
        if (b.layerW != width || b.layerH != height) b.layerValid = false;
        // A change over most of the list (a fade) is cheaper drawn straight than into the layer and
        // out again.
        const float area = b.bounds.width * b.bounds.height;
        float dirtyArea = 0;
        for (const Rect& r : dirty) dirtyArea += r.width * r.height;
        if (change == ListChange::Within && dirtyArea > 0.5f * area) change = ListChange::Changed;
        if (change == ListChange::Changed) b.layerValid = false;
        b.unchangedFrames = change == ListChange::Changed ? 0 : b.unchangedFrames + 1;
        // A list that changes every frame as a whole is drawn straight: a layer would add a pass.
        if (b.unchangedFrames < 2) {
            straight = true;
            return nullptr;
        }
        if (!b.layerValid) {
            if (!EnsureLayer(b, width, height)) {
                straight = true;
                return nullptr;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, b.layerFbo);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            // Alpha blending into a clear layer leaves colour times coverage: premultiplied.
            DrawList(list, ortho, height);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            b.layerValid = true;
            b.live.clear();
            CoverOfTriangles(b.vertices, b.indices, b.bounds, coverScratch, b.cover);
            if (b.cover.empty()) b.cover.push_back(b.bounds);
        } else {
            std::vector<Rect>& patch = patchScratch;
            patch.clear();
            if (change == ListChange::Within) {
                if (live) {
                    TakeLive(b, dirty, width, height, patch);
                } else {
                    patch.assign(dirty.begin(), dirty.end());
                }
            }
            // Places that stopped changing go into the layer; all of them when nothing is laid
            // over the stretch this frame.
            for (auto it = b.live.begin(); it != b.live.end();) {
                if (!live || frame - it->lastChanged >= kLiveSettleFrames) {
                    patch.push_back(it->rect());
                    it = b.live.erase(it);
                } else {
                    ++it;
                }
            }
            if (!patch.empty() || !b.live.empty()) MeasureCommands(b, list);
            if (!patch.empty()) PatchLayer(b, list, ortho, width, height, patch);
        }
        return &b;
    }

    // Frames a live place stays unchanged before it goes back into the layer.
    static constexpr int kLiveSettleFrames = 45;
    // A patch's own pass costs about as much as drawing this many pixels straight: a large place
    // that changes every few frames (a map) is cheaper patched each time than drawn every frame.
    static constexpr float kPatchPassPixels = 40000.0f;

    // How many frames apart a place may change and still be cheaper drawn straight every frame.
    static int LiveFrames(const UiBuffers::LivePlace& l) {
        const float area = static_cast<float>(std::max(1, (l.x1 - l.x0) * (l.y1 - l.y0)));
        return static_cast<int>(std::clamp(1.0f + kPatchPassPixels / area, 2.0f, static_cast<float>(kLiveSettleFrames)));
    }
    // Beyond these, changes are drawn into the layer instead: many or large live places would
    // cost more drawn straight every frame than one patch.
    static constexpr size_t kMaxLivePlaces = 6;
    static constexpr float kMaxLiveShare = 0.15f;  // of the window's area

    // Merges this frame's changes into the list's live places, or hands them to `patch` when
    // there would be too many.
    void TakeLive(UiBuffers& b, const std::vector<Rect>& dirty, int width, int height, std::vector<Rect>& patch) {
        for (const Rect& r : dirty) {
            UiBuffers::LivePlace place = UiBuffers::LivePlace::Around(r, width, height, frame);
            if (place.Empty()) continue;
            const auto overlaps = [&place](const UiBuffers::LivePlace& o) {
                return o.x0 < place.x1 && place.x0 < o.x1 && o.y0 < place.y1 && place.y0 < o.y1;
            };
            // How long since it last changed; a place new to change is taken as changing often.
            int since = 0;
            bool known = false;
            for (UiBuffers::LivePlace& seen : b.recent) {
                if (!overlaps(seen)) continue;
                since = known ? std::min(since, frame - seen.lastChanged) : frame - seen.lastChanged;
                known = true;
                seen = {std::min(seen.x0, place.x0), std::min(seen.y0, place.y0), std::max(seen.x1, place.x1),
                        std::max(seen.y1, place.y1), frame};
            }
            if (!known) b.recent.push_back(place);
            if (since >= LiveFrames(place)) {
                // Patched, with the live places it reaches, which stop being live.
                for (auto it = b.live.begin(); it != b.live.end();) {
                    if (!overlaps(*it)) {
                        ++it;
                        continue;
                    }
                    patch.push_back(it->rect());
                    it = b.live.erase(it);
                }
                patch.push_back(place.rect());
                continue;
            }
            // A place that overlaps others takes them in, until none does.
            for (bool merged = true; merged;) {
                merged = false;
                for (auto it = b.live.begin(); it != b.live.end(); ++it) {
                    if (!overlaps(*it)) continue;
                    place.x0 = std::min(place.x0, it->x0);
                    place.y0 = std::min(place.y0, it->y0);
                    place.x1 = std::max(place.x1, it->x1);
                    place.y1 = std::max(place.y1, it->y1);
                    b.live.erase(it);
                    merged = true;
                    break;
                }
            }
            b.live.push_back(place);
        }
        std::erase_if(b.recent, [this](const UiBuffers::LivePlace& l) { return frame - l.lastChanged > kLiveSettleFrames; });
        float area = 0;
        for (const UiBuffers::LivePlace& l : b.live) area += static_cast<float>((l.x1 - l.x0) * (l.y1 - l.y0));
        if (b.live.size() > kMaxLivePlaces || area > kMaxLiveShare * static_cast<float>(width * height)) {
            for (const UiBuffers::LivePlace& l : b.live) {
                patch.push_back(l.rect());
            }
            b.live.clear();
        }
    }

    // Each command's box, so that a patch or a live place draws only the commands that reach it:
    // every draw call costs the driver, and most of the HUD's commands are far from a digit.
    static void MeasureCommands(UiBuffers& b, const DrawList2D& list) {
        b.commandBounds.clear();
        for (const DrawCommand2D& c : list.commands()) {
            Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
            const size_t end = std::min<size_t>(c.firstIndex + size_t{c.indexCount}, b.indices.size());
            for (size_t i = c.firstIndex; i < end; ++i) {
                if (b.indices[i] >= b.vertices.size()) continue;
                lo = Vector2::Min(lo, b.vertices[b.indices[i]].position);
                hi = Vector2::Max(hi, b.vertices[b.indices[i]].position);
            }
            b.commandBounds.push_back(lo.x <= hi.x ? Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y) : Rect());
        }
    }

    // Draws the list into its layer again where it changed.
    void PatchLayer(UiBuffers& b, const DrawList2D& list, const Matrix4x4& ortho, int width, int height,
                    const std::vector<Rect>& places) {
        glBindFramebuffer(GL_FRAMEBUFFER, b.layerFbo);
        glClearColor(0, 0, 0, 0);
        for (const Rect& r : places) {
            const UiBuffers::LivePlace px = UiBuffers::LivePlace::Around(r, width, height, frame);
            if (px.Empty()) continue;
            const Rect clip = px.rect();
            glEnable(GL_SCISSOR_TEST);
            glScissor(px.x0, px.y0, px.x1 - px.x0, px.y1 - px.y0);
            glClear(GL_COLOR_BUFFER_BIT);
            DrawList(list, ortho, height, &clip, &b.commandBounds);
        }
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ++layersPatched;
        CoverOfTriangles(b.vertices, b.indices, b.bounds, coverScratch, b.cover);
        if (b.cover.empty()) b.cover.push_back(b.bounds);
    }

    // The list's live places over the stretched picture: the picture alone there (the layer is
    // stale), then the list's commands that reach them, as a list drawn straight shows them.
    void DrawLive(const UiBuffers& b, const DrawList2D& list, const Matrix4x4& ortho, int height) {
        if (b.live.empty() || !upscaleProgram) return;
        for (const UiBuffers::LivePlace& l : b.live) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(l.x0, l.y0, l.x1 - l.x0, l.y1 - l.y0);
            state.SetBlend(BlendMode::Opaque);
            state.UseProgram(upscaleProgram->id);
            state.BindVao(emptyVao);
            state.BindTexture(kUploadUnit, GL_TEXTURE_2D, scene.color);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            state.SetBlend(BlendMode::Alpha);
            const Rect clip = l.rect();
            DrawList(list, ortho, height, &clip, &b.commandBounds);
            ++placesShownLive;
        }
        glDisable(GL_SCISSOR_TEST);
    }

    // The scene's picture stretched over the window, with `layer` over it when given.
    void Upscale(const UiBuffers* layer) {
        if (!upscalePending) return;
        upscalePending = false;
        const GlProgram* p = layer && layerUpscaleProgram ? layerUpscaleProgram.get() : upscaleProgram.get();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenW, screenH);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        state.SetBlend(BlendMode::Opaque);
        state.SetDepthWrite(false);
        state.SetCull(CullMode::Off);
        state.UseProgram(p->id);
        state.BindVao(emptyVao);
        state.BindTexture(kUploadUnit, GL_TEXTURE_2D, scene.color);
        if (p == layerUpscaleProgram.get()) {
            state.BindTexture(kLayerUnit, GL_TEXTURE_2D, layer->layerTexture);
            ++layersStretchedWith;
            // Most of the window has nothing of the layer: the layer is read only over its tiles.
            if (rectsLayerUpscaleProgram && SplitStretch(*layer)) {
                DrawStretchRects(*rectsUpscaleProgram, stretchPlain);
                DrawStretchRects(*rectsLayerUpscaleProgram, stretchLayered);
                glEnable(GL_DEPTH_TEST);
                return;
            }
        }
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glEnable(GL_DEPTH_TEST);
    }

    // The window cut into the layer's cover and the rest, as clip-space rectangles, leaving out
    // the live places, which DrawLive draws whole. False when the cover takes in all the window.
    bool SplitStretch(const UiBuffers& layer) {
        stretchPlain.clear();
        stretchLayered.clear();
        const int w = screenW, h = screenH;
        const auto clamped = [w, h](int x0, int y0, int x1, int y1, std::vector<StretchSpan>& out) {
            const StretchSpan s{std::clamp(x0, 0, w), std::clamp(y0, 0, h), std::clamp(x1, 0, w), std::clamp(y1, 0, h)};
            if (s.x1 > s.x0 && s.y1 > s.y0) out.push_back(s);
        };
        splitCover.clear();
        splitHoles.clear();
        for (const Rect& r : layer.cover) {
            clamped(static_cast<int>(std::floor(r.xMin())), static_cast<int>(std::floor(r.yMin())),
                    static_cast<int>(std::ceil(r.xMax())), static_cast<int>(std::ceil(r.yMax())), splitCover);
        }
        for (const UiBuffers::LivePlace& l : layer.live) clamped(l.x0, l.y0, l.x1, l.y1, splitHoles);
        const auto put = [w, h](std::vector<float>& out, int x0, int y0, int x1, int y1) {
            const float a = 2.0f * static_cast<float>(x0) / static_cast<float>(w) - 1.0f,
                        b = 2.0f * static_cast<float>(y0) / static_cast<float>(h) - 1.0f,
                        c = 2.0f * static_cast<float>(x1) / static_cast<float>(w) - 1.0f,
                        d = 2.0f * static_cast<float>(y1) / static_cast<float>(h) - 1.0f;
            out.insert(out.end(), {a, b, c, b, c, d, a, d});
        };
        // Bands between the rows' edges; in each, the pieces between the spans' edges, each of the
        // cover, of a hole or of neither, joined with their neighbours of the same kind.
        splitEdges.assign({0, h});
        for (const auto* list : {&splitCover, &splitHoles}) {
            for (const StretchSpan& s : *list) splitEdges.insert(splitEdges.end(), {s.y0, s.y1});
        }
        std::sort(splitEdges.begin(), splitEdges.end());
        splitEdges.erase(std::unique(splitEdges.begin(), splitEdges.end()), splitEdges.end());
        enum Kind { kPlain, kLayered, kHole };
        const auto inside = [](const std::vector<StretchSpan>& list, int x, int y0, int y1) {
            for (const StretchSpan& s : list) {
                if (s.y0 <= y0 && s.y1 >= y1 && s.x0 <= x && x < s.x1) return true;
            }
            return false;
        };
        for (size_t e = 0; e + 1 < splitEdges.size(); ++e) {
            const int y0 = splitEdges[e], y1 = splitEdges[e + 1];
            splitXs.assign({0, w});
            for (const auto* list : {&splitCover, &splitHoles}) {
                for (const StretchSpan& s : *list) {
                    if (s.y0 <= y0 && s.y1 >= y1) splitXs.insert(splitXs.end(), {s.x0, s.x1});
                }
            }
            std::sort(splitXs.begin(), splitXs.end());
            splitXs.erase(std::unique(splitXs.begin(), splitXs.end()), splitXs.end());
            int from = 0;
            Kind kind = kPlain;
            for (size_t k = 0; k + 1 < splitXs.size(); ++k) {
                const int x = splitXs[k];
                const Kind here = inside(splitHoles, x, y0, y1)   ? kHole
                                  : inside(splitCover, x, y0, y1) ? kLayered
                                                                  : kPlain;
                if (k > 0 && here != kind) {
                    if (kind != kHole) put(kind == kPlain ? stretchPlain : stretchLayered, from, y0, x, y1);
                    from = x;
                }
                kind = here;
            }
            if (kind != kHole) put(kind == kPlain ? stretchPlain : stretchLayered, from, y0, w, y1);
        }
        return !stretchPlain.empty() || !splitHoles.empty();
    }

    void DrawStretchRects(const GlProgram& p, const std::vector<float>& corners) {
        if (corners.empty()) return;
        if (!stretchVao) MakeVertexArray(stretchVao, stretchVbo, stretchIbo, 2 * sizeof(float), {{0, 2, GL_FLOAT, 0}});
        const size_t rects = corners.size() / 8;
        stretchIndices.clear();
        for (uint32_t r = 0; r < rects; ++r) {
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) stretchIndices.push_back(r * 4 + k);
        }
        state.UseProgram(p.id);
        state.BindVao(stretchVao);
        glBindBuffer(GL_ARRAY_BUFFER, stretchVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(stretchIndices.size() * sizeof(uint32_t)),
                     stretchIndices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(stretchIndices.size()), GL_UNSIGNED_INT, nullptr);
    }

    bool EnsureLayer(UiBuffers& b, int width, int height) {
        if (b.layerTexture && b.layerW == width && b.layerH == height) return true;
        if (!b.layerTexture) {
            glGenTextures(1, &b.layerTexture);
            glGenFramebuffers(1, &b.layerFbo);
        }
        state.BindTexture(kUploadUnit, GL_TEXTURE_2D, b.layerTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, b.layerFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.layerTexture, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        b.layerW = width;
        b.layerH = height;
        return complete;
    }

    // The layer over the list's own tiles, pixel for pixel.
    void DrawLayer(UiBuffers& b, const Matrix4x4& ortho, int width, int height) {
        GlProgram* p = UiProgram();
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const Color32 white(255, 255, 255, 255);
        layerVertices.clear();
        layerIndices.clear();
        for (const Rect& r : b.cover) {
            const float x0 = std::clamp(std::floor(r.xMin()), 0.0f, w),
                        x1 = std::clamp(std::ceil(r.xMax()), 0.0f, w);
            const float y0 = std::clamp(std::floor(r.yMin()), 0.0f, h),
                        y1 = std::clamp(std::ceil(r.yMax()), 0.0f, h);
            if (x1 <= x0 || y1 <= y0) continue;
            const auto first = static_cast<uint32_t>(layerVertices.size());
            layerVertices.push_back({{x0, y0}, {x0 / w, y0 / h}, white});
            layerVertices.push_back({{x0, y1}, {x0 / w, y1 / h}, white});
            layerVertices.push_back({{x1, y1}, {x1 / w, y1 / h}, white});
            layerVertices.push_back({{x1, y0}, {x1 / w, y0 / h}, white});
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) layerIndices.push_back(first + k);
        }
        if (layerIndices.empty()) return;
        UiBuffers& quad = layerQuad;
        if (!quad.vao) {
            MakeVertexArray(quad.vao, quad.vbo, quad.ibo, sizeof(UIVertex),
                            {{0, 2, GL_FLOAT, offsetof(UIVertex, position)},
                             {2, 2, GL_FLOAT, offsetof(UIVertex, uv)},
                             {4, 4, GL_UNSIGNED_BYTE, offsetof(UIVertex, color)}});
        }
        state.BindVao(quad.vao);
        glBindBuffer(GL_ARRAY_BUFFER, quad.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layerVertices.size() * sizeof(UIVertex)),
                     layerVertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(layerIndices.size() * sizeof(uint32_t)),
                     layerIndices.data(), GL_STREAM_DRAW);
        state.UseProgram(p->id);
        glUniformMatrix4fv(p->uiMatrix, 1, GL_FALSE, ortho.m);
        state.BindTexture(UiTextureUnit(*p), GL_TEXTURE_2D, b.layerTexture);
        state.SetBlend(BlendMode::Premultiplied);
        glDisable(GL_SCISSOR_TEST);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(layerIndices.size()), GL_UNSIGNED_INT, nullptr);
        state.SetBlend(BlendMode::Alpha);
    }

    // With `clip`, every command draws only within it (window pixels); with `commandBounds` too,
    // a command whose triangles lie wholly outside it is not drawn.
    void DrawList(const DrawList2D& list, const Matrix4x4& matrix, int screenHeightForScissor,
                  const Rect* clip = nullptr, const std::vector<Rect>* commandBounds = nullptr) {
        if (list.indices().empty()) return;
        GlProgram* p = UiProgram();
        if (!p) return;
        UiBuffers& b = uiBuffers[list.id()];
        b.lastFrame = frame;
        if (!b.vao) {
            MakeVertexArray(b.vao, b.vbo, b.ibo, sizeof(UIVertex),
                            {{0, 2, GL_FLOAT, offsetof(UIVertex, position)},
                             {2, 2, GL_FLOAT, offsetof(UIVertex, uv)},
                             {4, 4, GL_UNSIGNED_BYTE, offsetof(UIVertex, color)}});
        }
        state.BindVao(b.vao);
        if (b.revision != list.revision()) {
            b.revision = list.revision();
            glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UIVertex)),
                         list.vertices().data(), GL_DYNAMIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                         list.indices().data(), GL_DYNAMIC_DRAW);
        }
        state.UseProgram(p->id);
        glUniformMatrix4fv(p->uiMatrix, 1, GL_FALSE, matrix.m);
        const int unit = UiTextureUnit(*p);
        for (size_t ci = 0; ci < list.commands().size(); ++ci) {
            const DrawCommand2D& c = list.commands()[ci];
            if (c.indexCount == 0) continue;
            if (clip && commandBounds && ci < commandBounds->size()) {
                const Rect& r = (*commandBounds)[ci];
                // A pixel of margin: a triangle lights the pixels whose centres it covers.
                if (r.xMax() + 1.0f < clip->xMin() || r.xMin() - 1.0f > clip->xMax() ||
                    r.yMax() + 1.0f < clip->yMin() || r.yMin() - 1.0f > clip->yMax())
                    continue;
            }
            if ((c.hasScissor && screenHeightForScissor > 0) || clip) {
                int x0 = std::numeric_limits<int>::min() / 2, y0 = x0, x1 = std::numeric_limits<int>::max() / 2,
                    y1 = x1;
                if (c.hasScissor && screenHeightForScissor > 0) {
                    x0 = static_cast<int>(std::floor(c.scissor.xMin()));
                    y0 = static_cast<int>(std::floor(c.scissor.yMin()));
                    x1 = x0 + static_cast<int>(std::ceil(c.scissor.width));
                    y1 = y0 + static_cast<int>(std::ceil(c.scissor.height));
                }
                if (clip) {
                    x0 = std::max(x0, static_cast<int>(clip->xMin()));
                    y0 = std::max(y0, static_cast<int>(clip->yMin()));
                    x1 = std::min(x1, static_cast<int>(clip->xMax()));
                    y1 = std::min(y1, static_cast<int>(clip->yMax()));
                    if (x1 <= x0 || y1 <= y0) continue;
                }
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            GLenum target = GL_TEXTURE_2D;
            const GLuint id = TextureId(c.texture ? *c.texture : *Texture2D::whiteTexture(), target);
            state.BindTexture(unit, target, id);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex * sizeof(uint32_t))));
        }
        glDisable(GL_SCISSOR_TEST);
    }

    void FillBlock(const RenderView& v, int viewportW, int viewportH) {
        GlFrameBlock& b = block;
        std::memcpy(b.view, v.view.m, sizeof b.view);
        std::memcpy(b.projection, v.projection.m, sizeof b.projection);
        std::memcpy(b.viewProjection, v.viewProjection.m, sizeof b.viewProjection);
        Put(b.cameraPos, v.cameraPosition, v.time);
        Put(b.sunDir, v.sunDirection.normalized(), v.hasSun ? 1.0f : 0.0f);
        Put(b.sunColor, v.sunColor, 1.0f);
        Put(b.ambientSky, v.ambientSky, v.ambientMode == AmbientMode::Trilight ? 1.0f : 0.0f);
        Put(b.ambientEquator, v.ambientEquator, 1.0f);
        Put(b.ambientGround, v.ambientGround, 1.0f);
        Put(b.fogColor, v.fogColor, v.fog ? 1.0f : 0.0f);
        Put(b.fogParams, v.fogStart, v.fogEnd, v.fogDensity, static_cast<float>(v.fogMode));
        std::memcpy(b.shadowMatrix, v.shadowViewProjection.m, sizeof b.shadowMatrix);
        const float texelWorld =
            v.shadows ? 2.0f / (v.shadowViewProjection(0, 0) * static_cast<float>(v.shadowMapSize)) : 0.0f;
        Put(b.shadowParams, v.shadowStrength, v.shadows ? 1.0f : 0.0f, std::fabs(texelWorld), v.shadowBias);
        Put(b.screen, static_cast<float>(viewportW), static_cast<float>(viewportH), 1.0f / viewportW,
            1.0f / viewportH);
        Put(b.misc, v.reflectionIntensity, 0, 0, 0);
        // The map's texels outside the casters' rectangle hold the far depth (DrawShadowMap).
        if (v.shadows && shadowSize > 0) {
            const float inv = 1.0f / static_cast<float>(shadowSize);
            Put(b.shadowRect, lastShadowRect.x0 * inv, lastShadowRect.y0 * inv, lastShadowRect.x1 * inv,
                lastShadowRect.y1 * inv);
        } else {
            Put(b.shadowRect, 0, 0, 1, 1);
        }
        const size_t n = std::min(v.lights.size(), static_cast<size_t>(RenderView::kMaxLights));
        for (size_t i = 0; i < n; ++i) {
            const RenderLight& l = v.lights[i];
            const float type = l.type == LightType::Spot          ? 0.0f
                               : l.type == LightType::Directional ? 1.0f
                                                                  : 2.0f;
            Put(b.lightPos[i], l.position, type);
            Put(b.lightColor[i], l.color, l.range);
            Put(b.lightDir[i], l.direction.normalized(), l.spotCosOuter);
            Put(b.lightParams[i], l.spotCosInner, 0, 0, 0);
        }
        glBindBufferBase(GL_UNIFORM_BUFFER, GlProgram::kFrameBlockBinding, frameUbo);
        // Only the lights in use are sent.
        const size_t fixed = offsetof(GlFrameBlock, lightPos);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(fixed), &b);
        if (n > 0) {
            const size_t stride = sizeof(float) * 4 * RenderView::kMaxLights;
            for (int part = 0; part < 4; ++part) {
                glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(fixed + part * stride),
                                static_cast<GLsizeiptr>(n * sizeof(float) * 4),
                                reinterpret_cast<const char*>(&b) + fixed + part * stride);
            }
        }
    }
};

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {}

GlBackend::~GlBackend() {
    if (!impl_->window) return;
    for (Slot& s : impl_->slots) s.Destroy(impl_->state);
    impl_->scene.Destroy(impl_->state);
    auto deleteBuffers = [](UiBuffers& b) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
    };
    for (auto& [id, b] : impl_->uiBuffers) {
        deleteBuffers(b);
        impl_->DeleteLayer(b);
    }
    if (impl_->screenWarmUpQuad.vao) deleteBuffers(impl_->screenWarmUpQuad);
    if (impl_->layerQuad.vao) deleteBuffers(impl_->layerQuad);
    for (auto& [key, run] : impl_->joinedRuns) run.Destroy();
    if (impl_->stretchVao) {
        glDeleteVertexArrays(1, &impl_->stretchVao);
        glDeleteBuffers(1, &impl_->stretchVbo);
        glDeleteBuffers(1, &impl_->stretchIbo);
    }
    impl_->shadowProgram.reset();
    impl_->errorProgram.reset();
    GLuint textures[2] = {impl_->shadowTex, impl_->dummyShadow};
    glDeleteTextures(2, textures);
    if (impl_->shadowFbo) glDeleteFramebuffers(1, &impl_->shadowFbo);
    glDeleteBuffers(1, &impl_->frameUbo);
    glDeleteVertexArrays(1, &impl_->emptyVao);
}

std::unique_ptr<GlBackend> GlBackend::Create(const WindowSettings& settings, std::string& error) {
    auto window = GlWindow::Create(settings, error);
    if (!window) return nullptr;
    std::unique_ptr<GlBackend> backend(new GlBackend());
    Impl& d = *backend->impl_;
    d.window = std::move(window);
    d.generation = nextGeneration++;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    d.device = fmt::format("{} ({})", renderer ? renderer : "unknown",
                           reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    d.software = IsSoftwareRenderer(renderer ? renderer : "");
    d.copyTargets = d.software && (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image"));
    glGetIntegerv(GL_MAX_SAMPLES, &d.maxSamples);
    // Video memory, where the driver tells it (in KiB), for the game's quality auto-detection;
    // otherwise SystemInfo keeps its default.
    GLint videoMemoryKiB = 0;
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(0x9047 /* GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, &videoMemoryKiB);
    } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        GLint freeKiB[4] = {};
        glGetIntegerv(0x87FC /* GL_TEXTURE_FREE_MEMORY_ATI */, freeKiB);
        videoMemoryKiB = freeKiB[0];
    }
    if (videoMemoryKiB > 0) SystemInfo::SetGraphicsMemorySize(videoMemoryKiB / 1024);
    // A software renderer has no graphics memory of its own: the auto-detection places it in the
    // smallest device class.
    if (d.software) {
        SystemInfo::SetGraphicsMemorySize(0);
        Log::Infof("[Graphics] {} renders on the processor: anisotropic filtering off", d.device);
    }
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") || epoxy_gl_version() >= 46) {
        glGetFloatv(kMaxAnisotropy, &d.maxAniso);
    }
    std::string log;
    d.shadowProgram =
        GlProgram::Build(GlShaderSources::ShadowVertex(), GlShaderSources::ShadowFragment(), {}, log);
    std::string errorVs, errorFs;
    GlShaderSources::Builtin("Hidden/Error", errorVs, errorFs);
    d.errorProgram = GlProgram::Build(errorVs, errorFs, {}, log);
    // Without them the picture is stretched by a framebuffer blit and the layers blended after.
    const auto upscale = [&](std::vector<std::string> defines) {
        auto p = GlProgram::Build(GlShaderSources::UpscaleVertex(), GlShaderSources::UpscaleFragment(), defines, log);
        if (!p) {
            Log::Warningf("[Graphics] the picture's stretch did not compile: {}", log);
            return p;
        }
        glUniform1i(glGetUniformLocation(p->id, "hv_Picture"), kUploadUnit);
        glUniform1i(glGetUniformLocation(p->id, "hv_Layer"), kLayerUnit);
        glUseProgram(0);
        return p;
    };
    d.upscaleProgram = upscale({});
    if (d.upscaleProgram) d.layerUpscaleProgram = upscale({"HV_LAYER"});
    if (d.layerUpscaleProgram) {
        d.rectsUpscaleProgram = upscale({"HV_RECTS"});
        if (d.rectsUpscaleProgram) d.rectsLayerUpscaleProgram = upscale({"HV_RECTS", "HV_LAYER"});
    }
    if (!d.shadowProgram || !d.errorProgram) {
        error = "the engine's own shaders did not compile: " + log;
        return nullptr;
    }
    d.errorDesc = Shader::Find("Hidden/Error")->desc();
    glGenBuffers(1, &d.frameUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, d.frameUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(GlFrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glGenVertexArrays(1, &d.emptyVao);
    d.dummyShadow = d.MakeDepthTexture(1);
    // Front faces wind clockwise in the engine's left-handed world; the view's Z flip keeps that
    // winding on screen.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    return backend;
}

bool GlBackend::IsSoftwareRenderer(std::string_view rendererName) {
    std::string lower(rendererName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

bool GlBackend::isSoftware() const {
    return impl_->software;
}

GlWindow& GlBackend::window() {
    return *impl_->window;
}
uint32_t GlBackend::generation() const {
    return impl_->generation;
}
int GlBackend::maxAntiAliasing() const {
    return impl_->maxSamples;
}
std::string GlBackend::deviceName() const {
    return impl_->device;
}

void GlBackend::ReleaseSlot(uint32_t generation, uint32_t slot) {
    // Deleted at the next frame start: the context may not be current in a destructor.
    if (generation == impl_->generation && slot != 0) impl_->pending.push_back(slot);
}

void GlBackend::CompileShader(Shader& shader) {
    impl_->ProgramFor(shader, 0);
    // Untextured materials of the built-in shaders draw with a variant of their own.
    if (shader.isBuiltin()) impl_->ProgramFor(shader, kNoMainTexture);
}

int GlBackend::programsBuilt() const {
    return impl_->programsBuilt;
}

int GlBackend::screenLayersPatched() const {
    return impl_->layersPatched;
}

int GlBackend::layersStretchedWith() const {
    return impl_->layersStretchedWith;
}

int GlBackend::screenPlacesShownLive() const {
    return impl_->placesShownLive;
}

int GlBackend::itemsJoined() const {
    return impl_->itemsJoined;
}

int GlBackend::joinedRunsBuilt() const {
    return impl_->joinedRunsBuilt;
}

void GlBackend::BeginFrame(int width, int height, float renderScale, int msaaSamples) {
    Impl& d = *impl_;
    d.Upscale(nullptr);  // a frame that showed no screen lists
    ++d.frame;
    d.ReleasePending();
    if (d.frame % 60 == 0) d.DropOldJoinedRuns();
    d.screenW = std::max(1, width);
    d.screenH = std::max(1, height);
    d.renderW = std::max(1, static_cast<int>(std::lround(d.screenW * renderScale)));
    d.renderH = std::max(1, static_cast<int>(std::lround(d.screenH * renderScale)));
    const int samples = std::min(msaaSamples, d.maxSamples);
    d.scene.Ensure(d.state, d.renderW, d.renderH, samples, true, false);
    glBindFramebuffer(GL_FRAMEBUFFER, d.scene.drawFbo());
    glViewport(0, 0, d.renderW, d.renderH);
    d.state.SetDepthWrite(true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::Render(const RenderView& v) {
    Impl& d = *impl_;
    if (v.shadows) d.DrawShadowMap(v);
    GlTarget* target = v.target ? d.TargetFor(*v.target) : &d.scene;
    if (!target || !target->fbo) return;
    float sx = 1, sy = 1;
    if (!v.target) {
        sx = static_cast<float>(d.renderW) / static_cast<float>(d.screenW);
        sy = static_cast<float>(d.renderH) / static_cast<float>(d.screenH);
    }
    const int vx = static_cast<int>(std::lround(v.viewportX * sx)),
              vy = static_cast<int>(std::lround(v.viewportY * sy));
    const int vw = std::max(1, static_cast<int>(std::lround(v.viewportWidth * sx)));
    const int vh = std::max(1, static_cast<int>(std::lround(v.viewportHeight * sy)));
    glBindFramebuffer(GL_FRAMEBUFFER, target->drawFbo());
    glViewport(vx, vy, vw, vh);
    GLbitfield clear = 0;
    if (v.clearFlags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    if (v.clearFlags == CameraClearFlags::SolidColor || v.clearFlags == CameraClearFlags::Skybox) {
        clear |= GL_COLOR_BUFFER_BIT;
        glClearColor(v.backgroundColor.r, v.backgroundColor.g, v.backgroundColor.b, v.backgroundColor.a);
    }
    if (clear) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        d.state.SetDepthWrite(true);
        glClear(clear);
        glDisable(GL_SCISSOR_TEST);
    }
    d.FillBlock(v, vw, vh);
    d.state.BindTexture(GlProgram::kShadowMapUnit, GL_TEXTURE_2D, v.shadows ? d.shadowTex : d.dummyShadow);
    d.DrawItems(v, v.opaque);
    d.DrawProjectors(v, vx, vy, vw, vh);
    d.DrawSky(v);
    d.DrawItems(v, v.transparent);
    if (!v.worldLists.empty()) {
        d.state.SetBlend(BlendMode::Alpha);
        d.state.SetDepthWrite(false);
        d.state.SetCull(CullMode::Off);
        for (const DrawList2D* list : v.worldLists)
            d.DrawList(*list, v.viewProjection * list->localToWorld(), 0);
    }
    if (v.target) target->Resolve(d.state);
}

void GlBackend::EndScene() {
    Impl& d = *impl_;
    d.scene.Resolve(d.state);
    const bool same = d.renderW == d.screenW && d.renderH == d.screenH;
    if (!same && d.upscaleProgram) {
        // Stretched as the screen lists begin, so that the first one's layer goes over it in the
        // same pass.
        d.upscalePending = true;
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.scene.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, d.renderW, d.renderH, 0, 0, d.screenW, d.screenH, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::DrawScreenLists(std::span<DrawList2D* const> lists, int width, int height) {
    Impl& d = *impl_;
    if (!lists.empty()) {
        d.BeginScreenDrawing(width, height);
        const Matrix4x4 ortho =
            Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
        for (size_t i = 0; i < lists.size(); ++i) {
            // The first list with something to draw goes over the stretch in its pass: the drive's
            // HUD comes after a canvas with nothing on it.
            if (!d.upscalePending || lists[i]->indices().empty()) {
                d.DrawScreenList(*lists[i], ortho, width, height);
                continue;
            }
            bool straight = false;
            const bool sameSize = width == d.screenW && height == d.screenH;
            UiBuffers* layer = d.PrepareLayer(*lists[i], ortho, width, height, straight, sameSize);
            const bool together = layer && layer->layerW == d.screenW && layer->layerH == d.screenH;
            d.Upscale(together ? layer : nullptr);
            d.BeginScreenDrawing(width, height);
            if (together) {
                d.DrawLive(*layer, *lists[i], ortho, height);
            } else if (layer) {
                d.DrawLayer(*layer, ortho, width, height);
            } else if (straight) {
                d.DrawList(*lists[i], ortho, height);
            }
        }
        glEnable(GL_DEPTH_TEST);
    }
    d.Upscale(nullptr);  // no list to lay over it
    // Buffers of lists not drawn for a few seconds are dropped.
    for (auto it = d.uiBuffers.begin(); it != d.uiBuffers.end();) {
        UiBuffers& b = it->second;
        if (d.frame - b.lastFrame < 300) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
        d.state.ForgetVao(b.vao);
        d.DeleteLayer(b);
        it = d.uiBuffers.erase(it);
    }
}

void GlBackend::WarmUpScreenTextures(std::span<const Texture* const> textures) {
    Impl& d = *impl_;
    GlProgram* p = d.UiProgram();
    if (!p) return;
    // One pixel's quad, fully transparent: the draw builds the driver's state for the texture's
    // format and sampling without changing a pixel.
    UiBuffers& quad = d.screenWarmUpQuad;
    if (!quad.vao) {
        d.MakeVertexArray(quad.vao, quad.vbo, quad.ibo, sizeof(UIVertex),
                          {{0, 2, GL_FLOAT, offsetof(UIVertex, position)},
                           {2, 2, GL_FLOAT, offsetof(UIVertex, uv)},
                           {4, 4, GL_UNSIGNED_BYTE, offsetof(UIVertex, color)}});
        const Color32 clear(255, 255, 255, 0);
        const UIVertex vertices[4] = {{{0, 0}, {0, 0}, clear},
                                      {{0, 1}, {0, 1}, clear},
                                      {{1, 1}, {1, 1}, clear},
                                      {{1, 0}, {1, 0}, clear}};
        const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    }
    d.BeginScreenDrawing(d.screenW, d.screenH);
    d.state.BindVao(quad.vao);
    d.state.UseProgram(p->id);
    const Matrix4x4 ortho =
        Matrix4x4::Ortho(0, static_cast<float>(d.screenW), 0, static_cast<float>(d.screenH), -1, 1);
    glUniformMatrix4fv(p->uiMatrix, 1, GL_FALSE, ortho.m);
    const int unit = Impl::UiTextureUnit(*p);
    auto draw = [&](const Texture& t) {
        GLenum target = GL_TEXTURE_2D;
        const GLuint id = d.TextureId(t, target);
        d.state.BindTexture(unit, target, id);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    };
    draw(*Texture2D::whiteTexture());
    for (const Texture* t : textures) {
        if (t && t->dimension() == TextureDimension::Tex2D) draw(*t);
    }
    glEnable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, d.scene.drawFbo());
    glViewport(0, 0, d.renderW, d.renderH);
}

void GlBackend::Present() {
    impl_->Upscale(nullptr);
    impl_->window->SetSwapInterval(QualitySettings::vSyncCount());
    impl_->window->Swap();
}

bool GlBackend::ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                           std::vector<uint8_t>& rgba) {
    Impl& d = *impl_;
    if (width <= 0 || height <= 0) return false;
    if (source) {
        GlTarget* t = d.TargetFor(*source);
        if (!t) return false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
    } else {
        d.Upscale(nullptr);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
