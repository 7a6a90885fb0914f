#include "engine/render/Material.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Material::Material(const Material& source)
    : Asset(),
      shader(source.shader),
      mainTexture(source.mainTexture),
      transparent(source.transparent),
      blend(source.blend),
      mainTextureOffset(source.mainTextureOffset),
      mainTextureScale(source.mainTextureScale),
      _properties(source._properties),
      _keywords(source._keywords),
      _tilings(source._tilings) {
    name = source.name + " (Instance)";
}

void Material::OnLoaded() {
    SetColor("_Color", _colorField);
    SetColor("_EmissionColor", _emissionField);
    if (!_mainTextureName.empty()) {
        Result<Texture2D*> t = Texture2D::Load(_mainTextureName);
        if (!t) throw std::runtime_error("mainTexture: " + t.error().ToString());
        mainTexture = t.value();
    }
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    _keywords.erase(std::remove(_keywords.begin(), _keywords.end(), keyword), _keywords.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

}  // namespace engine
