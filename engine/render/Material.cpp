#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(const Material& source)
    : Object(), shader(source.shader), _properties(source._properties), _keywords(source._keywords) {
    name = source.name + " (Instance)";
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
