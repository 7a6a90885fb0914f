#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/missions/ScoreDefinition.h"

namespace game {

/// The floating list of score gains. Members so far: `Add` and the running sum it shows (the
/// list's items and their animation come with the interface).
class FloatingScoreOverview : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FloatingScoreOverview>& f) { f.Base<engine::Behaviour>(); }
    void Add(const ScoreDefinition& scoreDefinition) {
        _sum += scoreDefinition.value();
        ++_count;
    }
    int sum() const { return _sum; }
    int count() const { return _count; }

private:
    int _sum = 0;
    int _count = 0;
};

}  // namespace game
