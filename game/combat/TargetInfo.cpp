/*
 * Records what a weapon is aiming at and answers where it is and how fast it moves. SetInfo
 * resolves a collider into component references, and Validate is the check to make before it.
 * Centres come from the renderer's bounds or the transform's position; GetCenterThisStep adds a
 * table, owned by the current world, that holds each centre for the length of one step.
 */
#include "game/combat/TargetInfo.h"

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace game {

namespace {

class StepCenters;
// The last world's table, found without a walk over the world's services on every read; it
// clears itself when it goes with its world.
StepCenters* g_lastCenters = nullptr;

/// The centres read in the current step, by the transform's instance id (never reused, so a
/// transform destroyed and another made at its address within a step cannot be mistaken for
/// it). Open addressing over a table kept between steps: a warm step allocates nothing.
class StepCenters : public engine::WorldService {
public:
    explicit StepCenters(const engine::World& world) : world(&world) {}
    ~StepCenters() override {
        // Another world's table may have taken the pointer since, and that one must stay.
        if (g_lastCenters == this) g_lastCenters = nullptr;
    }
    const engine::World* const world;

    engine::Vector3 Get(engine::Transform& transform) {
        const engine::Clock& c = engine::World::Current().clock();
        // Both clocks are needed: several physics steps can share a frame, and frames can pass
        // without a step. Raising the stamp makes all entries stale at once, with no clearing.
        if (c.frameCount != _frame || c.fixedTime != _fixedTime) {
            _frame = c.frameCount;
            _fixedTime = c.fixedTime;
            ++_stamp;
            _used = 0;
        }
        // Keeps the table at most half full, so a probe meets a free slot and ends. A table of 256
        // takes 128 entries and grows on the next call. The empty table grows here too, before
        // Find computes its mask.
        if ((_used + 1) * 2 > _entries.size()) Grow();
        const int64_t id = transform.GetInstanceID();
        Entry* e = Find(id);
        if (e->stamp != _stamp) {
            *e = Entry{id, _stamp, TargetInfo::GetCenter(transform)};
            ++_used;
        }
        return e->center;
    }

private:
    struct Entry {
        int64_t id = 0;
        uint64_t stamp = 0;  // 0: never filled
        engine::Vector3 center{0.0f};
    };

    // Returns the slot holding the id in this step, or the first stale slot, where it belongs. The
    // caller tells them apart by the stamp. The mask works only because the size is a power of
    // two.
    Entry* Find(int64_t id) {
        const size_t mask = _entries.size() - 1;
        size_t i = static_cast<size_t>(static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull >> 32) & mask;
        while (_entries[i].stamp == _stamp && _entries[i].id != id) i = (i + 1) & mask;
        return &_entries[i];
    }

    void Grow() {
        std::vector<Entry> old = std::move(_entries);
        _entries.assign(old.empty() ? 256 : old.size() * 2, Entry{});
        // A new size means a new mask, so entries are placed again through Find; stale ones are
        // dropped.
        for (const Entry& e : old)
            if (e.stamp == _stamp) *Find(e.id) = e;
    }

    std::vector<Entry> _entries;
    size_t _used = 0;
    uint64_t _stamp = 1;
    int64_t _frame = -1;
    double _fixedTime = -1.0;
};

}  // namespace

engine::Vector3 TargetInfo::velocity() const {
    // A stepper that is enabled but standing still does not decide the answer; the body may still
    // be moving.
    if (NavigationAgentStepper* stepper = _navigationAgentStepper.get())
        if (stepper->enabled() && stepper->velocity() != engine::Vector3(0.0f)) return stepper->velocity();
    if (engine::Rigidbody* body = _rigidbody.get()) return body->velocity();
    return engine::Vector3(0.0f);
}

void TargetInfo::SetInfo(engine::Collider* collider, bool anyObject) {
    _sourceCollider = collider;
    if (!collider) {
        _enemy = nullptr;
        _enemyModule = nullptr;
        _transform = nullptr;
        _renderer = nullptr;
        _health = nullptr;
        _rigidbody = nullptr;
        _navigationAgentStepper = nullptr;
        return;
    }
    engine::GameObject& object = collider->gameObject();
    _enemy = object.GetComponent<EnemyBase>();
    _enemyModule = object.GetComponent<EnemyModule>();
    if (EnemyBase* e = _enemy.get()) {
        _transform = &e->transform();
    } else if (EnemyModule* m = _enemyModule.get()) {
        _transform = &m->transform();
    } else {
        _transform = &collider->transform();
        // The error is only logged: the record is filled either way.
        if (!anyObject)
            engine::Log::Error("The 'Transform' component could not be determined. Was the 'sourceCollider' argument "
                               "validated using the 'Validate' method prior to calling the 'SetInfo' method?",
                               &object);
    }
    _renderer = object.GetComponent<engine::Renderer>();
    _health = object.GetComponent<Health>();
    _rigidbody = object.GetComponent<engine::Rigidbody>();
    _navigationAgentStepper = object.GetComponent<NavigationAgentStepper>();
}

bool TargetInfo::Validate(engine::Collider& collider, EnemyBase*& enemy, EnemyModule*& enemyModule) {
    enemyModule = nullptr;
    enemy = collider.gameObject().GetComponent<EnemyBase>();
    // A dead enemy does not end the search: a live module on the same object still validates, and
    // then both outputs are set.
    if (enemy && enemy->isAlive()) return true;
    enemyModule = collider.gameObject().GetComponent<EnemyModule>();
    return enemyModule && enemyModule->isAlive();
}

engine::Vector3 TargetInfo::GetCenter(engine::Renderer* renderer, engine::Transform* transform) {
    if (renderer) return renderer->bounds().center;
    return transform ? transform->position() : engine::Vector3(0.0f);
}

engine::Vector3 TargetInfo::GetCenter(engine::Transform& transform) {
    return GetCenter(transform.gameObject().GetComponent<engine::Renderer>(), &transform);
}

engine::Vector3 TargetInfo::GetCenterThisStep(engine::Transform& transform) {
    engine::World& world = engine::World::Current();
    // The remembered table is used only if it belongs to the current world; otherwise centres from
    // another world could be returned.
    StepCenters* centers =
        g_lastCenters && g_lastCenters->world == &world ? g_lastCenters : world.GetService<StepCenters>();
    if (!centers) {
        auto owned = std::make_unique<StepCenters>(world);
        // The raw pointer is taken before ownership moves to the world.
        centers = owned.get();
        world.AddService(std::move(owned));
    }
    g_lastCenters = centers;
    return centers->Get(transform);
}

}  // namespace game
