#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Component;

/// One step of a frame's drawing, in the order it happened.
struct RenderCommand {
    enum class Kind {
        DrawCamera,  ///< `camera` draws its scene (and its canvases) into `target`
        Blit,        ///< `source` through `material` pass `pass` (no material: a copy) into `target`
        Quads,       ///< `vertexCount` immediate vertices from `firstVertex`, 4 a quad
        Discard,     ///< `target`'s contents may be dropped
    };
    Kind kind = Kind::Blit;
    // Weak: what the frame named may be destroyed at its end, before a presenter plays it;
    // a draw whose target, source or material is gone is skipped.
    Ref<Camera> camera;
    Ref<RenderTexture> source;
    Ref<RenderTexture> target;  ///< empty with `toScreen`: the screen
    bool toScreen = false;
    Ref<Material> material;
    int pass = 0;
    bool ortho = false;  ///< Quads: in the 0..1 projection
    int firstVertex = 0;
    int vertexCount = 0;
    int state = -1;  ///< index of the material's values at that moment (`MaterialState`)
};

/// A material's values as they were when a command was recorded (materials change between
/// the draws of one frame: the blur's radius per iteration, the bloom's base level).
struct MaterialState {
    ShaderProperties properties;
    std::vector<Material::TextureBinding> textures;
    std::vector<int> keywords;  ///< active keyword ids, the global ones included
};

struct ImmediateVertex {
    Vector3 position{0.0f};
    Color color;
};

/// The frame's rendering: runs each enabled camera's callbacks in `depth` order and records
/// what they draw; owns the pool of temporary render targets and the global keywords. Added
/// to the world by the first camera.
///
/// Headless the commands are checked and dropped: at the end of the rendering phase every
/// temporary must be back in the pool (one left out is logged, naming its size, and taken
/// back); the commands stay readable until the next frame starts, when a presenter has played
/// them.
class RenderFrame : public WorldService {
public:
    static RenderFrame& Of(World& world);
    static RenderFrame& Current() { return Of(World::Current()); }

    const std::vector<RenderCommand>& commands() const { return _commands; }
    const std::vector<ImmediateVertex>& vertices() const { return _vertices; }
    const MaterialState& state(int index) const { return _states[static_cast<size_t>(index)]; }
    /// Temporaries handed out and not released.
    int liveTemporaries() const { return _live; }
    /// The most that were out at once in this world.
    int peakTemporaries() const { return _peak; }
    /// Targets the pool has made (a warm frame makes none).
    int pooledTargets() const { return static_cast<int>(_pool.size()); }

    RenderTexture* GetTemporary(int width, int height, int depthBits, RenderTextureFormat format);
    void ReleaseTemporary(RenderTexture* texture);
    void Discard(RenderTexture* texture);
    void RecordBlit(RenderTexture* source, RenderTexture* target, Material* material, int pass);

    void SetGlobalKeyword(std::string_view keyword, bool enabled);
    bool IsGlobalKeywordEnabled(std::string_view keyword) const;

    // Immediate drawing (`GL`).
    void SetImmediateMaterial(const Material& material, int pass);
    void PushMatrix();
    void PopMatrix();
    void LoadOrtho() { _ortho = true; }
    void Begin();
    void SetVertexColor(const Color& c) { _vertexColor = c; }
    void AddVertex(const Vector3& p);
    void End();

    void OnFrameBegin() override;
    void OnRender() override;

private:
    int Snapshot(const Material& material);
    void RenderCamera(Camera& camera);
    RenderTexture* currentTarget() const;

    std::vector<std::unique_ptr<RenderTexture>> _pool;
    int _live = 0;
    int _peak = 0;
    std::vector<RenderCommand> _commands;
    std::vector<ImmediateVertex> _vertices;
    std::vector<MaterialState> _states;
    size_t _stateCount = 0;
    std::vector<std::string> _globalKeywords;
    std::vector<int> _globalKeywordIds;
    std::vector<Camera*> _cameras;
    std::vector<CameraCallbacks*> _callbacks;
    std::vector<CameraCallbacks*> _filters;
    Camera* _camera = nullptr;  // the camera whose callbacks run
    const Material* _immediateMaterial = nullptr;
    int _immediatePass = 0;
    bool _ortho = false;
    int _matrixDepth = 0;
    int _begin = -1;
    Color _vertexColor = Color::white;
};

}  // namespace engine
