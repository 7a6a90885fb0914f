/*
 * Scrolls the credits by raising the text's anchored position each frame in real time. OnCreate
 * caches components and the last line's original position, OnEnable rewinds everything for a new
 * showing, and OnFrame scrolls, detaches the last line and listens for dismissal. Dismiss hides
 * the screen before running the pending action.
 */
#include "game/ui/menus/CreditsDisplay.h"

#include "engine/input/InputMapping.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/GameController.h"
#include "game/shell/PlayerInputModule.h"

namespace game {

namespace {

engine::RectTransform* RectOf(engine::TextLabel* label) {
    return label ? label->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void CreditsDisplay::OnCreate() {
    PlayerMouse();
    _canvas = gameObject().GetComponent<engine::Canvas>();
    // Above the in-game menu (9999), which can show the credits.
    if (engine::Canvas* canvas = _canvas.get()) canvas->sortingOrder = 10000;
    _canvasScaler = gameObject().GetComponent<engine::CanvasScaler>();
    if (engine::RectTransform* line = RectOf(_richTextCreditsLastLine.get()))
        _richTextCreditsLastLineInitialAnchoredPosition = line->anchoredPosition;
}

const engine::VirtualMouse* CreditsDisplay::PlayerMouse() {
    // Looked up again on later calls for as long as no input module has been found.
    if (!_playerMouse) _playerMouse = FindPlayerInputModule();
    return _playerMouse ? &_playerMouse->virtualMouse() : nullptr;
}

void CreditsDisplay::OnEnable() {
    if (engine::Canvas* canvas = _canvas.get()) canvas->SetEnabled(true);
    _lastLineDetached = false;
    _scrollingFinished = false;
    engine::RectTransform* text = RectOf(_richTextCredits.get());
    if (!text) return;
    const float referenceHeight = _canvasScaler ? _canvasScaler->referenceResolution.y : 0.0f;
    // Starts one reference height below the end-of-scroll origin; without a scaler it starts at 0.
    text->anchoredPosition.y = -referenceHeight;
    if (engine::RectTransform* line = RectOf(_richTextCreditsLastLine.get())) {
        // An earlier showing may have left the line detached, so it goes back under the text
        // before its original position is restored.
        line->transform().SetParent(&text->transform(), false);
        line->anchoredPosition = _richTextCreditsLastLineInitialAnchoredPosition;
    }
}

void CreditsDisplay::Dismiss() {
    gameObject().SetActive(false);
    if (_onFinishedAction) {
        // Cleared before it runs: the action may show the credits again with a new one.
        std::function<void()> action = std::move(_onFinishedAction);
        // A moved-from std::function has an unspecified state, and SetOnFinishedAction refuses a
        // new action while one still appears pending.
        _onFinishedAction = nullptr;
        action();
    }
}

void CreditsDisplay::OnFrame() {
    const engine::VirtualMouse* mouse = PlayerMouse();
    engine::InputPlayer& player = engine::InputMapping::Current().player();
    const bool pressed = (mouse && mouse->primaryButtonDown) || player.GetButtonDown("UIConfirm") ||
                         player.GetButtonDown("UICancel");
    // Checked ahead of the scrolling exits, so the credits can still be dismissed once the text
    // has stopped.
    if (pressed && GameController::FilterOverlayDialogInput(this)) {
        Dismiss();
        return;
    }
    if (_scrollingFinished) return;
    engine::RectTransform* text = RectOf(_richTextCredits.get());
    if (!text) return;
    const float referenceHeight = _canvasScaler ? _canvasScaler->referenceResolution.y : 0.0f;
    const float height = text->size().y;
    float y = text->anchoredPosition.y + _scrollSpeed * engine::Time::unscaledDeltaTime();
    engine::RectTransform* line = RectOf(_richTextCreditsLastLine.get());
    // With a text 3000 high and a reference height of 1080, the scroll starts at -1080, the line
    // detaches past 2460 and the text stops at 3000.
    if (!_lastLineDetached && line && y > height - 0.5f * referenceHeight) {
        // The last line stays in view, where it is on screen, while the rest scrolls away.
        _lastLineDetached = true;
        const engine::Vector2 corner = text->minCorner() + line->minCorner();
        line->transform().SetParent(text->transform().parent(), false);
        // Reparenting keeps the anchored position but changes what it is measured from, so the
        // line is shifted by the difference. If its corner was at (20, -170) and now reads (20,
        // 400), it moves by (0, -570).
        line->anchoredPosition += corner - line->minCorner();
    }
    if (y > height) {
        _scrollingFinished = true;
        y = height;
    }
    text->anchoredPosition.y = y;
}

void CreditsDisplay::OnDestroy() {
    // Drops a pending action without running it, which also releases whatever it captured.
    _onFinishedAction = nullptr;
}

}  // namespace game
