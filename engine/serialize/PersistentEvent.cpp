/*
 * Searches lists of content-callable methods and runs the calls that content attached to an event.
 * Running a call needs no search: it uses the `resolved` pointer already stored in it. Arguments
 * travel as untyped pointers, so each must point to exactly the decayed parameter type the method
 * was registered with.
 */
#include "engine/serialize/PersistentEvent.h"

#include <cassert>

#include "engine/core/GameObject.h"

namespace engine {

// Scans in list order and returns the first match. The pointer leads into `methods`, so growing
// that vector can invalidate it.
const MethodInfo* MethodList::Find(std::string_view name, std::type_index signature) const {
    for (const MethodInfo& m : methods)
        if (m.name == name && m.signature == signature) return &m;
    return nullptr;
}

bool MethodList::Has(std::string_view name) const {
    for (const MethodInfo& m : methods)
        if (m.name == name) return true;
    return false;
}

// Built on the first call and kept until exit, so pointers to its entries stay usable.
const MethodList& GameObjectMethods() {
    static const MethodList list = [] {
        MethodList l;
        MethodTable<GameObject> table(l);
        table.Method("SetActive", &GameObject::SetActive);
        return l;
    }();
    return list;
}

void PersistentEventBase::InvokePersistent(const void* const* eventArgs) const {
    for (const PersistentCall& call : calls) {
        Object* target = call.target.get();
        if (!target) continue;  // destroyed since the content was loaded
        assert(call.resolved && "a persistent call is set up by the loader, which resolves its method");
        if (!call.resolved) continue;
        const void* constant = nullptr;
        switch (call.mode) {
            case PersistentCallMode::Void:
                break;
            case PersistentCallMode::EventArguments:
                call.resolved->call(*target, eventArgs);
                continue;
            case PersistentCallMode::Bool:
                constant = &call.boolArgument;
                break;
            case PersistentCallMode::Int:
                constant = &call.intArgument;
                break;
            case PersistentCallMode::Float:
                constant = &call.floatArgument;
                break;
            case PersistentCallMode::String:
                constant = &call.stringArgument;
                break;
        }
        // In Void mode the one slot stays null, which is fine because a method without parameters
        // reads no slot.
        const void* args[1] = {constant};
        call.resolved->call(*target, args);
    }
}

}  // namespace engine
