#include "engine/render/Texture2D.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <stb_image.h>

#include "engine/serialize/Content.h"

namespace engine {

namespace {
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
}

Result<std::unique_ptr<Texture2D>> Texture2D::Decode(const std::string& file, std::string name) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) return LoadError{file, "", "", "cannot read the texture: " + ec.message()};
    if (bytes > kMaxFileBytes)
        return LoadError{file, "", "",
                         "texture file larger than " + std::to_string(kMaxFileBytes >> 20) + " MB"};
    int w = 0, h = 0, channels = 0;
    // The header first, so that a huge image is refused before it is decoded.
    if (!stbi_info(file.c_str(), &w, &h, &channels))
        return LoadError{file, "", "", std::string("not a readable image: ") + stbi_failure_reason()};
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return LoadError{file, "", "",
                         "texture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
                             std::to_string(kMaxSide) + " a side)"};
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) return LoadError{file, "", "", std::string("broken image: ") + stbi_failure_reason()};
    auto t = std::make_unique<Texture2D>();
    t->name = std::move(name);
    t->width = w;
    t->height = h;
    t->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return t;
}

Result<Texture2D*> Texture2D::Load(std::string_view name) {
    return TextureStore::Of(World::Current()).Load(name);
}

TextureStore& TextureStore::Of(World& world) {
    if (auto* s = world.GetService<TextureStore>()) return *s;
    auto owned = std::make_unique<TextureStore>();
    TextureStore* s = owned.get();
    world.AddService(std::move(owned));
    return *s;
}

Result<Texture2D*> TextureStore::Load(std::string_view name) {
    for (const auto& t : _textures)
        if (t->name == name) return t.get();
    const Content& content = Content::Current();
    auto file = content.MediaFile("textures", ".png", name);
    if (!file)
        return LoadError{
            (content.root() / "textures").string(), "", "",
            "no texture '" + std::string(name) + "' (no file textures/" + std::string(name) + ".png)"};
    auto decoded = Texture2D::Decode(file->string(), std::string(name));
    if (!decoded) return decoded.error();
    _textures.push_back(std::move(decoded.value()));
    return _textures.back().get();
}

}  // namespace engine
