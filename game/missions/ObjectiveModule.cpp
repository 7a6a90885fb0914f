/*
 * Sets off a pooled explosion and removes the part from view on its first Kill.
 */
#include "game/missions/ObjectiveModule.h"

#include "game/missions/StructureExplosion.h"

namespace game {

void ObjectiveModule::OnCreate() {
    StructureExplosion::CreatePool(typeid(ObjectiveModule), _explosionTemplate.get(), 2);
    _fadeOut = gameObject().GetComponent<IFadeOut>();
}

void ObjectiveModule::Kill() {
    if (!_isAlive) return;
    _isAlive = false;
    // The type and template must match those given to CreatePool in OnCreate, since together they
    // identify the pool.
    StructureExplosion::Ignite(typeid(ObjectiveModule), _explosionTemplate.get(), transform().position(), false,
                               gameObject());
    // A part without a fade-out simply goes.
    if (IFadeOut* fade = _fadeOut.get())
        fade->StartFading();
    else
        gameObject().SetActive(false);
}

}  // namespace game
