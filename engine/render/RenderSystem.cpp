#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

RenderSystem& RenderSystem::Of(World& world) {
    if (auto* s = world.GetService<RenderSystem>()) return *s;
    auto owned = std::make_unique<RenderSystem>();
    RenderSystem* s = owned.get();
    world.AddService(std::move(owned));
    return *s;
}

void RenderSystem::AddCamera(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), &camera), _cameras.end());
}

int Screen::width() {
    return RenderSystem::Current().screenWidth;
}
int Screen::height() {
    return RenderSystem::Current().screenHeight;
}
void Screen::SetResolution(int w, int h) {
    RenderSystem& r = RenderSystem::Current();
    r.screenWidth = std::max(1, w);
    r.screenHeight = std::max(1, h);
}

}  // namespace engine
