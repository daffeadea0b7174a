/*
 * Reads and writes one PropertySheet by name, turning the name into an id with
 * Shader::PropertyToID on each call. Nothing here touches a material or a renderer; the filled
 * sheet is handed on through sheet().
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

void MaterialPropertyBlock::SetFloat(std::string_view name, float v) {
    sheet_.SetFloat(Shader::PropertyToID(name), v);
}
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& c) {
    sheet_.SetColor(Shader::PropertyToID(name), c);
}
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& v) {
    sheet_.SetVector(Shader::PropertyToID(name), v);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    sheet_.SetTexture(Shader::PropertyToID(name), std::move(texture));
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    auto* p = sheet_.Find(Shader::PropertyToID(name));
    // A float is read from the x component of the stored vector. A missing property reads as 0,
    // the same as a stored 0, so only HasProperty tells them apart.
    return p ? p->value.x : 0.0f;
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return Color(GetVector(name));
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    auto* p = sheet_.Find(Shader::PropertyToID(name));
    return p ? p->value : Vector4();
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    auto* p = sheet_.Find(Shader::PropertyToID(name));
    // Null means either that the name is absent or that its entry holds no texture.
    return p ? p->texture : nullptr;
}
bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    return sheet_.Has(Shader::PropertyToID(name));
}

}  // namespace engine
