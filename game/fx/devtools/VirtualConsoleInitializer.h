#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Makes the log console from its template as its own child in a development build (or with
/// `--developer`); anywhere else it removes its own object, so a player never meets it.
class VirtualConsoleInitializer : public engine::Behaviour {
public:
    static void Describe(engine::Fields<VirtualConsoleInitializer>& f) {
        f.Base<engine::Behaviour>();
        f.Field("virtualConsoleTemplate", &VirtualConsoleInitializer::virtualConsoleTemplate);
        f.Field("removeFromReleaseBuild", &VirtualConsoleInitializer::removeFromReleaseBuild);
    }
    engine::Ref<engine::GameObject> virtualConsoleTemplate;
    /// Must stay true: the console mails log lines, which a player build never offers. False
    /// in a player build is refused with an error (and the console is not made).
    bool removeFromReleaseBuild = true;

    void OnCreate() override;

    /// The console made, null when none was.
    engine::GameObject* console() const { return _console.get(); }

private:
    engine::Ref<engine::GameObject> _console;
};

}  // namespace game
