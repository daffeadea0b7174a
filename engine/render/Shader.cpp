/*
 * Keeps two process-wide tables: property names as small numbers, and shaders by name. The
 * built-in shaders enter the registry the first time Find, Create or AllShaders runs, and
 * constructing any shader turns its property names into ids. Create also hands the new shader to
 * the graphics back end. Lookups by property then compare ids rather than strings.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {

// The two members mirror each other: names[ids[s]] == s. Ids are indices into `names`, so entries
// may only be appended, never removed or reordered.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

// Built on first use, because the ShaderIds constants below call PropertyToID during static
// initialisation, and so may statics elsewhere.
PropertyNames& Names() {
    static PropertyNames n;
    return n;
}

// Owns the shaders: each stays alive at least until its name is registered again. The transparent
// comparison lets Find search with a string_view without building a string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    return shaders;
}

ShaderPropertyDesc F(const char* name, float v) {
    return {name, PropertyKind::Float, {v, 0, 0, 0}};
}
ShaderPropertyDesc V(const char* name, Vector4 v) {
    return {name, PropertyKind::Vector, v};
}
ShaderPropertyDesc T(const char* name) {
    return {name, PropertyKind::Texture, {}};
}

const Vector4 kWhite{1, 1, 1, 1};

enum BuiltinFlags : uint8_t { kZWrite = 1, kLit = 2, kCastsShadows = 4 };

// Leaves both sources empty, which is what makes isBuiltin() true for the result.
ShaderDesc Builtin(const char* name, int queue, BlendMode blend, CullMode cull, uint8_t flags,
                   std::vector<std::string> keywords, std::vector<ShaderPropertyDesc> properties) {
    ShaderDesc d;
    d.name = name;
    d.renderQueue = queue;
    d.blend = blend;
    d.cull = cull;
    d.zWrite = flags & kZWrite;
    d.lit = flags & kLit;
    d.castsShadows = flags & kCastsShadows;
    d.keywords = std::move(keywords);
    d.properties = std::move(properties);
    return d;
}

// The look of the game: the state and inputs of the built-in shaders (their GLSL is in the back end).
std::vector<ShaderDesc> BuiltinDescs() {
    const std::vector<ShaderPropertyDesc> lit = {V("_Color", kWhite),
                                                 T("_MainTex"),
                                                 V("_ColorTint", kWhite),
                                                 F("_Glossiness", 0.2f),
                                                 V("_EmissionColor", {0, 0, 0, 1}),
                                                 F("_Cutoff", 0.5f),
                                                 F("_Alpha", 1.0f),
                                                 F("_AmbientMultiplier", 1.0f)};
    // A copy of the lit list with extras on the end, so a default changed in `lit` changes for
    // "Transparent" too.
    auto glass = lit;
    glass.insert(glass.end(), {T("_BumpMap"), F("_BumpAmt", 0.0f), F("_CleanAmt", 0.0f)});
    const std::vector<ShaderPropertyDesc> particles = {V("_TintColor", kWhite), T("_MainTex")};
    const std::vector<ShaderPropertyDesc> sky = {V("_SkyColor", {0.32f, 0.55f, 0.86f, 1}),
                                                 V("_HorizonColor", {0.78f, 0.86f, 0.93f, 1}),
                                                 V("_GroundColor", {0.42f, 0.44f, 0.40f, 1}),
                                                 V("_Tint", kWhite),
                                                 F("_Exposure", 1.0f),
                                                 F("_Rotation", 0.0f),
                                                 F("_SunSize", 0.04f),
                                                 F("_CloudAmount", 0.45f),
                                                 F("_StarAmount", 0.0f),
                                                 T("_CloudTex")};
    // The numbers set the draw order between shaders; "Projector/Shadow" takes Geometry + 100 to
    // come after the plain Geometry shaders.
    const auto queue = RenderQueue::Geometry, see = RenderQueue::Transparent;
    return {
        Builtin("Lit", queue, BlendMode::Opaque, CullMode::Back, kZWrite | kLit | kCastsShadows,
                {"_EMISSION", "_ALPHATEST_ON"}, lit),
        Builtin("Transparent", see, BlendMode::Alpha, CullMode::Back, kLit, {"_EMISSION"}, glass),
        Builtin("Unlit", queue, BlendMode::Opaque, CullMode::Back, kZWrite | kCastsShadows, {"_ALPHATEST_ON"},
                {V("_Color", kWhite), T("_MainTex"), F("_Cutoff", 0.5f)}),
        Builtin("Unlit/Transparent", see, BlendMode::Alpha, CullMode::Off, 0, {},
                {V("_Color", kWhite), T("_MainTex"), F("_Alpha", 1.0f)}),
        Builtin("Particles", see, BlendMode::Alpha, CullMode::Off, 0, {}, particles),
        Builtin("Particles/Additive", see, BlendMode::Additive, CullMode::Off, 0, {}, particles),
        Builtin("Skybox", RenderQueue::Background, BlendMode::Opaque, CullMode::Off, 0, {}, sky),
        Builtin("UI", RenderQueue::Overlay, BlendMode::Alpha, CullMode::Off, 0, {}, {T("_MainTex")}),
        Builtin("Projector/Shadow", queue + 100, BlendMode::Multiply, CullMode::Back, 0, {},
                {V("_Color", {0, 0, 0, 0.65f}), T("_ShadowTex")}),
        Builtin("Hidden/Error", queue, BlendMode::Opaque, CullMode::Off, kZWrite, {}, {}),
    };
}

// Runs before each registry access in this file. Create depends on that: were the built-ins
// registered after a custom "Lit", they would overwrite it.
void EnsureBuiltins() {
    static bool done = false;
    if (done) return;
    done = true;
    for (ShaderDesc& desc : BuiltinDescs()) {
        auto shader = std::make_shared<Shader>(std::move(desc));
        // The name is read from the shader because `desc` has been moved from.
        Registry()[shader->name()] = shader;
    }
}

}  // namespace

// These go through the same table as every other name, so they equal the ids that shaders and
// materials get for the same string. The numbers depend on which names are asked for first, so
// they must not be saved or written into code as literals.
const int ShaderIds::Color = Shader::PropertyToID("_Color");
const int ShaderIds::MainTex = Shader::PropertyToID("_MainTex");
const int ShaderIds::ColorTint = Shader::PropertyToID("_ColorTint");
const int ShaderIds::Alpha = Shader::PropertyToID("_Alpha");
const int ShaderIds::Cutoff = Shader::PropertyToID("_Cutoff");
const int ShaderIds::Glossiness = Shader::PropertyToID("_Glossiness");
const int ShaderIds::EmissionColor = Shader::PropertyToID("_EmissionColor");
const int ShaderIds::TintColor = Shader::PropertyToID("_TintColor");
const int ShaderIds::Exposure = Shader::PropertyToID("_Exposure");
const int ShaderIds::Tint = Shader::PropertyToID("_Tint");
const int ShaderIds::Rotation = Shader::PropertyToID("_Rotation");
const int ShaderIds::ShadowTex = Shader::PropertyToID("_ShadowTex");
const int ShaderIds::CloudTex = Shader::PropertyToID("_CloudTex");
const int ShaderIds::StarAmount = Shader::PropertyToID("_StarAmount");

// The base class is initialised before desc_, so it copies the name while `desc` is still whole.
// Moving the name there would leave desc_.name empty.
Shader::Shader(ShaderDesc desc) : Object(desc.name), desc_(std::move(desc)) {
    // Parallel to desc_.properties: propertyIds_[i] belongs to properties[i]. FindProperty relies
    // on this, so neither list may change alone.
    for (auto& p : desc_.properties) propertyIds_.push_back(PropertyToID(p.name));
    // Cutting the list keeps the masks from KeywordMask within their low 16 bits.
    if (desc_.keywords.size() > 16) {
        Log::Warningf("[Shader] '{}' declares {} keywords; only the first 16 make variants", desc_.name,
                      desc_.keywords.size());
        desc_.keywords.resize(16);
    }
}

Shader::~Shader() = default;

// A new name gets the next free index: the first ever asked for is 0, the second 1. Names match
// exactly, case included, and even a name no shader declares gets an id for good.
int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

// An id never handed out, negative ones included, gives an empty string. The reference points into
// a growing vector, so copy it if new names may be registered while it is held.
const std::string& Shader::IDToProperty(int id) {
    static const std::string none;
    PropertyNames& n = Names();
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[id] : none;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    EnsureBuiltins();
    auto& shaders = Registry();
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    Log::Errorf("[Shader] No shader named '{}'", name);
    return nullptr;
}

// Replacing a name affects later Find calls only; whoever already holds the old shader keeps it.
std::shared_ptr<Shader> Shader::Create(ShaderDesc desc) {
    EnsureBuiltins();
    auto shader = std::make_shared<Shader>(std::move(desc));
    // Registered before compiling, so a shader that fails to compile can still be found by name
    // and asked for its log.
    Registry()[shader->name()] = shader;
    Graphics::backend().CompileShader(*shader);
    return shader;
}

// In name order, as the map is sorted. The list shares ownership, so later registrations do not
// disturb a caller that is looping over it.
std::vector<std::shared_ptr<Shader>> Shader::AllShaders() {
    EnsureBuiltins();
    std::vector<std::shared_ptr<Shader>> all;
    for (auto& [name, shader] : Registry()) all.push_back(shader);
    return all;
}

void Shader::WarmupAllShaders() {
    for (auto& shader : AllShaders()) Graphics::backend().CompileShader(*shader);
}

// A linear search that returns the first match if a name is declared twice. The pointer leads into
// this shader's own description and is good only while the shader lives.
const ShaderPropertyDesc* Shader::FindProperty(int id) const {
    for (size_t i = 0; i < propertyIds_.size(); ++i) {
        if (propertyIds_[i] == id) return &desc_.properties[i];
    }
    return nullptr;
}

// Bit i stands for the i-th declared keyword, whatever the order of `keywords`; undeclared ones
// are ignored. For "Lit", {"_ALPHATEST_ON"} gives 2 and adding "_EMISSION" gives 3. Reordering a
// shader's declared keywords therefore changes its masks.
uint32_t Shader::KeywordMask(const std::vector<std::string>& keywords) const {
    uint32_t mask = 0;
    for (size_t i = 0; i < desc_.keywords.size(); ++i) {
        if (std::find(keywords.begin(), keywords.end(), desc_.keywords[i]) != keywords.end()) mask |= 1u << i;
    }
    return mask;
}

// Overwrites the result of any earlier compile, so a later success makes the shader supported
// again.
void Shader::SetCompileResult(bool ok, std::string log) {
    supported_ = ok;
    compileLog_ = std::move(log);
}

}  // namespace engine
