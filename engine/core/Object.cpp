/*
 * Gives each object an id and a shared handle that outlives it while any `Ref` holds it; clearing
 * the handle's pointer is what empties those `Ref`s.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {
int64_t g_nextInstanceId = 1;
}

MissingReferenceError::MissingReferenceError(const std::string& typeName)
    : std::runtime_error("The object of type '" + typeName +
                         "' has been destroyed or was never assigned, but is still being accessed.") {}

Object::Object() : _instanceId(g_nextInstanceId++), _handle(std::allocate_shared<ObjectHandle>(detail::PoolAllocator<ObjectHandle>())) {
    _handle->object = this;
}

// Runs after the derived destructors, so a `Ref` still resolves during them.
Object::~Object() { _handle->object = nullptr; }

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Copied before the free, since `__cxa_demangle` returns a malloc'd buffer; on failure the raw
    // name is used.
    std::string result = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return result;
}

}  // namespace engine
