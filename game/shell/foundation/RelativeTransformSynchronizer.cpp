/*
 * Captures this object's offset in the followed object's frame, then reapplies it as that object
 * moves.
 */
#include "game/shell/foundation/RelativeTransformSynchronizer.h"

#include "game/shell/foundation/Wait.h"

namespace game {

void RelativeTransformSynchronizerBase::SetOther(engine::Transform* value) {
    _other = value;
    RefreshLocalOffset(value);
}

void RelativeTransformSynchronizerBase::RefreshLocalOffset(engine::Transform* target) {
    if (!target) {
        SetEnabled(false);
        return;
    }
    _synchronizeLocalPosition = target->InverseTransformPoint(transform().position());
    // Undoes the target's rotation: target at 90 degrees and this at 120 about one axis store 30,
    // so a target at 100 gives 130.
    _synchronizeLocalRotation = glm::inverse(target->rotation()) * transform().rotation();
    // Enabling comes after the capture, since following may begin at once with the stored offset.
    SetEnabled(true);
}

void RelativeTransformSynchronizerBase::InternalUpdate() {
    engine::Transform* target = _other.get();
    if (!target) return;
    if (synchronizePosition) transform().SetPosition(target->TransformPoint(_synchronizeLocalPosition));
    if (synchronizeRotation) transform().SetRotation(target->rotation() * _synchronizeLocalRotation);
}

void RelativeTransformSynchronizerBase::OnCreate() {
    RefreshLocalOffset(_other.get());
}

void RelativeTransformSynchronizerFixed::OnEnable() {
    // Keeps a second follow loop from running beside the first.
    if (_routine) StopCoroutine(_routine);
    _routine = StartCoroutine(FollowPhysicsSteps());
}

void RelativeTransformSynchronizerFixed::OnDisable() {
    StopCoroutine(_routine);
    _routine = {};
}

engine::Routine RelativeTransformSynchronizerFixed::FollowPhysicsSteps() {
    InternalUpdate();
    for (;;) {
        co_await Wait::ForPhysicsStep;
        InternalUpdate();
    }
}

}  // namespace game
