#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Material;
class ParticleSystem;
class RenderSystem;
class World;

/// The see-through effects one camera draws in a frame, as triangles built on the CPU: each
/// live particle a quad facing the camera, each trail and line renderer a ribbon facing it,
/// each sprite renderer a quad of its picture.
/// Vertex colours already carry the material's colour. Batches (one per system or renderer)
/// are sorted back to front. Keeps its room between frames, so a warm list allocates nothing.
class EffectList {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };
    struct Batch {
        uint32_t first = 0;  ///< first vertex
        uint32_t count = 0;  ///< vertices, three per triangle
        const Material* material = nullptr;
        bool additive = false;
        bool disc = false;  ///< an untextured particle: drawn as a soft round spot
        float depth = 0.0f;
    };

    /// The particle systems, trail and line renderers of `world` that `camera` draws: on
    /// active objects, enabled, on a layer of its culling mask.
    void Build(World& world, const RenderSystem& system, const Camera& camera);

    void Clear();
    /// The quads of one system's live particles, facing a camera at `eye` whose picture runs
    /// along `right` and `up`.
    void AddParticles(const ParticleSystem& system, const Vector3& eye, const Vector3& forward,
                      const Vector3& right, const Vector3& up);
    /// A ribbon through `count` points facing `eye`: width and colour (already tinted) go
    /// linearly from the start values at the first point to the end values at the last; the
    /// material gives the texture and the blend.
    void AddRibbon(const Vector3* points, size_t count, float startWidth, float endWidth,
                   const Color& startColor, const Color& endColor, const Material* material,
                   const Vector3& eye, const Vector3& forward);
    /// The enabled sprite renderers on active objects that `camera` sees (by layer), each a
    /// quad of its texture times its colour, blended by alpha; a sprite that does not load is
    /// logged once and left out.
    void AddSprites(const Camera& camera, const Vector3& eye, const Vector3& forward);
    /// Sorts the batches back to front.
    void Sort();

    const std::vector<Vertex>& vertices() const { return _vertices; }
    const std::vector<Batch>& batches() const { return _batches; }

private:
    void Push(const Vector3& p, float u, float v, const Color& c);
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<Vector3> _points;  // a trail's points, newest first
    // One material per sprite texture, made on first sight (null: the sprite did not load).
    std::unordered_map<std::string, std::unique_ptr<Material>> _spriteMaterials;
};

}  // namespace engine
