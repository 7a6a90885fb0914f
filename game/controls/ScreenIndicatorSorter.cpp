#include "game/controls/ScreenIndicatorSorter.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "game/camera/CameraNavigator.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"

namespace game {

namespace {

bool Invalid(const ScreenIndicator& s) {
    return !s.target() || !s.gameObject().activeInHierarchy();
}

int BySibling(const ScreenIndicator& x, const ScreenIndicator& y) {
    const int a = x.transform().GetSiblingIndex(), b = y.transform().GetSiblingIndex();
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int ScreenIndicatorSorter::ScreenIndicatorComparer::Compare(const ScreenIndicator* x,
                                                            const ScreenIndicator* y) const {
    if (x == y) return 0;
    const bool ix = Invalid(*x), iy = Invalid(*y);
    if (ix && iy) return BySibling(*x, *y);
    if (ix) return -1;
    if (iy) return 1;
    if (hasCamera) {
        const engine::Vector3 dx = x->target()->transform().position() - cameraPosition;
        const engine::Vector3 dy = y->target()->transform().position() - cameraPosition;
        const float a = glm::dot(dx, dx), b = glm::dot(dy, dy);
        if (a > b) return -1;  // farther first: the nearest draws on top
        if (a < b) return 1;
    }
    return BySibling(*x, *y);
}

void ScreenIndicatorSorter::OnCreate() {
    _screenIndicators.reserve(30);
    OnChildrenChanged();
}

void ScreenIndicatorSorter::OnChildrenChanged() {
    if (_ignoreChildrenChanged) return;
    gameObject().GetComponentsInChildren<ScreenIndicator>(true, _screenIndicators);
}

void ScreenIndicatorSorter::OnAfterFrame() {
    if (_screenIndicators.size() < 2) return;
    CameraNavigator* navigator = CameraNavigator::instance.get();
    const engine::Camera* camera = navigator ? navigator->currentCamera() : nullptr;
    _comparer.hasCamera = camera != nullptr;
    if (camera) _comparer.cameraPosition = camera->transform().position();
    const ScreenIndicatorComparer& comparer = _comparer;
    std::sort(_screenIndicators.begin(), _screenIndicators.end(),
              [&comparer](const ScreenIndicator* a, const ScreenIndicator* b) {
                  return comparer.Compare(a, b) < 0;
              });
    _ignoreChildrenChanged = true;
    for (size_t i = 0; i < _screenIndicators.size(); ++i)
        _screenIndicators[i]->transform().SetSiblingIndex(static_cast<int>(i));
    _ignoreChildrenChanged = false;
}

}  // namespace game
