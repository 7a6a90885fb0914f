#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/spline/Spline.h"

namespace game {

/// A station along a rail: its position on the spline and the spline's world point there,
/// stored with the station when it is authored.
class SplineStop : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SplineStop>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_spline", &SplineStop::_spline);
        f.Field("_splineT", &SplineStop::_splineT).Min(0.0).Max(1.0);
        f.Field("_splinePoint", &SplineStop::_splinePoint);
    }

    engine::Spline* spline() const { return _spline.get(); }
    void SetSpline(engine::Spline* value) { _spline = value; }
    float splineT() const { return _splineT; }
    void SetSplineT(float value) { _splineT = value; }
    const engine::Vector3& splinePoint() const { return _splinePoint; }
    void SetSplinePoint(const engine::Vector3& value) { _splinePoint = value; }

private:
    engine::Ref<engine::Spline> _spline;
    float _splineT = 0.0f;               ///< 0..1 along the spline
    engine::Vector3 _splinePoint{0.0f};  ///< world point of the spline at `_splineT`
};

}  // namespace game
