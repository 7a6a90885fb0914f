#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/ui/kit/RichTextAnimator.h"

namespace game {

/// The score label: it shows the mission's player score, counting up through its animator
/// whenever the score changes (once a frame at most, with the frame's last value).
///
/// Needs a `RichTextAnimator` on its object.
class ScoreUpdater : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScoreUpdater>& f) { f.Base<engine::Behaviour>(); }

    int lastScore() const { return _lastScore; }

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<RichTextAnimator> _richTextAnimator;
    int _lastScore = 0;
};

}  // namespace game
