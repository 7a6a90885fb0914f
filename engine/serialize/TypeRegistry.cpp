/*
 * Owns the type records in registration order and indexes them by name and by C++ type. Both
 * indexes point at the same heap-allocated record, and no record is ever removed, so a pointer
 * from either `Find` lasts as long as the registry.
 */
#include "engine/serialize/TypeRegistry.h"

#include <cassert>

#include "engine/core/Log.h"

namespace engine {

// Both lookups run before anything is changed, so a repeated or conflicting record leaves all
// three containers as they were and the first registration stands.
void TypeRegistry::Add(TypeRecord record) {
    auto byName = _byName.find(record.name);
    auto byType = _byType.find(record.type);
    if (byName != _byName.end() && byName->second->type == record.type) return;
    if (byName != _byName.end() || byType != _byType.end()) {
        std::string msg = "TypeRegistry: cannot register '" + record.name + "': ";
        msg += byName != _byName.end() ? "the name is taken by another type"
                                       : "the type is already registered as '" + byType->second->name + "'";
        Log::Error(msg);
        assert(false && "conflicting type registration");
        return;
    }
    _records.push_back(std::make_unique<TypeRecord>(std::move(record)));
    // `record` was moved from above, so the index keys must be read from the stored copy.
    TypeRecord* r = _records.back().get();
    _byName.emplace(r->name, r);
    _byType.emplace(r->type, r);
}

const TypeRecord* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const TypeRecord* TypeRegistry::Find(const std::type_info& type) const {
    auto it = _byType.find(std::type_index(type));
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<const TypeRecord*> TypeRegistry::records() const {
    std::vector<const TypeRecord*> out;
    for (const auto& r : _records) out.push_back(r.get());
    return out;
}

}  // namespace engine
