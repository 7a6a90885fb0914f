#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A flat grid mesh of `xSize` x `zSize` unit cells centred on its object, given to the
/// object's mesh filter on creation.
class ProceduralGrid : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ProceduralGrid>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_xSize", &ProceduralGrid::_xSize).Min(1).Max(50);
        f.Field("_zSize", &ProceduralGrid::_zSize).Min(1).Max(50);
    }
    int xSize() const { return _xSize; }
    int zSize() const { return _zSize; }
    void SetSize(int x, int z) {
        _xSize = x;
        _zSize = z;
    }
    engine::Mesh* mesh() const { return _mesh.get(); }

    /// Replaces the grid's mesh with a new one of the present size.
    void Generate();
    void OnCreate() override { Generate(); }
    void OnDestroy() override { _mesh.reset(); }

private:
    int _xSize = 1;
    int _zSize = 1;
    std::unique_ptr<engine::Mesh> _mesh;
};

/// Merges the meshes of its object and its descendants into one mesh on its own object (in
/// its own local space), drawn with the first renderer's material; the merged objects are
/// deactivated.
class HierarchicalMeshCombiner : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HierarchicalMeshCombiner>& f) { f.Base<engine::Behaviour>(); }
    void OnCreate() override;
    engine::Mesh* mesh() const { return _mesh.get(); }

private:
    std::unique_ptr<engine::Mesh> _mesh;
};

}  // namespace game
