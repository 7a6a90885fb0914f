#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

/// Geometry asset. Headless it carries what the game reads of it: its bounds in its own space.
/// Owned by whoever loads it; filters keep a `Ref`.
class Mesh : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName, const Bounds& localBounds = {}) : bounds(localBounds) {
        name = std::move(meshName);
    }

    Bounds bounds;  ///< in the mesh's own space
};

/// Holds the mesh an object's renderer draws.
class MeshFilter : public Component {
public:
    Ref<Mesh> sharedMesh;
};

}  // namespace engine
