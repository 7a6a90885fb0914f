/*
 * Forwards component calls to the owning game object or to the current world, which runs routines
 * and switches the enabled state. The calls that go through the game object need a component
 * already attached to one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::isActiveAndEnabled() const { return _live; }

bool Component::CompareTag(const char* tag) const { return _gameObject->tag == tag; }

Coroutine Component::StartCoroutine(Routine routine) {
    return World::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine handle) {
    // An empty handle has id 0 and is ignored, so callers may pass one that never started.
    if (handle) World::Current().routines().Stop(handle.id);
}

void Component::StopAllCoroutines() { World::Current().routines().StopAll(*this); }

void Behaviour::SetEnabled(bool value) { World::Current().SetEnabled(*this, value); }

}  // namespace engine
