#include "engine/platform/Application.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
Clock& C() { return World::Current().clock(); }
}  // namespace

int Application::targetFrameRate() { return C().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { C().targetFrameRate = fps <= 0 ? -1 : fps; }
int Application::vSyncCount() { return C().vSyncCount; }
void Application::SetVSyncCount(int count) { C().vSyncCount = std::clamp(count, 0, 4); }
void Application::Quit() { C().quitRequested = true; }
bool Application::isQuitRequested() { return C().quitRequested; }
Event<>& Application::lowMemory() { return World::Current().lowMemory(); }

}  // namespace engine
