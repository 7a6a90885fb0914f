/*
 * Creates the console from its template in a development build, and otherwise destroys its own
 * object.
 */
#include "game/fx/devtools/VirtualConsoleInitializer.h"

#include "engine/core/Log.h"
#include "engine/platform/DevelopmentBuild.h"
#include "engine/serialize/Instantiate.h"

namespace game {

void VirtualConsoleInitializer::OnCreate() {
    if (!engine::DevelopmentBuild::isDevelopmentBuild()) {
        // The flag only decides whether an error is logged; the object is destroyed either way.
        if (!removeFromReleaseBuild)
            engine::Log::Error(
                "VirtualConsoleInitializer: removeFromReleaseBuild is false in a player build; the "
                "console mails log lines and is never made there",
                &gameObject());
        engine::Destroy(&gameObject());
        return;
    }
    // Here the object stays, just without a console.
    if (!virtualConsoleTemplate) {
        engine::Log::Error("VirtualConsoleInitializer: virtualConsoleTemplate is not set", &gameObject());
        return;
    }
    _console = engine::Instantiate(virtualConsoleTemplate, &transform());
}

}  // namespace game
