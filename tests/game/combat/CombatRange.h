#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Instantiate.h"
#include "game/RegisterGame.h"
#include "game/combat/CollisionEx.h"
#include "game/combat/FastNarrowVirtualCollider.h"
#include "game/combat/Health.h"
#include "game/missions/MissionController.h"
#include "tests/game/combat/CombatFixtures.h"
#include "tests/support/ContentWorld.h"

namespace test {

/// Records each step's solid crossings and where the body then stands. Listed before the
/// projectile on a shell, so it reads the body before the projectile ends.
class StepRecorder : public engine::Behaviour, public game::ICollisionSubscriber {
public:
    struct Step {
        std::vector<std::string> colliders;
        engine::Vector3 firstPoint{0.0f};
        bool firstHasNormal = false;
        bool firstHasDirection = false;
        engine::Vector3 bodyAt{0.0f};
    };
    static inline std::vector<Step> steps;

    void HandleCollisions(game::CollisionEx* collisions, int count) override {
        Step s;
        for (int i = 0; i < count; ++i) s.colliders.push_back(collisions[i].collider->gameObject().name);
        s.firstPoint = collisions[0].point;
        s.firstHasNormal = collisions[0].normal.has_value();
        s.firstHasDirection = collisions[0].direction.has_value();
        s.bodyAt = gameObject().GetComponent<engine::Rigidbody>()->position();
        steps.push_back(s);
    }
};

/// A firing range: the shipped content (templates and the physics layers) plus what a test
/// writes, a mission that keeps statistics, and helpers for targets.
class CombatRange {
public:
    CombatRange() {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(GUNWARD_SOURCE_DIR) / "assets";
        fs::copy(shipped, cw.assets(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        cw.content().SetRoot(cw.assets());
        engine::RegisterEngine(cw.types());
        game::RegisterGame(cw.types());
        cw.types().Register<StepRecorder>("StepRecorder");
        builtIn();
        engine::LoadPhysicsSettings(shipped / "config/physics.json");
        engine::Random::InitState(12);
        StepRecorder::steps.clear();
        mission = MakeMission();  // without objectives: it keeps statistics and never ends
        Frame();                  // the mission starts: statistics exist
    }
    ~CombatRange() { engine::ApplyPhysicsSettings(builtIn()); }

    void Frame() { cw.tw().Frame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    game::Statistics& statistics() { return *mission->statistics(); }

    engine::GameObject* Template(const std::string& name) {
        auto r = cw.content().LoadTemplate(name);
        if (!r.ok()) {
            ADD_FAILURE() << r.error().ToString();
            return nullptr;
        }
        return r.value();
    }
    template <typename T>
    T* Asset(const std::string& name) {
        auto r = cw.content().LoadAsset<T>(name);
        if (!r.ok()) {
            ADD_FAILURE() << r.error().ToString();
            return nullptr;
        }
        return r.value();
    }
    engine::GameObject* Spawn(const std::string& templateName,
                              const engine::Vector3& at = engine::Vector3(0.0f)) {
        engine::GameObject* t = Template(templateName);
        return t ? engine::Instantiate(t, at, engine::Quaternion(1, 0, 0, 0), nullptr) : nullptr;
    }

    /// Writes a tower template "name": a slot with a global cooldown of 0 ("RangeGroup", written
    /// here) holding the gun object "Slot/Gun" with the two components given as JSON and, below
    /// it, one empty object per muzzle name.
    void WriteTower(const std::string& name, const std::string& gun, const std::string& ability,
                    const std::vector<std::string>& muzzles) {
        cw.Write("config/RangeGroup.json",
                 R"({"type": "AbilityGroupConfig", "fields": {"_globalCooldown": 0}})");
        std::string children;
        for (const std::string& m : muzzles)
            children += (children.empty() ? "" : ", ") + (R"({"name": ")" + m + R"("})");
        cw.Write("templates/" + name + ".json", R"({"name": ")" + name + R"(",
            "components": [{"type": "Tower"}, {"type": "WeaponSelector"}],
            "children": [{"name": "Slot",
              "components": [{"type": "CompoundGun", "_primaryGun": {"ref": ")" +
                                                    name + R"(/Slot/Gun"}},
                             {"type": "AbilityGroup", "_config": {"asset": "RangeGroup"}}],
              "children": [{"name": "Gun", "components": [)" +
                                                    gun + ", " + ability + R"(],
                "children": [)" + children + "]}]}]}");
    }

    /// A static box (size in metres) on a layer, with a health when `maxHealth` > 0.
    engine::GameObject* Box(const char* name, const engine::Vector3& at, const engine::Vector3& size,
                            const char* layer, float maxHealth = 0.0f) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->layer = engine::LayerMask::NameToLayer(layer);
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (maxHealth > 0.0f) go->AddComponent<game::Health>()->maxHealth = maxHealth;
        go->SetActive(true);
        return go;
    }

    ContentWorld cw;
    game::MissionController* mission = nullptr;

private:
    static engine::PhysicsSettings builtIn() {
        static const engine::PhysicsSettings settings = engine::PhysicsSettings::Current();
        return settings;
    }
};

}  // namespace test
