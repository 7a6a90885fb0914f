#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIInputModule.h"

namespace game {

/// The credits screen: scrolls its text up from below the screen to its end, over everything
/// else, and stays until the player dismisses it (a click or tap, "UIConfirm" or "UICancel");
/// then it hides and runs the action it was handed once.
class CreditsDisplay : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CreditsDisplay>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_richTextCredits", &CreditsDisplay::_richTextCredits);
        f.Field("_richTextCreditsLastLine", &CreditsDisplay::_richTextCreditsLastLine);
        f.Field("_scrollSpeed", &CreditsDisplay::_scrollSpeed);
    }

    /// Assigning while an action is pending logs "_onFinishedAction is already assigned." and
    /// keeps the first.
    void SetOnFinishedAction(std::function<void()> action) {
        if (_onFinishedAction) {
            engine::Log::Error("_onFinishedAction is already assigned.", &gameObject());
            return;
        }
        _onFinishedAction = std::move(action);
    }
    [[nodiscard]] bool hasOnFinishedAction() const { return static_cast<bool>(_onFinishedAction); }
    [[nodiscard]] bool lastLineDetached() const { return _lastLineDetached; }
    [[nodiscard]] bool scrollingFinished() const { return _scrollingFinished; }
    engine::TextLabel* richTextCredits() const { return _richTextCredits.get(); }
    engine::TextLabel* richTextCreditsLastLine() const { return _richTextCreditsLastLine.get(); }
    void SetRichText(engine::TextLabel* credits, engine::TextLabel* lastLine) {
        _richTextCredits = credits;
        _richTextCreditsLastLine = lastLine;
    }
    void SetScrollSpeed(float value) { _scrollSpeed = value; }

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    const engine::VirtualMouse* PlayerMouse();
    void Dismiss();

    engine::Ref<engine::UIInputModule> _playerMouse;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Vector2 _richTextCreditsLastLineInitialAnchoredPosition{0.0f, 0.0f};
    bool _lastLineDetached = false;
    bool _scrollingFinished = false;
    std::function<void()> _onFinishedAction;
    engine::Ref<engine::TextLabel> _richTextCredits;
    engine::Ref<engine::TextLabel> _richTextCreditsLastLine;
    float _scrollSpeed = 10.0f;  ///< interface units a second of real time
};

}  // namespace game
