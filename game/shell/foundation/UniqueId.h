#pragma once

#include "engine/serialize/Fields.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

/// An identifier assigned in the editor.
class UniqueId : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UniqueId>& f) {
        f.Base<engine::Behaviour>();
        f.Field("uniqueId", &UniqueId::uniqueId);
    }
    std::string uniqueId;
};

/// Base of objects identified by their `uniqueId`.
class PersistentObjectBase : public UniqueId {
public:
    static void Describe(engine::Fields<PersistentObjectBase>& f) { f.Base<UniqueId>(); }
    /// The default text form of an object: "<object name> (<type>)".
    virtual std::string ToString() const;

    /// The text forms one per line: the first as it is, every further one preceded by a line
    /// break; an empty list gives "". A missing entry reads as empty text.
    static std::string GetPersistentObjectArrayPresentation(const std::vector<PersistentObjectBase*>& array);

protected:
    PersistentObjectBase() = default;
};

}  // namespace game
