#pragma once

#include "engine/core/Object.h"

namespace engine {

/// A configuration asset: plain data shared by many objects (a weapon's numbers, a wave
/// table), like a scriptable object. Lives in assets/config/<name>.json as
///     {"type": "TypeName", "fields": {...}}
/// with its fields listed by `Describe`, as a component's are. Loaded once by name and cached
/// by the world's content (`Content::LoadAsset`, `Assets::Load<T>`); `name` is the file's
/// name inside assets/config, without ".json". Fields refer to it as {"asset": "name"}.
class Asset : public Object {
public:
    Asset() = default;
    ~Asset() override;

    /// Called once after the fields are set and the references resolved, before anyone sees
    /// the asset: build look-up tables here. An exception thrown here fails the load.
    virtual void OnLoaded() {}
};

}  // namespace engine
