#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"
#include "engine/render/GpuResource.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A property a shader reads, with the value a material that does not set it gets.
struct ShaderPropertyDesc {
    std::string name;
    PropertyKind kind = PropertyKind::Float;
    Vector4 defaultValue;  // floats in x; textures: unused (white unless the name ends in "Bump")
};

// Everything that defines a shader. Sources are GLSL 3.30 bodies: the back end puts its common
// header in front (the per-frame block with camera, sun, ambient, fog, shadow and light data, the
// per-object matrices and the helpers `HvFog`, `HvAmbient`, `HvLighting`). Built-in shaders leave
// the sources empty: the back end has its own.
struct ShaderDesc {
    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    int renderQueue = RenderQueue::Geometry;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    CullMode cull = CullMode::Back;
    bool lit = false;  // takes the sun and per-object point and spot lights
    bool castsShadows = true;
    std::vector<std::string> keywords;  // each one doubles the variants the back end may compile
    std::vector<ShaderPropertyDesc> properties;
};

// A compiled program's description. Shaders are shared assets found by name.
class Shader : public Object, public GpuResource {
  public:
    explicit Shader(ShaderDesc desc);
    ~Shader() override;

    // A built-in ("Lit", "Unlit", "Transparent", "Unlit/Transparent", "Particles",
    // "Particles/Additive", "Skybox", "UI", "Projector/Shadow", "Hidden/Error") or one made with
    // Create; null (and an error) when none has the name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Registers a shader under its name, replacing one of the same name. With a GL back end it is
    // compiled at once so that a broken source is reported here (see isSupported).
    static std::shared_ptr<Shader> Create(ShaderDesc desc);

    // Property names as small numbers, the same for the whole run.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToProperty(int id);

    const ShaderDesc& desc() const { return desc_; }
    int renderQueue() const { return desc_.renderQueue; }
    bool isBuiltin() const { return desc_.vertexSource.empty(); }
    const ShaderPropertyDesc* FindProperty(int id) const;
    bool HasProperty(int id) const { return FindProperty(id) != nullptr; }
    // The bit of each declared keyword among `keywords`.
    uint32_t KeywordMask(const std::vector<std::string>& keywords) const;

    // False once the back end failed to compile it; drawing then uses "Hidden/Error".
    bool isSupported() const { return supported_; }
    const std::string& compileLog() const { return compileLog_; }
    void SetCompileResult(bool ok, std::string log);

    // Compiles every known shader now, so that the first frames do not stall (a no-op headless).
    static void WarmupAllShaders();
    static std::vector<std::shared_ptr<Shader>> AllShaders();

  private:
    ShaderDesc desc_;
    std::vector<int> propertyIds_;
    bool supported_ = true;
    std::string compileLog_;
};

// Property ids the renderer itself looks up.
struct ShaderIds {
    static const int Color;
    static const int MainTex;
    static const int ColorTint;
    static const int Alpha;
    static const int Cutoff;
    static const int Glossiness;
    static const int EmissionColor;
    static const int TintColor;
    static const int Exposure;
    static const int Tint;
    static const int Rotation;
    static const int ShadowTex;
    static const int CloudTex;
    static const int StarAmount;
};

}  // namespace engine
