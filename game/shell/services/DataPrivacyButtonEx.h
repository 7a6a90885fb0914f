#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"

namespace game {

/// The options page's privacy button: asks the analytics service for the player's
/// data-privacy page, opens it in the browser, and when the game has the focus back makes the
/// service take in the choices made there.
class DataPrivacyButtonEx : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DataPrivacyButtonEx>& f) { f.Base<engine::Behaviour>(); }

    void OnCreate() override;
    void OnApplicationFocus(bool focused) override;

    void OpenDataPrivacyUrl();
    void OpenUrl(const std::string& url);
    void OnFailure(const std::string& reason);

    bool urlOpened() const { return _urlOpened; }

private:
    void Reenable();
    engine::Ref<engine::Button> _button;
    bool _urlOpened = false;
};

}  // namespace game
