#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineSlicing.h"

namespace game {

/// Splits the first curve of its spline in half before the first frame: the spline keeps the
/// first half and a copy of it, beside it, takes the second.
class Test : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Test>& f) {
        f.Base<engine::Behaviour>();
        f.Field("spline", &Test::spline);
    }
    engine::Ref<engine::Spline> spline;
    void OnStart() override;
    engine::Spline* copy() const { return _copy.get(); }

private:
    engine::Ref<engine::Spline> _copy;
};

/// Places its follower at the distance the follower covers in 3.4 seconds, measured along the
/// spline, and keeps that position as `offset`.
class Test2 : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Test2>& f) {
        f.Base<engine::Behaviour>();
        f.Field("spline", &Test2::spline);
        f.Field("follower", &Test2::follower);
    }
    engine::Ref<engine::Spline> spline;
    engine::Ref<engine::SplineFollower> follower;
    float offset = 0.0f;  ///< the follower's position 0..1
    void OnStart() override;

private:
    engine::SplineArcLength _arcLength;
};

}  // namespace game
