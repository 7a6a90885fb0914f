#pragma once

// Units with modules built in code for the module and boss tests: an enemy of its own class, a
// fade-out that only records, and an explosion template with a particle effect.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/RegisterEngine.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/RegisterGame.h"
#include "game/combat/Explosion.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/IFadeOut.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"

namespace test {

/// An ordinary enemy with nothing of its own.
class RigEnemy : public game::EnemyBase {
public:
    void MarkObjectiveHit() { _objectiveHit = true; }

protected:
    std::unique_ptr<game::IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() override {
        return std::make_unique<game::GlobalStatusEffectAggregator<RigEnemy>>(*this);
    }
};

/// A fade-out that records what it is told.
class RecordingFade : public engine::Behaviour, public game::IFadeOut {
public:
    engine::GameObject& sceneObject() override { return gameObject(); }
    void SetRenderer(engine::Renderer*) override {}
    const std::vector<game::StandardShaderPropertyAccessor*>& standardShaderPropertyAccessors()
        const override {
        return _none;
    }
    bool fadedOut() const override { return false; }
    void SetBurnTintEnabled(bool value) override { burnTint = value; }
    void StartFading() override {
        ++starts;
        startedAt = engine::Time::time();
    }
    void OnModuleKilled(game::IModule&) override { ++modulesKilled; }

    int starts = 0;
    float startedAt = -1.0f;
    int modulesKilled = 0;
    bool burnTint = true;

private:
    std::vector<game::StandardShaderPropertyAccessor*> _none;
};

/// A world with the game's types and the shipped physics layers ("Enemy", "Debris", ...).
class ModuleWorld : public ::testing::Test {
protected:
    ModuleWorld() {
        engine::LoadPhysicsSettings(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/config/physics.json");
        game::TimeController::Reset();
        engine::RegisterEngine(cw.types());
        game::RegisterGame(cw.types());
    }
    ~ModuleWorld() override { engine::Layers::ResetToDefaults(); }

    /// An inactive explosion template of `damage` at the centre and no reach.
    engine::GameObject* ExplosionTemplate(float damage) {
        engine::GameObject* gfx = engine::GameObject::Create("Gfx");
        gfx->SetActive(false);
        gfx->AddComponent<engine::ParticleSystem>();
        engine::GameObject* boom = engine::GameObject::Create("Boom");
        boom->SetActive(false);
        auto* explosion = boom->AddComponent<game::Explosion>();
        explosion->explosionGfx = gfx;
        explosion->damage = damage;
        return boom;
    }

    /// An inactive unit: a kinematic body with a box on the "Enemy" layer, a health and a
    /// recording fade-out, so it stays in play after its death.
    template <typename TEnemy = RigEnemy>
    TEnemy* Unit(const std::string& name, engine::Vector3 at = engine::Vector3(0.0f), float health = 100.0f,
                 bool withFade = true) {
        engine::GameObject* unit = engine::GameObject::Create(name);
        unit->SetActive(false);
        unit->layer = engine::LayerMask::NameToLayer("Enemy");
        unit->transform().SetPosition(at);
        auto* body = unit->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        unit->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2.0f));
        unit->AddComponent<game::Health>()->maxHealth = health;
        if (withFade) unit->AddComponent<RecordingFade>();
        return unit->AddComponent<TEnemy>();
    }

    /// An inactive part under `parent`, `offset` from it, with a body and a box (and a health
    /// of `health` unless it is 0), carrying a module of type `TModule`.
    template <typename TModule>
    TModule* Part(engine::GameObject& parent, const std::string& name, float health,
                  engine::Vector3 offset = engine::Vector3(0.0f, 2.0f, 0.0f)) {
        engine::GameObject* part = engine::GameObject::Create(name, &parent.transform());
        part->SetActive(false);
        part->layer = parent.layer;
        part->transform().SetLocalPosition(offset);
        auto* body = part->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        part->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1.0f));
        if (health > 0.0f) part->AddComponent<game::Health>()->maxHealth = health;
        return part->AddComponent<TModule>();
    }

    void Frame() { cw.tw().Frame(); }
    void Frames(int n) { cw.tw().Frames(n); }

    ContentWorld cw;
};

}  // namespace test
