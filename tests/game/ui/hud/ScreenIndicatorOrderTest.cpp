// The order of the markers in their canvas, frame after frame, as targets move, go, come back
// and markers are deactivated: the sorter keeps last frame's order as its starting point, so
// each frame's order must still be the one a fresh sort with the comparer gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorSorter.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/controls/ScreenIndicators.h"
#include "tests/game/controls/ScreenIndicatorStage.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;
using game::ScreenIndicator;
using game::ScreenIndicatorTarget;

namespace {

struct Markers {
    test::TestWorld tw;
    engine::Camera* camera = nullptr;
    ScreenIndicator* templateIndicator = nullptr;

    Markers() {
        camera = test::MakeScreenIndicatorStage(tw);
        auto* templateObject = GameObject::Create("Indicator_Order");
        templateObject->SetActive(false);
        templateObject->AddComponent<RectTransform>()->sizeDelta = {40, 40};
        templateIndicator = templateObject->AddComponent<ScreenIndicator>();
    }
    ScreenIndicatorTarget* Target(Vector3 at) {
        auto* go = GameObject::Create("Target");
        go->transform().SetPosition(at);
        go->SetActive(false);
        auto* t = go->AddComponent<ScreenIndicatorTarget>();
        t->SetScreenIndicatorTemplate(templateIndicator);
        go->SetActive(true);
        return t;
    }
};

std::vector<ScreenIndicator*> InSiblingOrder(const engine::Transform& canvas) {
    std::vector<ScreenIndicator*> list;
    for (int i = 0; i < canvas.childCount(); ++i)
        if (auto* s = canvas.GetChild(i)->gameObject().GetComponent<ScreenIndicator>()) list.push_back(s);
    return list;
}

TEST(ScreenIndicatorOrder, EachFrameMatchesAFreshSortOfTheOrderBefore) {
    Markers m;
    std::mt19937 random(11);
    std::vector<ScreenIndicatorTarget*> targets;
    for (int i = 0; i < 8; ++i)
        targets.push_back(m.Target({0, 0, 10.0f + 10.0f * static_cast<float>(i % 4)}));
    m.tw.Frame();
    const engine::Transform* canvas = targets[0]->screenIndicatorInstance()->transform().parent();
    ASSERT_NE(canvas, nullptr);
    int moved = 0;
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE(frame);
        // Depths on a few levels, so equal distances fall back on the order before.
        for (size_t i = 0; i < targets.size(); ++i) {
            ScreenIndicatorTarget*& t = targets[i];
            const unsigned roll = random() % 12;
            if (t && roll == 0) {
                t->SetEnabled(false);  // its marker is released: no target
            } else if (t && roll == 1) {
                engine::DestroyImmediate(&t->gameObject());  // the target gone with its object
                t = nullptr;
            } else if (t && roll == 2 && t->screenIndicatorInstance()) {
                t->screenIndicatorInstance()->gameObject().SetActive(false);  // inactive, target kept
            } else if (t && !t->enabled() && roll == 3) {
                t->SetEnabled(true);
            } else if (!t && roll < 4) {
                t = m.Target({0, 0, 10.0f * static_cast<float>(random() % 5 + 1)});
            } else if (t && roll < 8) {
                t->transform().SetPosition({0, 0, 10.0f * static_cast<float>(random() % 5 + 1)});
            }
        }
        if (frame % 17 == 0) m.camera->transform().SetPosition({0, 0, static_cast<float>(frame % 3) * 20.0f});

        // The comparer reads the sibling indices as they stand: the order before the frame.
        std::vector<ScreenIndicator*> expected = InSiblingOrder(*canvas);
        game::ScreenIndicatorSorter::ScreenIndicatorComparer cmp;
        cmp.hasCamera = true;
        cmp.cameraPosition = m.camera->transform().position();
        std::sort(expected.begin(), expected.end(),
                  [&](const ScreenIndicator* a, const ScreenIndicator* b) { return cmp.Compare(a, b) < 0; });
        const std::vector<ScreenIndicator*> before = InSiblingOrder(*canvas);
        m.tw.Frame();
        const std::vector<ScreenIndicator*> after = InSiblingOrder(*canvas);
        ASSERT_EQ(after, expected);
        if (after != before) ++moved;
    }
    EXPECT_GT(moved, 20) << "the script should reorder the markers often";
}

}  // namespace
