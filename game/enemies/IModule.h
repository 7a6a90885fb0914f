#pragma once

namespace game {

/// A detachable enemy part with its own health. Members so far: none; fade-outs skip the
/// subtrees that carry one (the modules come with the enemy modules).
class IModule {
public:
    virtual ~IModule() = default;
};

}  // namespace game
