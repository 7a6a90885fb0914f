#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Where a wave group's enemies appear and which way they face: the spawn point is the
/// spawner's position plus `spawnPointOffset`. It carries the colour of the group's path and
/// the warp-portal preview shown there, and makes its on-screen marker when created (so the
/// mission controller must be created before it).
class EnemySpawner : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemySpawner>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_spawnPointOffsetAutomatic", &EnemySpawner::_spawnPointOffsetAutomatic);
        f.Field("_spawnPointOffsetManual", &EnemySpawner::_spawnPointOffsetManual);
        f.Field("_manualYOffsetRenderer", &EnemySpawner::_manualYOffsetRenderer);
        f.Field("_screenIndicatorAdditionalYOffset", &EnemySpawner::_screenIndicatorAdditionalYOffset);
    }

    // Editor-set.
    engine::Vector3 _spawnPointOffsetAutomatic{0.0f};  ///< filled by the authoring tools
    engine::Vector3 _spawnPointOffsetManual{0.0f};
    engine::Ref<engine::Renderer> _manualYOffsetRenderer;
    float _screenIndicatorAdditionalYOffset = 0.0f;

    engine::GameObject* warpPreviewInstance() const { return _warpPreviewInstance.get(); }
    void SetWarpPreviewInstance(engine::GameObject* value) { _warpPreviewInstance = value; }
    const engine::Color& pathColor() const { return _pathColor; }
    void SetPathColor(const engine::Color& value) { _pathColor = value; }
    const engine::Vector3& spawnPointOffsetAutomatic() const { return _spawnPointOffsetAutomatic; }
    engine::Vector3 spawnPointOffset() const { return _spawnPointOffsetAutomatic + _spawnPointOffsetManual; }
    engine::Renderer* manualYOffsetRenderer() const { return _manualYOffsetRenderer.get(); }
    float screenIndicatorAdditionalYOffset() const { return _screenIndicatorAdditionalYOffset; }
    /// Whether enemies may start here now.
    virtual bool isReady() const { return true; }
    /// Whether authoring tools compute the automatic offset.
    virtual bool isSpawnPointOffsetProcedural() const { return true; }
    /// The marker made on creation, or null.
    engine::GameObject* visualizer() const { return _visualizer.get(); }

    void OnCreate() override;

private:
    engine::Ref<engine::GameObject> _warpPreviewInstance;
    engine::Color _pathColor = engine::Color::white;
    engine::Ref<engine::GameObject> _visualizer;
};

}  // namespace game
