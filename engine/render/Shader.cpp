/*
 * Keeps two process-wide tables: property names with their ids, and the loaded shaders, which
 * enter through `OnLoaded` and leave on destruction. Global textures are held by the current
 * world's render system and global keywords by the current `RenderFrame`. An id therefore holds
 * across worlds, while a texture set under it belongs to one.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    // Indexed by id. A deque, since growing at its end leaves the references `IDToName` returned
    // valid.
    std::deque<std::string> names;
};
PropertyNames& Names() {
    static PropertyNames table;
    return table;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& t = Names();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    // The count of names so far is the next id: 0, then 1. No name is ever removed, so ids stay
    // unique.
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& Shader::IDToName(int id) {
    static const std::string none;
    PropertyNames& t = Names();
    if (id < 0 || static_cast<size_t>(id) >= t.names.size()) return none;
    return t.names[static_cast<size_t>(id)];
}

void Shader::SetGlobalTexture(std::string_view name, Texture2D* texture) {
    RenderSystem::Current().globalTextures[PropertyToID(name)] = texture;
}

Texture2D* Shader::GetGlobalTexture(std::string_view name) {
    const auto& textures = RenderSystem::Current().globalTextures;
    // An unknown name still gets an id here, but `find` adds no texture entry.
    const auto it = textures.find(PropertyToID(name));
    return it == textures.end() ? nullptr : it->second.get();
}

}  // namespace engine

namespace engine {

namespace {
std::vector<Shader*>& LoadedShaders() {
    static std::vector<Shader*> list;
    return list;
}
}  // namespace

void Shader::OnLoaded() {
    if (shaderName.empty()) throw std::runtime_error("the shader has no \"shaderName\"");
    LoadedShaders().push_back(this);
}

Shader::~Shader() {
    auto& list = LoadedShaders();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Shader* Shader::Find(std::string_view name) {
    // Built in: kept for the whole process, like the property table.
    static Shader* colored = new Shader("Hidden/Internal-Colored", {"internal_colored"});
    if (name == colored->shaderName) return colored;
    // Searched newest first, so of two loaded shaders sharing a name the later one wins; the
    // built-in name is settled before this.
    const auto& list = LoadedShaders();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->shaderName == name) return *it;
    return nullptr;
}

void Shader::EnableKeyword(std::string_view keyword) {
    RenderFrame::Current().SetGlobalKeyword(keyword, true);
}

void Shader::DisableKeyword(std::string_view keyword) {
    RenderFrame::Current().SetGlobalKeyword(keyword, false);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    return RenderFrame::Current().IsGlobalKeywordEnabled(keyword);
}

}  // namespace engine
