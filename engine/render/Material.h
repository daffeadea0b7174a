#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/PropertySheet.h"

namespace engine {

class Shader;
class Texture;

// A shader with its property values and keywords. Materials are shared assets: renderers hand out
// their own copies on request (see Renderer::material).
class Material : public Object {
  public:
    // Without a shader (or with a null one) the material uses "Lit".
    explicit Material(std::shared_ptr<Shader> shader, std::string name = "New Material");
    // A copy with the same shader, values, keywords and queue, under the same name.
    Material(const Material& source);
    ~Material() override;

    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader,
                                            std::string name = "New Material");
    static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = "New Material");
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    // "_Color" and "_MainTex" with its scale and offset.
    Color color() const { return GetColor(colorId()); }
    void SetColor(const Color& c) { SetColor(colorId(), c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(mainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(mainTexId(), std::move(texture)); }
    Vector2 mainTextureScale() const { return GetTextureScale(mainTexId()); }
    void SetMainTextureScale(const Vector2& s) { SetTextureScale(mainTexId(), s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(mainTexId()); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset(mainTexId(), o); }

    // Named properties; a property the material does not set reads as the shader's default.
    void SetFloat(std::string_view name, float v) { SetFloat(Id(name), v); }
    void SetFloat(int id, float v);
    float GetFloat(std::string_view name) const { return GetFloat(Id(name)); }
    float GetFloat(int id) const;
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, const Color& c) { SetColor(Id(name), c); }
    void SetColor(int id, const Color& c) { SetVector(id, c.toVector4()); }
    Color GetColor(std::string_view name) const { return GetColor(Id(name)); }
    Color GetColor(int id) const { return Color(GetVector(id)); }
    void SetVector(std::string_view name, const Vector4& v) { SetVector(Id(name), v); }
    void SetVector(int id, const Vector4& v);
    Vector4 GetVector(std::string_view name) const { return GetVector(Id(name)); }
    Vector4 GetVector(int id) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { SetTexture(Id(name), std::move(t)); }
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Id(name)); }
    std::shared_ptr<Texture> GetTexture(int id) const;
    void SetTextureScale(std::string_view name, const Vector2& s) { SetTextureScale(Id(name), s); }
    void SetTextureScale(int id, const Vector2& s);
    Vector2 GetTextureScale(std::string_view name) const { return GetTextureScale(Id(name)); }
    Vector2 GetTextureScale(int id) const;
    void SetTextureOffset(std::string_view name, const Vector2& o) { SetTextureOffset(Id(name), o); }
    void SetTextureOffset(int id, const Vector2& o);
    Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Id(name)); }
    Vector2 GetTextureOffset(int id) const;
    // True when the shader declares the property or the material sets it.
    bool HasProperty(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    void SetShaderKeywords(std::vector<std::string> keywords);
    // Bits of the enabled keywords that the shader declares (the variant to draw with).
    uint32_t keywordMask() const;

    // -1 (the default) means the shader's queue.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Takes the other material's values and keywords, keeping this one's shader and name.
    void CopyPropertiesFromMaterial(const Material& other);

    const PropertySheet& properties() const { return properties_; }
    // Changes with any value, keyword or shader change.
    uint64_t revision() const { return properties_.revision() + keywordRevision_; }

    // Materials that draw alike but for "_Color" (the same shader, keywords, queue and every other
    // value) share a look: a back end may draw small meshes of one look together, each one's
    // colour moved into its vertices. Vertex colours hold 0..1, so a colour outside that keeps a
    // look of its own. Equal looks hash alike; `LooksAlike` compares them value for value.
    uint64_t lookClass() const;
    bool LooksAlike(const Material& other) const;

  private:
    static int Id(std::string_view name);
    static int colorId();
    static int mainTexId();
    void UpdateKeywordMask();

    std::shared_ptr<Shader> shader_;
    PropertySheet properties_;
    std::vector<std::string> keywords_;
    uint32_t keywordMask_ = 0;
    uint64_t keywordRevision_ = 0;
    int renderQueue_ = -1;
    mutable uint64_t lookClass_ = 0;     // without the queue, for `lookRevision_`
    mutable uint64_t lookRevision_ = 0;  // 0: not worked out yet
};

}  // namespace engine
