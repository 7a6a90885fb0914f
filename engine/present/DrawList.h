#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class RenderSystem;

/// What one camera draws in a frame, rebuilt from the render state every frame: one item per
/// visible mesh renderer, grouped into batches of one mesh and one material. Opaque batches
/// come first (grouped by mesh and material), then transparent items back to front, each its
/// own batch unless neighbours share mesh and material. Keeps its room between frames, so a
/// warm list allocates nothing.
class DrawList {
public:
    struct Item {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        Matrix4x4 model{1.0f};
        Vector4 color{1.0f};     ///< "_Color": the material's, or the property block's over it
        Vector4 emission{0.0f};  ///< "_EmissionColor" likewise, for a material that has one
        Vector4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};  ///< main texture scale (xy), offset (zw)
        float depth = 0.0f;                           ///< distance along the camera's forward
        bool transparent = false;
    };
    struct Batch {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    /// The renderers of `system` that `camera` draws: enabled on active objects, on a layer of
    /// its culling mask, with a mesh that has triangles, in its view volume.
    void Build(const RenderSystem& system, const Camera& camera);
    /// The opaque renderers that cast shadows wherever a camera looks (enabled on active
    /// objects on a layer of `layerMask`, with a mesh that has triangles), and the box around
    /// them.
    Bounds BuildCasters(const RenderSystem& system, int layerMask);

    const std::vector<Item>& items() const { return _items; }
    const std::vector<Batch>& batches() const { return _batches; }

private:
    void Finish();
    std::vector<Item> _items;
    std::vector<Batch> _batches;
};

}  // namespace engine
