/*
 * Combines a compile-time answer with a process-wide switch that starts off. Switching it off
 * cannot hide the tools in a development build.
 */
#include "engine/platform/DevelopmentBuild.h"

namespace engine {

namespace {
bool& DeveloperMode() {
    static bool on = false;
    return on;
}
}  // namespace

bool DevelopmentBuild::isDevelopmentCompiled() {
#ifdef GUNWARD_DEVELOPMENT
    return true;
#else
    return false;
#endif
}

bool DevelopmentBuild::isDevelopmentBuild() {
    return isDevelopmentCompiled() || DeveloperMode();
}

void DevelopmentBuild::SetDeveloperMode(bool on) {
    DeveloperMode() = on;
}

}  // namespace engine
