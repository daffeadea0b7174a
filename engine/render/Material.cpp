/*
 * Stores the property values and keywords laid over a shader, and boils them down to a look by
 * which materials can be grouped for drawing. Numeric reads try the material's own value first,
 * then the shader's default, then zero. Changes to the shader or keywords go through
 * UpdateKeywordMask, which also moves the revision that lookClass checks before reusing its cached
 * hash.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : Object(std::move(name)), shader_(shader ? std::move(shader) : Shader::Find("Lit")) {}

// The cached look is not copied, since it can contain the source's own address (see lookClass).
Material::Material(const Material& source)
    : Object(source.name()),
      shader_(source.shader_),
      properties_(source.properties_),
      keywords_(source.keywords_),
      keywordMask_(source.keywordMask_),
      renderQueue_(source.renderQueue_) {}

Material::~Material() = default;

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, std::string name) {
    return std::make_shared<Material>(std::move(shader), std::move(name));
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    return std::make_shared<Material>(Shader::Find(shaderName), std::move(name));
}

int Material::Id(std::string_view name) {
    return Shader::PropertyToID(name);
}
int Material::colorId() {
    return ShaderIds::Color;
}
int Material::mainTexId() {
    return ShaderIds::MainTex;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    shader_ = std::move(shader);
    // Mask bits depend on the shader. Keywords the new shader does not declare stay in the list
    // and can count again after another change.
    UpdateKeywordMask();
}

void Material::SetFloat(int id, float v) {
    properties_.SetFloat(id, v);
}
void Material::SetVector(int id, const Vector4& v) {
    properties_.SetVector(id, v);
}
void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    properties_.SetTexture(id, std::move(texture));
}
void Material::SetTextureScale(int id, const Vector2& s) {
    properties_.SetTextureScale(id, s);
}
void Material::SetTextureOffset(int id, const Vector2& o) {
    properties_.SetTextureOffset(id, o);
}

float Material::GetFloat(int id) const {
    if (auto* p = properties_.Find(id)) return p->value.x;
    if (auto* d = shader_->FindProperty(id)) return d->defaultValue.x;
    return 0.0f;
}

Vector4 Material::GetVector(int id) const {
    if (auto* p = properties_.Find(id)) return p->value;
    if (auto* d = shader_->FindProperty(id)) return d->defaultValue;
    return {};
}

// Unlike the numeric getters this has no fallback to the shader: an unset texture reads as null.
std::shared_ptr<Texture> Material::GetTexture(int id) const {
    if (auto* p = properties_.Find(id)) return p->texture;
    return nullptr;
}

// scaleOffset packs the scale in x and y and the offset in z and w.
Vector2 Material::GetTextureScale(int id) const {
    if (auto* p = properties_.Find(id)) return {p->scaleOffset.x, p->scaleOffset.y};
    return {1, 1};
}

Vector2 Material::GetTextureOffset(int id) const {
    if (auto* p = properties_.Find(id)) return {p->scaleOffset.z, p->scaleOffset.w};
    return {0, 0};
}

bool Material::HasProperty(std::string_view name) const {
    const int id = Id(name);
    return shader_->HasProperty(id) || properties_.Has(id);
}

void Material::EnableKeyword(std::string_view keyword) {
    // Returning early avoids a duplicate entry and leaves the revision, and so the cached look, as
    // it was.
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    UpdateKeywordMask();
}

void Material::DisableKeyword(std::string_view keyword) {
    if (std::erase(keywords_, keyword) > 0) UpdateKeywordMask();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::SetShaderKeywords(std::vector<std::string> keywords) {
    keywords_ = std::move(keywords);
    UpdateKeywordMask();
}

uint32_t Material::keywordMask() const {
    return keywordMask_;
}

void Material::UpdateKeywordMask() {
    keywordMask_ = shader_->KeywordMask(keywords_);
    // Counts up even when the mask comes out the same, because a shader swap must also invalidate
    // the look.
    ++keywordRevision_;
}

namespace {

// NaN fails these comparisons and so counts as out of range.
bool InVertexRange(const Color& c) {
    return c.r >= 0.0f && c.r <= 1.0f && c.g >= 0.0f && c.g <= 1.0f && c.b >= 0.0f && c.b <= 1.0f && c.a >= 0.0f &&
           c.a <= 1.0f;
}

// The result depends on the order of mixing, which is why lookClass sorts its values first.
uint64_t Mix(uint64_t h, uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

uint64_t Mix(uint64_t h, const Vector4& v) {
    for (float f : {v.x, v.y, v.z, v.w}) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        h = Mix(h, bits);
    }
    return h;
}

// Every value of `a` but the colour is in `b`, the same.
bool HasAllButColour(const PropertySheet& a, const PropertySheet& b) {
    for (const ShaderPropertyValue& v : a.items()) {
        if (v.id == ShaderIds::Color) continue;
        const ShaderPropertyValue* w = b.Find(v.id);
        if (!w || w->kind != v.kind || !(w->value == v.value) || w->texture != v.texture ||
            !(w->scaleOffset == v.scaleOffset))
            return false;
    }
    return true;
}

}  // namespace

uint64_t Material::lookClass() const {
    const uint64_t now = revision();
    if (lookRevision_ != now) {
        uint64_t h = Mix(reinterpret_cast<uintptr_t>(shader_.get()), keywordMask_);
        std::vector<const ShaderPropertyValue*> values;
        for (const ShaderPropertyValue& v : properties_.items()) {
            if (v.id != ShaderIds::Color) values.push_back(&v);
        }
        // Two materials may have set the same values in a different order; sorting by id gives
        // them the same hash.
        std::sort(values.begin(), values.end(), [](auto* a, auto* b) { return a->id < b->id; });
        for (const ShaderPropertyValue* v : values) {
            // Id and kind share one number: id 5 with kind 2 gives 22. Pairs stay distinct while
            // kinds are below 4.
            h = Mix(Mix(h, static_cast<uint64_t>(v->id) * 4 + static_cast<uint64_t>(v->kind)), v->value);
            h = Mix(Mix(h, reinterpret_cast<uintptr_t>(v->texture.get())), v->scaleOffset);
        }
        // Such a colour cannot move into vertices, so the address sets this material's hash apart
        // from others.
        if (!InVertexRange(color())) h = Mix(h, reinterpret_cast<uintptr_t>(this));
        lookClass_ = h;
        lookRevision_ = now;
    }
    // SetRenderQueue does not move the revision, so the queue is mixed in on each call, outside
    // the cache.
    return Mix(lookClass_, static_cast<uint64_t>(renderQueue()));
}

// Keywords are compared by mask, so ones the shader does not declare make no difference. A
// material equals itself even with a colour out of range.
bool Material::LooksAlike(const Material& other) const {
    if (this == &other) return true;
    if (shader_ != other.shader_ || keywordMask_ != other.keywordMask_ || renderQueue() != other.renderQueue())
        return false;
    if (!InVertexRange(color()) || !InVertexRange(other.color())) return false;
    // Each call checks one direction only. If this sets a texture and the other sets that texture
    // plus a float, the first call passes and the second fails.
    return HasAllButColour(properties_, other.properties_) && HasAllButColour(other.properties_, properties_);
}

int Material::renderQueue() const {
    return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    properties_ = other.properties_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
    // The mask is worked out again, not copied, because this material keeps its own shader.
    UpdateKeywordMask();
}

}  // namespace engine
