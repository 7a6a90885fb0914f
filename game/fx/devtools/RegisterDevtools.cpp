/*
 * Registers the developer-tool component types under string names in the caller's registry, then
 * passes that registry on to the samples.
 */
#include "game/fx/devtools/RegisterDevtools.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/fx/devtools/DebugMenu.h"
#include "game/fx/devtools/FPSDisplay.h"
#include "game/fx/devtools/FlyCamera.h"
#include "game/fx/devtools/FrameDump.h"
#include "game/fx/devtools/InGameFrameTimer.h"
#include "game/fx/devtools/VirtualConsole.h"
#include "game/fx/devtools/VirtualConsoleInitializer.h"
#include "game/fx/samples/RegisterSamples.h"

namespace game {

void RegisterDevtools(engine::TypeRegistry& r) {
    r.Register<DebugMenu>("DebugMenu");
    r.Register<FPSDisplay>("FPSDisplay");
    r.Register<FlyCamera>("FlyCamera");
    r.Register<InGameFrameTimer>("InGameFrameTimer");
    // This type and the next are nested in FrameDump, but their registered names leave that
    // qualifier out.
    r.Register<FrameDump::Capture>("Capture");
    r.Register<FrameDump::Dumper>("Dumper");
    r.Register<VirtualConsole>("VirtualConsole");
    r.Register<VirtualConsoleInitializer>("VirtualConsoleInitializer");
    // Callers of this function get the samples too, without a separate call.
    RegisterSamples(r);
}

}  // namespace game
