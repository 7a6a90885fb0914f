#pragma once

#include <memory>

#include "engine/serialize/Asset.h"

namespace engine {

/// A copy of a configuration asset made field by field (the fields its `Describe` lists;
/// references are shared, not copied), under the same name, so that each element bound to a
/// shared configuration gets its own instance. The type must be registered with the current
/// world's content; otherwise an error names it and the result is null. `OnLoaded` is not run
/// again: the copy's fields already hold what it built.
std::unique_ptr<Asset> CloneAsset(const Asset& original);

template <typename T>
std::unique_ptr<T> CloneAsset(const T& original) {
    std::unique_ptr<Asset> copy = CloneAsset(static_cast<const Asset&>(original));
    return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

}  // namespace engine
