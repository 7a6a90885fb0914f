#include "game/enemies/StructuralPartDefinition.h"

namespace game {

void StructuralPartDefinition::OnFrame() {
    for (const auto& ref : _structuralWeaknesses) {
        IFadeOut* weakness = ref.get();
        // A destroyed weak point is gone: it counts as faded out.
        if (weakness && (!weakness->fadedOut() || weakness->sceneObject().activeSelf())) return;
    }
    Detach();
}

void StructuralPartDefinition::Detach() {
    if (IFadeOut* body = _partBody.get()) body->StartFading();
    SetEnabled(false);
}

}  // namespace game
