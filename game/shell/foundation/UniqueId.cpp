/*
 * Builds readable text for persistent objects, singly or as a list that reuses the single form for
 * each entry present.
 */
#include "game/shell/foundation/UniqueId.h"

#include <typeinfo>

#include "engine/core/GameObject.h"

namespace game {

std::string PersistentObjectBase::ToString() const {
    // Dereferencing this gives the run-time class, so a derived object shows its own name;
    // game::Foo is then cut to Foo.
    std::string type = engine::DemangledName(typeid(*this));
    if (const size_t colon = type.rfind("::"); colon != std::string::npos) type.erase(0, colon + 2);
    return gameObject().name + " (" + type + ")";
}

std::string PersistentObjectBase::GetPersistentObjectArrayPresentation(
    const std::vector<PersistentObjectBase*>& array) {
    std::string text;
    for (size_t i = 0; i < array.size(); ++i) {
        if (i > 0) text += '\n';
        if (array[i]) text += array[i]->ToString();
    }
    return text;
}

}  // namespace game
