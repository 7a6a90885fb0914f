#pragma once

#include "game/shell/foundation/FadeInOutBase.h"

namespace game {

/// The health bar's icon of one kind of status effect, fading in real time. Members so far:
/// the type and its clock; the status-effect aggregators only store a pointer to it (the width
/// fade, image and layout come with the health bars).
class StatusEffectIcon final : public FadeInOutBase {
public:
    StatusEffectIcon() { duration = 0.5f; }
    static void Describe(engine::Fields<StatusEffectIcon>& f) { f.Base<FadeInOutBase>(); }
    TimeKind timeKind() const override { return TimeKind::Unscaled; }

protected:
    void Lerp(float) override {}
    void OnFaded(FadeDirection) override {}
};

}  // namespace game
