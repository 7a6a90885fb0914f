#pragma once

namespace engine {

/// Whether the developer tools run: in a development build (the CMake option
/// GUNWARD_DEVELOPMENT), or in any build started with `--developer`. A player build without
/// the option has none of them.
class DevelopmentBuild {
public:
    /// True in a development build or after `SetDeveloperMode(true)`.
    static bool isDevelopmentBuild();
    /// True when the build itself was made with GUNWARD_DEVELOPMENT.
    static bool isDevelopmentCompiled();
    /// `--developer`; tests switch it on and off around a case.
    static void SetDeveloperMode(bool on);
};

}  // namespace engine
