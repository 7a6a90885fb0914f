#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputMapping.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Image.h"
#include "game/controls/JoystickController.h"
#include "game/shell/GameController.h"
#include "game/shell/foundation/FadeInOut.h"
#include "game/ui/kit/PointerClickHandler.h"
#include "game/ui/kit/RichTextAnimator.h"

namespace game {

/// Marks the argument record of a campaign-map dialog.
struct ICampaignMapDialogArgs {};

/// A small modal dialog over the campaign map: a title, an optional picture, a dimming overlay
/// behind it and a fade in and out (real time). A concrete dialog says how the title and the
/// picture follow from its arguments. It starts hidden; a click on the overlay closes it when
/// it can be closed by hand.
///
/// Its object carries a `DialogContext`, which must leave the overlay list when the dialog is
/// hidden: a fade that leaves its object active when faded out is a set-up error (the dialog
/// would stay on top and take every panel's input), logged and mended by deactivating it.
template <typename TArgs>
class CampaignMapDialogBase : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CampaignMapDialogBase>& f) {
        f.template Base<engine::Behaviour>();
        f.Field("_overlay", &CampaignMapDialogBase::_overlay);
        f.Field("_richTextTitleAnimator", &CampaignMapDialogBase::_richTextTitleAnimator);
        f.Field("_imageSprite", &CampaignMapDialogBase::_imageSprite);
        f.Field("fadeInOutInstantaneously", &CampaignMapDialogBase::_fadeInOutInstantaneously);
        f.Field("canBeClosedManually", &CampaignMapDialogBase::_canBeClosedManually);
    }

    // Editor-set.
    engine::Ref<PointerClickHandler> _overlay;  ///< the full-screen catcher of clicks behind the dialog
    engine::Ref<RichTextAnimator> _richTextTitleAnimator;
    engine::Ref<engine::Image> _imageSprite;  ///< may be absent
    bool _fadeInOutInstantaneously = false;
    bool _canBeClosedManually = true;

    virtual bool fadeInOutInstantaneously() const { return _fadeInOutInstantaneously; }
    virtual bool canBeClosedManually() const { return _canBeClosedManually; }
    engine::Image* imageSprite() const { return _imageSprite.get(); }

    void OnCreate() override {
        _fadeInOut = gameObject().template GetComponent<FadeInOut>();
        if (canBeClosedManually() && _overlay) _overlayFadeInOut = _overlay->gameObject().template GetComponent<FadeInOut>();
        for (FadeInOut* fade : {_fadeInOut.get(), _overlayFadeInOut.get()})
            if (fade && !fade->deactivateOnFadedOut && !fadeInOutInstantaneously()) {
                engine::Log::Error("Dialog '" + gameObject().name + "': the fade on '" + fade->gameObject().name +
                                       "' must deactivate its object when faded out.",
                                   &gameObject());
                fade->deactivateOnFadedOut = true;
            }
        if (gameObject().activeSelf()) gameObject().SetActive(false);
        if (RichTextAnimator* title = _richTextTitleAnimator.get(); title && !title->isInitialized()) title->Initialize();
    }
    void OnEnable() override {
        if (canBeClosedManually() && _overlay)
            _overlayListener = _overlay->onPointerClick().AddListener([this] { OnOverlayPointerClick(); });
    }
    /// Cancel (Escape, or an accepted controller's button) closes the dialog (whether or not it
    /// can be closed by hand), unless another overlay dialog is above it. A pad that was not
    /// accepted has its maps off, so the input map's cancel is always the player's.
    void OnFrame() override {
        if (engine::InputMapping::Current().player().GetButtonDown("UICancel") &&
            GameController::FilterOverlayDialogInput(this))
            Hide();
    }
    void OnDisable() override {
        if (_overlay && _overlayListener) _overlay->onPointerClick().RemoveListener(_overlayListener);
        _overlayListener = 0;
    }

    virtual void Show(const TArgs& args) {
        RichTextAnimator* titleAnimator = _richTextTitleAnimator.get();
        if (titleAnimator && !titleAnimator->isInitialized()) titleAnimator->Initialize();
        const std::string title = GetTitle(args);
        const std::string sprite = GetSprite(args);
        if (titleAnimator) titleAnimator->Play(title);
        if (engine::Image* image = _imageSprite.get()) {
            if (!sprite.empty()) image->sprite = sprite;
            image->SetEnabled(!sprite.empty());
        }
        engine::GameObject* overlay = canBeClosedManually() && _overlay ? &_overlay->gameObject() : nullptr;
        if (fadeInOutInstantaneously() || !_fadeInOut) {
            gameObject().SetActive(true);
            if (overlay) overlay->SetActive(true);
            return;
        }
        gameObject().SetActive(true);
        _fadeInOut->FadeIn(true);
        if (overlay) {
            overlay->SetActive(true);
            if (FadeInOut* fade = _overlayFadeInOut.get()) fade->FadeIn(true);
        }
    }
    void Hide() {
        engine::GameObject* overlay = canBeClosedManually() && _overlay ? &_overlay->gameObject() : nullptr;
        if (fadeInOutInstantaneously() || !_fadeInOut) {
            gameObject().SetActive(false);
            if (overlay) overlay->SetActive(false);
            return;
        }
        _fadeInOut->FadeOut(false);
        if (overlay) {
            if (FadeInOut* fade = _overlayFadeInOut.get())
                fade->FadeOut(false);
            else
                overlay->SetActive(false);
        }
    }
    void OnOverlayPointerClick() {
        if (canBeClosedManually()) Hide();
    }

protected:
    virtual std::string GetTitle(const TArgs& args) = 0;
    /// The picture's texture name; empty: none.
    virtual std::string GetSprite(const TArgs& args) = 0;

private:
    engine::Ref<FadeInOut> _fadeInOut;
    engine::Ref<FadeInOut> _overlayFadeInOut;
    engine::ListenerId _overlayListener = 0;
};

}  // namespace game
