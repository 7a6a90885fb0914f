/*
 * Fires a list of delayed explosions from one shared clock. Play stamps the start time and enables
 * the component; OnFrame then fires the events whose delay has passed and switches the component
 * off once a frame finds none waiting. Each event remembers that it has started, so a second Play
 * cannot fire it again.
 */
#include "game/enemies/DestructionDirector.h"

#include <typeindex>

#include "engine/time/Time.h"
#include "game/combat/Explosion.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

void DestructionDirector::DestructionEvent::Initialize() {
    if (_initialized) return;
    _initialized = true;
    if (_explosionTemplate)
        ObjectPoolManager::CreateObjectPool(typeid(DestructionEvent), _explosionTemplate.get(),
                                            ObjectType::PlainObject, 1, true);
}

void DestructionDirector::DestructionEvent::Play() {
    if (_started) return;
    // Marked before the checks below, so an event without a template or a place still counts as
    // started and cannot hold up the end of the chain.
    _started = true;
    engine::GameObject* tmpl = _explosionTemplate.get();
    engine::Transform* at = _transform.get();
    if (!tmpl || !at) return;
    const engine::Vector3 position = at->position();
    const engine::Quaternion rotation = at->rotation();
    engine::GameObject* instance = ObjectPoolManager::Get(typeid(DestructionEvent), tmpl, position, rotation);
    if (!instance) return;
    if (Explosion* explosion = instance->GetComponent<Explosion>())
        explosion->Ignite(position, rotation, nullptr, nullptr, std::nullopt, nullptr, -1);
    else {
        engine::Log::Error("Explosion template '" + tmpl->name + "' has no Explosion.", instance);
        instance->SetActive(false);
    }
}

void DestructionDirector::Initialize() {
    // Both OnCreate and Play come here, in either order; the flag keeps the later call from
    // resetting the count.
    if (_initialized) return;
    _initialized = true;
    _destructionEventRemainingCount = destructionEventCount();
    for (DestructionEvent& e : _destructionEvents) e.Initialize();
}

void DestructionDirector::OnCreate() {
    Initialize();
    // If Play came first, the clock already runs and the component must stay enabled.
    if (!isPlaying()) SetEnabled(false);
}

void DestructionDirector::Play() {
    Initialize();
    if (isPlaying()) return;
    SetEnabled(true);
    _hasStarted = true;
    _startTime = engine::Time::time();
    // Events that fired in an earlier run stay fired.
    _destructionEventStartedCount = 0;
    for (const DestructionEvent& e : _destructionEvents)
        if (e.started()) ++_destructionEventStartedCount;
    _destructionEventRemainingCount = destructionEventCount() - _destructionEventStartedCount;
}

void DestructionDirector::OnFrame() {
    if (!isPlaying()) return;
    const float elapsed = engine::Time::time() - _startTime;
    bool anyUnstarted = false;
    for (DestructionEvent& e : _destructionEvents) {
        if (e.started()) continue;
        anyUnstarted = true;
        // List order does not matter. With delays of 0.5 and 2, a frame at 0.6 fires the first and
        // the remaining count drops from 2 to 1.
        if (elapsed > e.delay()) {
            e.Play();
            ++_destructionEventStartedCount;
            --_destructionEventRemainingCount;
        }
    }
    if (!anyUnstarted) {
        SetEnabled(false);
        _startTime = -1.0f;
    }
}

}  // namespace game
