#pragma once

namespace engine {

class TypeRegistry;

/// Spline types by name: Spline, SplineFollower.
void RegisterSpline(TypeRegistry& registry);

}  // namespace engine
