/*
 * Keeps the GLSL of the engine's shaders as constant text and hands it out in two ways: accessors
 * return views of the headers and of the shadow and upscale bodies, while Builtin copies a named
 * pair of bodies into the caller's strings. The bodies are not complete shaders. They use the
 * frame block, vertex inputs and lighting functions declared in the headers, so they compile only
 * behind them. Variants are chosen by preprocessor defines, some written in front of the body by
 * Builtin, others expected from the code that builds the program. The two bodies of a pair must
 * agree on their v_ variables, or linking fails.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine {

namespace {

// Frame data in one uniform block; its layout matches GlFrameBlock in GlBackend.cpp.
constexpr std::string_view kCommon = R"(
#define HV_MAX_LIGHTS 64
layout(std140) uniform HvFrame {
    mat4 hv_View;
    mat4 hv_Projection;
    mat4 hv_ViewProjection;
    vec4 hv_CameraPos;       // xyz, w: time in seconds
    vec4 hv_SunDir;          // xyz towards the sun, w: 1 when there is a sun
    vec4 hv_SunColor;        // rgb times intensity
    vec4 hv_AmbientSky;      // w: 0 flat, 1 sky / equator / ground
    vec4 hv_AmbientEquator;
    vec4 hv_AmbientGround;
    vec4 hv_FogColor;        // w: 1 when fog is on
    vec4 hv_FogParams;       // start, end, density, mode (0 linear, 1 exp, 2 exp2)
    mat4 hv_ShadowMatrix;
    vec4 hv_ShadowParams;    // strength, 1 when on, texel size, bias
    vec4 hv_Screen;          // viewport width, height, 1/width, 1/height
    vec4 hv_Misc;            // reflection intensity
    vec4 hv_ShadowRect;      // where the shadow map holds casters (uv min xy, max zw); lit elsewhere
    vec4 hv_LightPos[HV_MAX_LIGHTS];     // w: 0 spot, 1 directional, 2 point
    vec4 hv_LightColor[HV_MAX_LIGHTS];   // w: range
    vec4 hv_LightDir[HV_MAX_LIGHTS];     // xyz where it shines, w: cosine of the outer cone
    vec4 hv_LightParams[HV_MAX_LIGHTS];  // x: cosine of the inner cone
};
uniform mat4 hv_Model;
uniform mat3 hv_NormalMatrix;

vec3 HvAmbient(vec3 n) {
    if (hv_AmbientSky.w < 0.5) return hv_AmbientSky.rgb;
    return n.y >= 0.0 ? mix(hv_AmbientEquator.rgb, hv_AmbientSky.rgb, n.y)
                      : mix(hv_AmbientEquator.rgb, hv_AmbientGround.rgb, -n.y);
}
)";

// Fixed locations let one vertex layout serve every program built with this header. A body uses
// these names without declaring them, and inputs it does not read cost nothing. Changing a number
// means changing the attribute setup of the meshes too.
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 hv_Position;
layout(location = 1) in vec3 hv_Normal;
layout(location = 2) in vec2 hv_UV0;
layout(location = 3) in vec2 hv_UV1;
layout(location = 4) in vec4 hv_VertexColor;
)";

constexpr std::string_view kFragment = R"(
uniform ivec4 hv_LightIndex[2];
uniform int hv_LightCount;
uniform float hv_ReceiveShadows;
uniform sampler2DShadow hv_ShadowMap;

// 1 in full light, down to 1 - strength in the sun's shadow. Only the variant for a shadowed view
// samples the map: a software rasteriser runs both sides of every branch, so the taps would cost
// every pixel even with shadows off.
float HvShadow(vec3 worldPos, vec3 n) {
#ifndef HV_SHADOWS
    return 1.0;
#else
    if (hv_ShadowParams.y < 0.5 || hv_ReceiveShadows < 0.5) return 1.0;
    float slope = 1.0 - clamp(dot(n, hv_SunDir.xyz), 0.0, 1.0);
    vec4 p = hv_ShadowMatrix * vec4(worldPos + n * (hv_ShadowParams.z * 1.5 + slope * hv_ShadowParams.z * 2.0), 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // Most of the ground is far from any caster: the map there holds only the far depth.
    if (c.x < hv_ShadowRect.x || c.y < hv_ShadowRect.y || c.x > hv_ShadowRect.z || c.y > hv_ShadowRect.w)
        return 1.0;
    float texel = 1.0 / float(textureSize(hv_ShadowMap, 0).x);
    float z = c.z - hv_ShadowParams.w * 0.002;
    float lit = 0.0;
    lit += texture(hv_ShadowMap, vec3(c.xy + vec2(-0.5, -0.5) * texel, z));
    lit += texture(hv_ShadowMap, vec3(c.xy + vec2(0.5, -0.5) * texel, z));
    lit += texture(hv_ShadowMap, vec3(c.xy + vec2(-0.5, 0.5) * texel, z));
    lit += texture(hv_ShadowMap, vec3(c.xy + vec2(0.5, 0.5) * texel, z));
    lit *= 0.25;
    // Fade out towards the edge of the shadowed area instead of ending in a line.
    vec2 edge = abs(c.xy * 2.0 - 1.0);
    float fade = smoothstep(0.8, 1.0, max(edge.x, edge.y));
    return mix(1.0, mix(lit, 1.0, fade), hv_ShadowParams.x);
#endif
}

// How much of the surface survives the fog (1: no fog).
float HvFogFactor(vec3 worldPos) {
    if (hv_FogColor.w < 0.5) return 1.0;
    float d = length(worldPos - hv_CameraPos.xyz);
    if (hv_FogParams.w < 0.5) return clamp((hv_FogParams.y - d) / max(hv_FogParams.y - hv_FogParams.x, 1e-4), 0.0, 1.0);
    float e = hv_FogParams.z * d;
    return hv_FogParams.w < 1.5 ? exp(-e) : exp(-e * e);
}

vec3 HvFog(vec3 color, vec3 worldPos) { return mix(hv_FogColor.rgb, color, HvFogFactor(worldPos)); }

// The object's point and spot lights, on their own: every pixel pays for them only while they
// shine (a software rasteriser runs a loop only as long as some pixel needs it).
vec3 HvLocalLights(vec3 albedo, vec3 n, vec3 worldPos, float gloss) {
    vec3 color = vec3(0.0);
    for (int i = 0; i < hv_LightCount; ++i) {
        vec3 v = normalize(hv_CameraPos.xyz - worldPos);
        float shininess = exp2(gloss * 9.0 + 2.0);
        float specular = gloss * gloss * 0.6;
        int index = hv_LightIndex[i / 4][i % 4];
        vec4 lp = hv_LightPos[index];
        vec4 lc = hv_LightColor[index];
        vec3 l;
        float attenuation = 1.0;
        if (lp.w > 0.5 && lp.w < 1.5) {
            l = -hv_LightDir[index].xyz;
        } else {
            vec3 d = lp.xyz - worldPos;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float r = dist / lc.w;
            attenuation = clamp(1.0 - r * r, 0.0, 1.0);
            attenuation *= attenuation / (1.0 + 4.0 * r * r);
            if (lp.w < 0.5) {
                float c = dot(-l, hv_LightDir[index].xyz);
                attenuation *= smoothstep(hv_LightDir[index].w, hv_LightParams[index].x, c);
            }
        }
        float ndl = max(dot(n, l), 0.0);
        if (ndl <= 0.0 || attenuation <= 0.0) continue;
        float spec = pow(max(dot(n, normalize(l + v)), 0.0), shininess) * specular;
        color += (albedo * ndl + spec) * lc.rgb * attenuation;
    }
    return color;
}

// Ambient, the sun (with its shadow) and the object's point and spot lights; glossiness 0..1
// adds highlights and a faint reflection of the sky.
// `ambientScale` dims the sky's light on plants that shade themselves.
vec3 HvLighting(vec3 albedo, vec3 n, vec3 worldPos, float gloss, float ambientScale) {
    vec3 v = normalize(hv_CameraPos.xyz - worldPos);
    float shininess = exp2(gloss * 9.0 + 2.0);
    float specular = gloss * gloss * 0.6;
    vec3 color = albedo * HvAmbient(n) * ambientScale;
    if (gloss > 0.02) {
        float f = 1.0 - clamp(dot(n, v), 0.0, 1.0);
        f *= f;
        color += HvAmbient(reflect(-v, n)) * (f * f * gloss * 0.35 * hv_Misc.x);
    }
    if (hv_SunDir.w > 0.5) {
        vec3 l = hv_SunDir.xyz;
        float ndl = max(dot(n, l), 0.0);
        if (ndl > 0.0) {
            float shadow = HvShadow(worldPos, n);
            float spec = pow(max(dot(n, normalize(l + v)), 0.0), shininess) * specular;
            color += (albedo * ndl + spec) * hv_SunColor.rgb * shadow;
        }
    }
    return color + HvLocalLights(albedo, n, worldPos, gloss);
}
vec3 HvLighting(vec3 albedo, vec3 n, vec3 worldPos, float gloss) { return HvLighting(albedo, n, worldPos, gloss, 1.0); }
)";

// Lit and unlit surfaces, particles and lines: world position, texture coordinates, vertex colour
// and, for lit ones, the normal.
constexpr std::string_view kSurfaceVertex = R"(
uniform vec4 _MainTex_ST;
out vec3 v_WorldPos;
out vec2 v_UV;
out vec4 v_Color;
#ifdef HV_LIT
out vec3 v_Normal;
#endif
#ifdef HV_VERTEX_LIT
// The sky's and the sun's light at the vertex; a lit surface culls its back faces, so only its
// front is ever seen.
uniform float _AmbientMultiplier;
out vec3 v_Light;
vec3 HvVertexLight(vec3 n) {
    vec3 light = HvAmbient(n) * _AmbientMultiplier;
    if (hv_SunDir.w > 0.5) light += max(dot(n, hv_SunDir.xyz), 0.0) * hv_SunColor.rgb;
    return light;
}
#endif
void main() {
    vec4 world = hv_Model * vec4(hv_Position, 1.0);
    v_WorldPos = world.xyz;
#ifdef HV_LIT
    v_Normal = hv_NormalMatrix * hv_Normal;
#endif
#ifdef HV_VERTEX_LIT
    vec3 n = normalize(v_Normal);
    v_Light = HvVertexLight(n);
#endif
    v_UV = hv_UV0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = hv_VertexColor;
    gl_Position = hv_ViewProjection * world;
}
)";

// Needs HV_LIT in the vertex body, since v_Normal is read in every variant. The cutout test uses
// the alpha before _Alpha, so fading an object does not eat away its shape. With HV_VERTEX_LIT the
// sky and sun come ready in v_Light, which already holds _AmbientMultiplier, and the sun then
// gives neither shadow nor highlight. Emission is added before the fog and so fades with distance.
// For the water film, a _BumpAmt of 64 with no _CleanAmt gives 0.5: a full streak adds 0.2 to
// alpha and gloss is at least 0.4.
constexpr std::string_view kLitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ColorTint;
uniform float _Glossiness;
uniform vec4 _EmissionColor;
uniform float _Cutoff;
uniform float _Alpha;
uniform float _AmbientMultiplier;
#ifdef HV_TRANSPARENT
uniform sampler2D _BumpMap;
uniform vec4 _BumpMap_ST;
uniform float _BumpAmt;
uniform float _CleanAmt;
#endif
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
#ifdef HV_VERTEX_LIT
in vec3 v_Light;
#endif
out vec4 o_Color;
void main() {
#ifdef HV_NO_MAIN_TEXTURE
    vec4 albedo = _Color * v_Color;
#else
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
#endif
    albedo.rgb *= _ColorTint.rgb;
#ifdef _ALPHATEST_ON
    if (albedo.a < _Cutoff) discard;
#endif
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    float alpha = albedo.a * _Alpha;
    float gloss = _Glossiness;
#ifdef HV_TRANSPARENT
    // Water on glass: a film that thickens with _BumpAmt (0..128) and streaks along _BumpMap.
    float film = clamp(_BumpAmt / 128.0 + _CleanAmt * 0.5, 0.0, 1.0);
    float streak = texture(_BumpMap, v_UV * _BumpMap_ST.xy + _BumpMap_ST.zw).r;
    alpha = clamp(alpha + film * (0.15 + 0.25 * streak), 0.0, 1.0);
    gloss = max(gloss, film * 0.8);
#endif
#if defined(HV_VERTEX_LIT) && defined(HV_NO_LOCAL_LIGHTS)
    vec3 color = albedo.rgb * v_Light;
#elif defined(HV_VERTEX_LIT)
    vec3 color = albedo.rgb * v_Light + HvLocalLights(albedo.rgb, n, v_WorldPos, gloss);
#else
    vec3 color = HvLighting(albedo.rgb, n, v_WorldPos, gloss, _AmbientMultiplier);
#endif
#ifdef _EMISSION
    color += _EmissionColor.rgb;
#endif
    o_Color = vec4(HvFog(color, v_WorldPos), alpha);
}
)";

// Unlit surfaces and particles: a colour times the texture and the vertex colour, fogged.
constexpr std::string_view kUnlitFragment = R"(
uniform sampler2D _MainTex;
#ifdef HV_PARTICLE
uniform vec4 _TintColor;
#define HV_TINT _TintColor
#else
uniform vec4 _Color;
#define HV_TINT _Color
#endif
uniform float _Cutoff;
uniform float _Alpha;
in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() {
#ifdef HV_NO_MAIN_TEXTURE
    vec4 c = HV_TINT * v_Color;
#else
    vec4 c = texture(_MainTex, v_UV) * HV_TINT * v_Color;
#endif
#ifdef _ALPHATEST_ON
    if (c.a < _Cutoff) discard;
#endif
#ifdef HV_TRANSPARENT
    c.a *= _Alpha;
#endif
#ifdef HV_ADDITIVE
    o_Color = vec4(c.rgb * c.a * HvFogFactor(v_WorldPos), 1.0);
#else
    o_Color = vec4(HvFog(c.rgb, v_WorldPos), c.a);
#endif
}
)";

constexpr std::string_view kSkyVertex = R"(
uniform float _Rotation;
uniform float _SunSize;
out vec3 v_Ray;
flat out vec4 v_Turn;  // cos and sin of the cloud rotation, cosines of the sun disc's edges
void main() {
    // One triangle over the whole view, at the far plane.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 world = inverse(hv_ViewProjection) * vec4(p, 1.0, 1.0);
    v_Ray = world.xyz / world.w - hv_CameraPos.xyz;
    float r = radians(_Rotation);
    v_Turn = vec4(cos(r), sin(r), cos(_SunSize), cos(_SunSize * 0.8));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Per pixel only what changes across the sky; the constants come from the vertex shader.
constexpr std::string_view kSkyFragment = R"(
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform vec4 _Tint;
uniform float _Exposure;
uniform float _CloudAmount;
uniform float _StarAmount;
uniform sampler2D _CloudTex;
in vec3 v_Ray;
flat in vec4 v_Turn;
out vec4 o_Color;

void main() {
    vec3 d = normalize(v_Ray);
    float y = d.y;
    vec3 color;
    float cover = 0.0;
    if (y >= 0.0) {
        color = mix(_HorizonColor.rgb, _SkyColor.rgb, sqrt(y));
        // Clouds on a high plane, turned with _Rotation, fading out towards the horizon.
        if (y > 0.01 && _CloudAmount > 0.0) {
            vec2 p = d.xz / max(y, 0.08);
            p = vec2(p.x * v_Turn.x - p.y * v_Turn.y, p.x * v_Turn.y + p.y * v_Turn.x);
            float noise = texture(_CloudTex, p * 0.11).r;  // both layers of the cover in one read
            noise = (noise - 0.5) * 2.2 + 0.5;
            float c = smoothstep(1.0 - _CloudAmount, 1.0, noise) * smoothstep(0.0, 0.25, y);
            // Clouds are lit by the sky's light and the sun: white by day, dark at night.
            vec3 cloudLight = clamp(hv_AmbientSky.rgb * 1.5 + hv_SunColor.rgb * 0.6, 0.0, 1.0);
            vec3 cloudColor = mix(_HorizonColor.rgb, cloudLight, 0.7) * (0.75 + 0.25 * hv_SunColor.rgb);
            color = mix(color, cloudColor, c * 0.85);
            cover = c;
        }
#ifdef HV_STARS
        // Stars: one in a few dozen cells of a fine grid of directions, hidden by cloud. A variant
        // of its own: the day's sky would pay for the hash on every pixel, as a software
        // rasteriser runs both sides of a branch.
        if (_StarAmount > 0.0 && y > 0.02) {
            vec3 p = d * 150.0;
            vec3 cell = floor(p);
            float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
            if (h > 0.982) {
                vec3 centre = cell + 0.5 + (vec3(fract(h * 13.1), fract(h * 71.7), fract(h * 191.3)) - 0.5) * 0.5;
                float star = smoothstep(0.32, 0.0, length(p - centre)) * (0.35 + 0.65 * (h - 0.982) / 0.018);
                color += vec3(0.9, 0.93, 1.0) * star * _StarAmount * smoothstep(0.02, 0.2, y) * (1.0 - cover);
            }
        }
#endif
    } else {
        color = mix(_HorizonColor.rgb, _GroundColor.rgb, sqrt(min(-y * 3.0, 1.0)));
    }
    if (hv_SunDir.w > 0.5 && y > -0.02) {
        float a = max(dot(d, hv_SunDir.xyz), 0.0);
        float a2 = a * a, a4 = a2 * a2, a8 = a4 * a4, a16 = a8 * a8, a64 = a16 * a16 * a16 * a16;
        float disc = smoothstep(v_Turn.z, v_Turn.w, a);
        color += hv_SunColor.rgb * (disc * 1.5 + a64 * 0.35 + a4 * a2 * 0.12);
    }
    color *= _Tint.rgb * _Exposure;
    if (hv_FogColor.w > 0.5) color = mix(hv_FogColor.rgb, color, smoothstep(0.0, 0.2, abs(y)));
    o_Color = vec4(color, 1.0);
}
)";

// Depth is fixed at 0 and the mesh's z is ignored, so overlapping elements are layered by draw
// order. Texture coordinates pass through without a _MainTex_ST.
constexpr std::string_view kUIVertex = R"(
uniform mat4 hv_UIMatrix;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = hv_UV0;
    v_Color = hv_VertexColor;
    gl_Position = hv_UIMatrix * vec4(hv_Position.xy, 0.0, 1.0);
}
)";

// No tint uniform is read: an element's colour and opacity must already be in its vertices.
// Neither light nor fog applies.
constexpr std::string_view kUIFragment = R"(
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * v_Color; }
)";

// Draws the receiving mesh again, with gl_Position built by the same steps as in kSurfaceVertex; a
// different order of multiplication could round differently and disturb a depth comparison with
// the surface. v_Projected goes out undivided, because dividing by w before interpolation would
// bend the image under a perspective projector.
constexpr std::string_view kProjectorVertex = R"(
uniform mat4 hv_ProjectorMatrix;
out vec4 v_Projected;
out vec3 v_Normal;
void main() {
    vec4 world = hv_Model * vec4(hv_Position, 1.0);
    v_Projected = hv_ProjectorMatrix * world;
    v_Normal = hv_NormalMatrix * hv_Normal;
    gl_Position = hv_ViewProjection * world;
}
)";

// The result is a factor for a multiplying blend, not a colour: white leaves the picture as it is.
// Pixels outside the projector's clip cube are dropped, and surfaces turned away from it get
// nothing. The effect fades over the far half of the depth range: at c.z = 0.5 fade is 0.5, so a
// full blob on a facing surface with black _Color of alpha 0.8 gives k = 0.4 and a factor of 0.6.
// Only the texture's alpha is used.
constexpr std::string_view kProjectorFragment = R"(
uniform sampler2D _ShadowTex;
uniform vec4 _Color;
uniform vec3 hv_ProjectorDir;
in vec4 v_Projected;
in vec3 v_Normal;
out vec4 o_Color;
void main() {
    vec3 c = v_Projected.xyz / v_Projected.w;
    if (any(greaterThan(abs(c), vec3(1.0)))) discard;
    float blob = texture(_ShadowTex, c.xy * 0.5 + 0.5).a;
    float facing = clamp(dot(normalize(v_Normal), -hv_ProjectorDir), 0.0, 1.0);
    float fade = 1.0 - smoothstep(0.5, 1.0, c.z * 0.5 + 0.5);
    float k = blob * facing * fade * _Color.a;
    o_Color = vec4(mix(vec3(1.0), _Color.rgb, k), 1.0);
}
)";

// Relies on nothing but the frame block, hv_Model and the position, so it can draw a mesh whatever
// its material holds.
constexpr std::string_view kErrorVertex = R"(
void main() { gl_Position = hv_ViewProjection * hv_Model * vec4(hv_Position, 1.0); }
)";

// Opaque magenta without light, fog or texture, so it stands out at any distance.
constexpr std::string_view kErrorFragment = R"(
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Projects with the light's own matrix in place of hv_ViewProjection. Reflect finds it as
// lightViewProjection, and it must be set before casters are drawn.
constexpr std::string_view kShadowVertex = R"(
uniform mat4 hv_LightViewProjection;
void main() { gl_Position = hv_LightViewProjection * hv_Model * vec4(hv_Position, 1.0); }
)";

// Depth is written without any fragment output. As there is no texture and no discard, a caster
// fills its whole triangles, cutouts included.
constexpr std::string_view kShadowFragment = R"(
void main() {}
)";

// Two triangles over the whole window, or with HV_RECTS rectangles of it given in clip space;
// texture coordinates 0..1 across the window.
constexpr std::string_view kUpscaleVertex = R"(
out vec2 v_UV;
void main() {
#ifdef HV_RECTS
    vec2 p = hv_Position.xy;
    v_UV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
#else
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    v_UV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
#endif
}
)";

// A layer pixel for pixel over the picture, as its blend would lay it: one pass over the window
// instead of two.
constexpr std::string_view kUpscaleFragment = R"(
uniform sampler2D hv_Picture;
#ifdef HV_LAYER
uniform sampler2D hv_Layer;
#endif
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec4 c = texture(hv_Picture, v_UV);
#ifdef HV_LAYER
    vec4 layer = texelFetch(hv_Layer, ivec2(gl_FragCoord.xy), 0);
    c = layer + c * (1.0 - layer.a);
#endif
    o_Color = c;
}
)";

}  // namespace

// Without HV_RECTS the corners come from gl_VertexID, in the order of a four-vertex triangle
// strip: 0 is (0,0), 1 is (1,0), 2 is (0,1) and 3 is (1,1), so vertex 2 lands at (-1,1) in clip
// space. With HV_RECTS the positions are read from hv_Position, which makes the vertex header
// necessary.
std::string_view GlShaderSources::UpscaleVertex() {
    return kUpscaleVertex;
}
// The layer is fetched by window pixel, so it must match the window in size, while the picture is
// sampled and may have any size. A half-opaque red layer (0.5,0,0,0.5) over white gives
// (1,0.5,0.5). Reflect skips hv_ names when it hands out texture units, so the caller has to set
// hv_Picture and hv_Layer itself; until then both read unit 0.
std::string_view GlShaderSources::UpscaleFragment() {
    return kUpscaleFragment;
}

// Both stages must get the same text, since a uniform block that differs between them does not
// link. Under std140 the order of members fixes their offsets: hv_CameraPos sits at byte 192 after
// three matrices, and the light arrays start at 448 with 1024 bytes each. Inserting a member
// shifts what follows it, so the C++ struct has to change along with it.
std::string_view GlShaderSources::CommonHeader() {
    return kCommon;
}
// Separate from the common header because GLSL 3.30 allows a location on an input only in the
// vertex stage.
std::string_view GlShaderSources::VertexHeader() {
    return kVertex;
}
// Has to follow the common header, as its functions read the HvFrame block and call HvAmbient.
std::string_view GlShaderSources::FragmentHeader() {
    return kFragment;
}
// The shadow and upscale bodies have no name in Builtin and are reached only through their
// accessors.
std::string_view GlShaderSources::ShadowVertex() {
    return kShadowVertex;
}
std::string_view GlShaderSources::ShadowFragment() {
    return kShadowFragment;
}

// Names are compared exactly, case included. A match overwrites both strings; an unknown name
// returns false and leaves them untouched.
bool GlShaderSources::Builtin(std::string_view name, std::string& vertex, std::string& fragment) {
    // The defines go in front of both bodies because the v_ variables depend on them: with HV_LIT
    // in the fragment stage alone, v_Normal would have no writer. They end up behind the headers,
    // so a switch the headers test, such as HV_SHADOWS, cannot be given here. Returning true lets
    // each branch below end in one statement.
    auto set = [&](std::string_view v, std::string_view f, std::string_view defines = {}) {
        vertex = std::string(defines) + std::string(v);
        fragment = std::string(defines) + std::string(f);
        return true;
    };
    // Lights per pixel unless the build adds HV_VERTEX_LIT.
    if (name == "Lit") return set(kSurfaceVertex, kLitFragment, "#define HV_LIT\n");
    // HV_LIT is still needed, as this is the same fragment body with the water film added.
    if (name == "Transparent")
        return set(kSurfaceVertex, kLitFragment, "#define HV_LIT\n#define HV_TRANSPARENT\n");
    // Without HV_LIT the vertex body passes no normal, and this fragment body reads none. _Alpha
    // has no effect in this variant.
    if (name == "Unlit") return set(kSurfaceVertex, kUnlitFragment);
    // Here _Alpha scales the result after the cutout test: 0.5 from the texture and an _Alpha of
    // 0.5 give 0.25.
    if (name == "Unlit/Transparent") return set(kSurfaceVertex, kUnlitFragment, "#define HV_TRANSPARENT\n");
    // HV_PARTICLE takes the tint from _TintColor instead of _Color, so GlProgram::mainColor is -1
    // for both particle shaders.
    if (name == "Particles") return set(kSurfaceVertex, kUnlitFragment, "#define HV_PARTICLE\n");
    // Colour is already multiplied by alpha, for a blend that simply adds. Fog only dims it, since
    // mixing in the fog colour would add that colour to the picture again: 0.8 at alpha 0.5 and a
    // fog factor of 0.5 adds 0.2.
    if (name == "Particles/Additive") {
        return set(kSurfaceVertex, kUnlitFragment, "#define HV_PARTICLE\n#define HV_ADDITIVE\n");
    }
    // Stars appear only if the build defines HV_STARS; otherwise _StarAmount is not an active
    // uniform.
    if (name == "Skybox") return set(kSkyVertex, kSkyFragment);
    if (name == "UI") return set(kUIVertex, kUIFragment);
    // The blob is read from _ShadowTex, so a texture set as _MainTex does not reach this shader.
    if (name == "Projector/Shadow") return set(kProjectorVertex, kProjectorFragment);
    if (name == "Hidden/Error") return set(kErrorVertex, kErrorFragment);
    return false;
}

}  // namespace engine
