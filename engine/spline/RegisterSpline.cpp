/*
 * Puts the spline components into a registry by name; repeating the call on the same registry
 * changes nothing.
 */
#include "engine/spline/RegisterSpline.h"

#include "engine/serialize/TypeRegistry.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"

namespace engine {

void RegisterSpline(TypeRegistry& r) {
    r.Register<Spline>("Spline");
    r.Register<SplineFollower>("SplineFollower");
}

}  // namespace engine
