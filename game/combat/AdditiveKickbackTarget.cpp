/*
 * AddOffset wakes the component and collects; OnAfterFrame writes the sum and later puts it back
 * to sleep.
 */
#include "game/combat/AdditiveKickbackTarget.h"

#include "engine/time/Time.h"

namespace game {

void AdditiveKickbackTarget::OnCreate() {
    _startPosition = transform().localPosition();
    SetEnabled(false);
}

void AdditiveKickbackTarget::AddOffset(const engine::Vector3& offset) {
    SetEnabled(true);
    _offset += offset;
    _lastAddOffsetFrameIndex = engine::Time::frameCount();
}

void AdditiveKickbackTarget::OnAfterFrame() {
    // An offset added in frame 10 shows in frame 10, frame 11 writes the bare start position, and
    // frame 12 disables.
    if (engine::Time::frameCount() - _lastAddOffsetFrameIndex > 1) {
        SetEnabled(false);
        return;
    }
    transform().SetLocalPosition(_startPosition + _offset);
    _offset = engine::Vector3(0.0f);
}

}  // namespace game
