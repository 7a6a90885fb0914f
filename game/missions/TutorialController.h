#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/shell/foundation/FadeInOut.h"

namespace game {

/// The occasions on which a tutorial picture may be shown; the name is also its flag's key in
/// the player preferences.
enum class TutorialOpportunity { FirstMissionStart = 0 };

/// The one-time tutorial picture. The per-scene companion of the application controller makes
/// it on first use, with its canvas disabled. The flag is written when the player dismisses the
/// picture with its OK button, so a player who quits with the picture open sees it again.
class TutorialController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TutorialController>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_canvas", &TutorialController::_canvas);
        f.Field("_image", &TutorialController::_image);
        f.Field("_okButton", &TutorialController::_okButton);
        f.Field("_panelFadeInOut", &TutorialController::_panelFadeInOut);
        f.Field("_tutorial1Sprite", &TutorialController::_tutorial1Sprite);
    }
    /// Bound in the scene to the panel fade's faded-out event.
    static void Methods(engine::MethodTable<TutorialController>& m) {
        m.Base<engine::Behaviour>();
        m.Method("HideTutorial", &TutorialController::HideTutorial)
            .Method("Dismiss", &TutorialController::Dismiss);
    }

    static constexpr int SortingOrder = 10000;  ///< above every other canvas

    engine::Canvas* canvas() const { return _canvas.get(); }

    /// Shows the picture of `tutorialOpportunity`, unless its stored flag says it was shown
    /// already; with `skipStoredFlag` it is shown whatever the flag and the flag is left alone.
    /// An opportunity other than `FirstMissionStart` throws `ArgumentOutOfRangeError` naming
    /// "tutorialOpportunity".
    void ShowTutorialIfNecessary(TutorialOpportunity tutorialOpportunity, bool skipStoredFlag);
    /// Deactivates the canvas's object once the panel has faded out.
    void HideTutorial();
    /// What the OK button does: fades the panel out and stores the shown picture's flag (none
    /// when it was shown whatever the flag).
    void Dismiss();
    /// Whether the picture is up (its canvas's object active and the canvas enabled).
    [[nodiscard]] bool isShown() const;

    void OnCreate() override;
    /// While the picture is up and on top of the overlay dialogs, the interface's confirm or
    /// cancel ("UIConfirm", "UICancel") puts it away as OK does.
    void OnFrame() override;

    // Editor-set.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _okButton;
    engine::Ref<FadeInOut> _panelFadeInOut;
    std::string _tutorial1Sprite;  ///< the picture of `FirstMissionStart`

private:
    std::string _flagToStore;  ///< the key written on dismissal; empty when none is due
};

}  // namespace game
