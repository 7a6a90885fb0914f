/*
 * Keeps a list of the child indicators and writes its sorted order back as sibling indexes after
 * every frame. OnChildrenChanged refills the list; OnAfterFrame reads each indicator's inputs once
 * into keys, sorts the keys and moves only the transforms that are out of place. The comparison
 * exists twice, on indicators and on keys, and both forms must give the same answers.
 */
#include "game/controls/ScreenIndicatorSorter.h"

#include <algorithm>
#include <cmath>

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
    // Settled before any distance is measured, because an indicator without a target has no
    // position to measure.
    if (ix && iy) return BySibling(*x, *y);
    if (ix) return -1;
    if (iy) return 1;
    if (hasCamera) {
        const engine::Vector3 dx = x->target()->transform().position() - cameraPosition;
        const engine::Vector3 dy = y->target()->transform().position() - cameraPosition;
        // Squared lengths order the same way as lengths and save the square root: 3 and 5 compare
        // as 9 and 25.
        const float a = glm::dot(dx, dx), b = glm::dot(dy, dy);
        if (a > b) return -1;  // farther first: the nearest draws on top
        if (a < b) return 1;
    }
    return BySibling(*x, *y);
}

// Follows the comparer's steps in the same order, so a change to one has to be made in the other.
int ScreenIndicatorSorter::Compare(const SortKey& x, const SortKey& y, bool byDistance) {
    const auto bySibling = [&] { return x.sibling < y.sibling ? -1 : (x.sibling > y.sibling ? 1 : 0); };
    if (x.indicator == y.indicator) return 0;
    if (x.invalid && y.invalid) return bySibling();
    if (x.invalid) return -1;
    if (y.invalid) return 1;
    if (byDistance) {
        if (x.distance > y.distance) return -1;
        if (x.distance < y.distance) return 1;
    }
    return bySibling();
}

void ScreenIndicatorSorter::OnCreate() {
    _screenIndicators.reserve(30);
    _keys.reserve(30);
    OnChildrenChanged();
}

void ScreenIndicatorSorter::OnChildrenChanged() {
    if (_ignoreChildrenChanged) return;
    gameObject().GetComponentsInChildren<ScreenIndicator>(true, _screenIndicators);
}

void ScreenIndicatorSorter::OnAfterFrame() {
    // A single indicator has no order to fix.
    if (_screenIndicators.size() < 2) return;
    CameraNavigator* navigator = CameraNavigator::instance.get();
    const engine::Camera* camera = navigator ? navigator->currentCamera() : nullptr;
    _comparer.hasCamera = camera != nullptr;
    if (camera) _comparer.cameraPosition = camera->transform().position();
    // The comparer's inputs are read once per indicator (they hold still while sorting), so
    // each comparison below answers as `Compare` would.
    const bool byDistance = _comparer.hasCamera;
    const engine::Transform& own = transform();
    bool total = true;  // no two indicators compare equal: any sort gives the one order
    _keys.clear();
    for (ScreenIndicator* s : _screenIndicators) {
        SortKey key{s, 0.0f, s->transform().GetSiblingIndex(), Invalid(*s)};
        if (!key.invalid && byDistance) {
            const engine::Vector3 d = s->target()->transform().position() - _comparer.cameraPosition;
            key.distance = glm::dot(d, d);
            total = total && !std::isnan(key.distance);
        }
        // Sibling indexes are unique only under one parent. An indicator nested deeper can share
        // its index with another, and at equal distance the two would then compare equal.
        total = total && s->transform().parent() == &own;  // siblings of one parent differ
        _keys.push_back(key);
    }
    const auto less = [byDistance](const SortKey& a, const SortKey& b) {
        return Compare(a, b, byDistance) < 0;
    };
    if (total) {
        // Last frame's order is mostly still right: an insertion sort moves only what changed.
        for (size_t i = 1; i < _keys.size(); ++i) {
            // The key is lifted out while larger ones shift right. Thirty keys already in order
            // cost 29 comparisons and no shifts.
            const SortKey key = _keys[i];
            size_t j = i;
            for (; j > 0 && less(key, _keys[j - 1]); --j) _keys[j] = _keys[j - 1];
            _keys[j] = key;
        }
    } else {
        std::sort(_keys.begin(), _keys.end(), less);
    }
    // The list keeps the sorted order too, so the next frame starts from it unless the children
    // change.
    for (size_t i = 0; i < _keys.size(); ++i) _screenIndicators[i] = _keys[i].indicator;
    // Moving a child can itself report a change of children; refilling the list then would alter
    // it while the loop walks through it.
    _ignoreChildrenChanged = true;
    for (size_t i = 0; i < _screenIndicators.size(); ++i) {
        engine::Transform& t = _screenIndicators[i]->transform();
        // One already in its place would be taken out and put back where it was.
        const engine::Transform* parent = t.parent();
        const int index = static_cast<int>(i);
        // Places are settled from index 0 upward, so earlier ones stay right. To turn A, B, C into
        // C, A, B only C is moved; A and B are then already at 1 and 2.
        if (parent && index < parent->childCount() && parent->GetChild(index) == &t) continue;
        t.SetSiblingIndex(index);
    }
    _ignoreChildrenChanged = false;
}

}  // namespace game
