/*
 * Two start-up demonstrations on splines: one cuts a first curve in two and shares the halves
 * between the original and a new object, the other turns a travel distance into a spline parameter
 * and places a follower there. Both do nothing while a reference is unset.
 */
#include "game/fx/samples/SplineSamples.h"

namespace game {

void Test::OnStart() {
    if (!spline || spline->curveCount() == 0) return;
    std::vector<engine::Vector3>& p = spline->points;
    const engine::CurveHalves halves = engine::SplitCurve({p[0], p[1], p[2], p[3]}, 0.5f);
    // Beside the original, placed as it is, so its points mean the same places.
    const engine::Transform& from = spline->transform();
    engine::GameObject* o =
        engine::GameObject::Create(spline->gameObject().name + " (second half)", from.parent());
    o->transform().SetLocalPosition(from.localPosition());
    o->transform().SetLocalRotation(from.localRotation());
    o->transform().SetLocalScale(from.localScale());
    engine::Spline* copy = o->AddComponent<engine::Spline>();
    // The full point list is copied before the original is overwritten, so the curves after the
    // first stay in both splines.
    copy->points = p;
    copy->twists = spline->twists;
    copy->loop = spline->loop;
    std::copy(halves.first.begin(), halves.first.end(), p.begin());
    std::copy(halves.second.begin(), halves.second.end(), copy->points.begin());
    _copy = copy;
}

void Test2::OnStart() {
    if (!spline || !follower) return;
    _arcLength.Initialize(*spline);
    // Distance is speed times time: a follower at speed 2 is placed 6.8 units along. The arc
    // length must be initialized first.
    offset = _arcLength.ParameterAt(follower->speed * 3.4f);
    follower->Place(offset);
}

}  // namespace game
