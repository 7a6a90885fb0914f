/*
 * Keeps the drawing state of a surface: shader values, keywords and texture bindings. Loading
 * turns the fields read from content into the property values and main texture that drawing uses.
 * Enabled keywords sit in two lists, names and ids, matched by position, so both must change
 * together. A third list of disabled names lets a material overrule the global keyword setting.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/RenderFrame.h"

namespace engine {

// The asset base starts fresh instead of being copied, and the texture references still point at
// the source's textures.
Material::Material(const Material& source)
    : Asset(),
      shader(source.shader),
      mainTexture(source.mainTexture),
      transparent(source.transparent),
      blend(source.blend),
      mainTextureOffset(source.mainTextureOffset),
      mainTextureScale(source.mainTextureScale),
      shaderAsset(source.shaderAsset),
      renderQueue(source.renderQueue),
      _properties(source._properties),
      _keywords(source._keywords),
      _tilings(source._tilings),
      _keywordIds(source._keywordIds),
      _disabledKeywords(source._disabledKeywords),
      _textures(source._textures) {
    name = source.name + " (Instance)";
}

void Material::OnLoaded() {
    SetColor("_Color", _colorField);
    SetColor("_EmissionColor", _emissionField);
    // The shader asset's own name replaces whatever `shader` held.
    if (Shader* program = shaderAsset.get()) shader = program->shaderName;
    if (!_mainTextureName.empty()) {
        Result<Texture2D*> t = Texture2D::Load(_mainTextureName);
        // A failed texture load leaves by exception, so `mainTexture` keeps its earlier value.
        if (!t) throw std::runtime_error("mainTexture: " + t.error().ToString());
        mainTexture = t.value();
    }
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) {
        _keywords.emplace_back(keyword);
        _keywordIds.push_back(Shader::PropertyToID(keyword));
    }
    const auto it = std::find(_disabledKeywords.begin(), _disabledKeywords.end(), keyword);
    if (it != _disabledKeywords.end()) _disabledKeywords.erase(it);
}

void Material::DisableKeyword(std::string_view keyword) {
    const auto it = std::find(_keywords.begin(), _keywords.end(), keyword);
    if (it != _keywords.end()) {
        // The id goes first, while `it` still gives the position: a keyword at index 2 has its id
        // at index 2.
        _keywordIds.erase(_keywordIds.begin() + (it - _keywords.begin()));
        _keywords.erase(it);
    }
    // Recorded even if the keyword was never enabled here, since `IsKeywordActive` needs it to
    // overrule a global enable.
    if (std::find(_disabledKeywords.begin(), _disabledKeywords.end(), keyword) == _disabledKeywords.end())
        _disabledKeywords.emplace_back(keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

bool Material::IsKeywordActive(std::string_view keyword) const {
    if (IsKeywordEnabled(keyword)) return true;
    if (std::find(_disabledKeywords.begin(), _disabledKeywords.end(), keyword) != _disabledKeywords.end())
        return false;
    return Shader::IsKeywordEnabled(keyword);
}

void Material::SetTexture(int id, Object* texture, TextureKind kind) {
    for (auto& b : _textures)
        if (b.id == id) {
            // Rebinding reuses the entry, so an id appears once; a null texture keeps its entry.
            b.texture.Reset(texture);
            b.kind = kind;
            return;
        }
    _textures.push_back(TextureBinding{id, kind, Ref<Object>(texture)});
}

Object* Material::GetTextureObject(int id) const {
    for (const auto& b : _textures)
        if (b.id == id) return b.texture.get();
    return nullptr;
}

bool Material::SetPass(int pass) {
    RenderFrame::Current().SetImmediateMaterial(*this, pass);
    return true;
}

}  // namespace engine

namespace engine {
void Material::SetTexture(int id, RenderTexture* t) {
    SetTexture(id, t, TextureKind::RenderTexture);
}
void Material::SetTexture(int id, Texture3D* t) {
    SetTexture(id, t, TextureKind::Texture3D);
}
}  // namespace engine
