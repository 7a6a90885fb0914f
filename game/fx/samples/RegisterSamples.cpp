/*
 * Adds the sample component types to the engine's type registry, one call per class, each under a
 * string spelled like the class itself.
 */
#include "game/fx/samples/RegisterSamples.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/fx/samples/LinesLR.h"
#include "game/fx/samples/Samples.h"
#include "game/fx/samples/SplineSamples.h"
#include "game/fx/samples/SpringCameraShake.h"

namespace game {

void RegisterSamples(engine::TypeRegistry& r) {
    // The string is written by hand beside the type, so renaming a class leaves its registered
    // name as it was.
    r.Register<EditShaderDemo>("EditShaderDemo");
    r.Register<LinesLR>("LinesLR");
    r.Register<Movement>("Movement");
    r.Register<Piston>("Piston");
    r.Register<SpectrumAnalyzer>("SpectrumAnalyzer");
    r.Register<SpringCameraRandomShaker>("SpringCameraRandomShaker");
    r.Register<SpringCameraShake>("SpringCameraShake");
    r.Register<Test>("Test");
    r.Register<Test2>("Test2");
    r.Register<tst0>("tst0");
}

}  // namespace game
