/*
 * Builds a small stage with a camera, a root canvas and a marker template, then checks the markers
 * that targets borrow from that template. A target gets its marker as soon as it is enabled; a
 * frame then places the marker on the screen or at its edge and sorts it among its siblings. The
 * tests follow that path: placement, the arrow's visibility by mission stage, sharing of canvases,
 * release with and without a fade, and draw order. Each Scene owns its own world, but the mission
 * controller's instance is static and has to be cleared by the test that sets it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorSorter.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/controls/ScreenIndicators.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/FadeInOut.h"
#include "tests/game/controls/ScreenIndicatorStage.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using game::ScreenIndicator;
using game::ScreenIndicatorTarget;

namespace {

// Counts what a marker's widgets are told.
class SubscriberProbe : public engine::Behaviour, public game::IScreenIndicatorSubscriber {
public:
    // Lists the base's fields alone, so the counters below are not part of the described data.
    static void Describe(engine::Fields<SubscriberProbe>& f) { f.Base<engine::Behaviour>(); }
    int bound = 0, released = 0;
    // The offset as it stood when the marker was bound, copied inside the callback.
    float yOffsetSeen = 0.0f;
    void OnScreenIndicatorReinitialized(ScreenIndicator& s) override {
        ++bound;
        yOffsetSeen = s.yOffset();
    }
    // Fixes the order of a release: by the time subscribers hear of it, the marker has already
    // lost its target and its object is inactive. A subscriber therefore cannot reach the old
    // target through the marker.
    void OnScreenIndicatorDeinitialized(ScreenIndicator& s) override {
        ++released;
        EXPECT_EQ(s.target(), nullptr);
        EXPECT_FALSE(s.gameObject().activeSelf());
    }
};

RectTransform* Rect(GameObject* go, Vector2 size) {
    auto* r = go->AddComponent<RectTransform>();
    r->sizeDelta = size;
    return r;
}

// A camera at the origin (60 degrees, 16:9), the indicators' root canvas over the 1920 x 1080
// screen, and a template marker of 40 x 40 with separate on- and off-screen forms.
struct Scene {
    // The world is declared first, so it exists before the constructor creates objects in it. The
    // pointers below refer to those objects and own nothing.
    test::TestWorld tw;
    engine::Camera* camera = nullptr;
    GameObject* templateObject = nullptr;
    ScreenIndicator* templateIndicator = nullptr;
    RectTransform* offForm = nullptr;

    // The two flags add the optional parts that change behaviour: a button, which makes the
    // marker's canvas need a raycaster, and a fade, which delays the release.
    explicit Scene(bool button = false, bool fade = false) {
        camera = test::MakeScreenIndicatorStage(tw);
        // Comes after the stage is made, because the stage fills the same type registry with the
        // engine's and the game's types.
        engine::Content::Of(tw.world()).types().Register<SubscriberProbe>("SubscriberProbe");

        templateObject = GameObject::Create("Indicator_Test");
        // Inactive from the start, so the template does not act as a marker itself while its parts
        // are being added.
        templateObject->SetActive(false);
        Rect(templateObject, {40, 40});
        auto* on = Rect(GameObject::Create("OnScreen", &templateObject->transform()), {40, 40});
        offForm = Rect(GameObject::Create("OffScreen", &templateObject->transform()), {40, 40});
        offForm->gameObject().AddComponent<engine::Image>();
        templateIndicator = templateObject->AddComponent<ScreenIndicator>();
        // Fields set through the reflection, as content does.
        SetField("_onScreenIndicator", on);
        SetField("_offScreenIndicator", offForm);
        templateObject->AddComponent<SubscriberProbe>();
        if (button)
            GameObject::Create("Button", &templateObject->transform())->AddComponent<engine::Button>();
        if (fade) templateObject->AddComponent<game::FadeInOut>()->duration = 0.5f;
    }
    // Looks the field up by its name, asks it for its address inside the template and stores the
    // reference through the field's type. The string must match the described name exactly.
    void SetField(const char* name, RectTransform* value) {
        const auto& info = engine::StructInfoOf<ScreenIndicator>();
        info.Find(name)->type->setRef(info.Find(name)->Get(templateIndicator), value);
    }
    // The object is inactive while the component gets its template and its enabled flag, so
    // activation finds both in place. Activated earlier, the target would start without a
    // template. Callers may read the marker directly after this returns, with no frame in between.
    ScreenIndicatorTarget* Target(Vector3 at, bool enabled = true) {
        auto* go = GameObject::Create("Target");
        go->transform().SetPosition(at);
        go->SetActive(false);
        auto* t = go->AddComponent<ScreenIndicatorTarget>();
        t->SetScreenIndicatorTemplate(templateIndicator);
        t->SetEnabled(enabled);
        go->SetActive(true);
        return t;
    }
};

// Maps an angle from 0 to 360 onto the range above -180 up to 180, so 270 becomes -90 and 90
// stays. Exactly 180 keeps its sign, which the placement test allows for.
float SignedZ(const engine::Transform& t) {
    float z = t.localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

TEST(ScreenIndicators, PlacementOverCameraPoses) {
    struct Pose {
        const char* name;
        Vector3 euler;
        game::ScreenIndicatorType type;
        Vector2 position;
        float rotation;
    };
    using T = game::ScreenIndicatorType;
    // The target stays 50 ahead of the origin and the camera turns away from it. The view reaches
    // 30 degrees up and down and at most about 46 sideways, so each turn of 60 puts the target
    // outside. Turning right by 60 leaves it on the left, hence the negative x. A target behind
    // the camera must give the same edge point as one beside it, not a mirrored one.
    const Pose poses[] = {
        {"ahead", {0, 0, 0}, T::OnScreen, {0, 0}, 0},
        {"yaw 60", {0, 60, 0}, T::OffScreen, {-848.2f, -0.0868f}, 90},
        {"yaw -60", {0, -60, 0}, T::OffScreen, {848.2f, 0.0868f}, -90},
        {"yaw 90, in the camera's plane", {0, 90, 0}, T::OffScreen, {-848.2f, -0.0868f}, 90},
        {"yaw 150, behind", {0, 150, 0}, T::OffScreen, {-848.2f, -0.0868f}, 90},
        {"pitch -60", {-60, 0, 0}, T::OffScreen, {0, -466}, -180},
        {"pitch 60", {60, 0, 0}, T::OffScreen, {0, 466}, 0},
    };
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.name);
        Scene s;
        ScreenIndicatorTarget* target = s.Target({0, 0, 50});
        s.camera->transform().SetRotation(engine::Euler(p.euler));
        s.tw.Frame();
        ScreenIndicator* marker = target->screenIndicatorInstance();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->screenIndicatorType(), p.type);
        const Vector2 at = marker->rectTransform()->anchoredPosition;
        // At yaw 90 the target has no depth in front of the camera, where a perspective division
        // could yield infinity or NaN. This stops the pose before such a value reaches the
        // comparisons.
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_NEAR(at.x, p.position.x, 0.01f);
        EXPECT_NEAR(at.y, p.position.y, 0.01f);
        if (p.type == T::OffScreen) {
            // The turn is read from the off-screen form, not from the marker that holds it.
            const float z = SignedZ(marker->offScreenIndicator()->transform());
            // Half a turn is the same rotation with either sign, and rounding may give -180 or
            // 180, so just the size is compared.
            if (std::fabs(p.rotation) == 180.0f)
                EXPECT_NEAR(std::fabs(z), 180.0f, 0.01f);
            else
                EXPECT_NEAR(z, p.rotation, 0.01f);
            EXPECT_TRUE(marker->offScreenIndicator()->gameObject().activeSelf());
            EXPECT_FALSE(marker->onScreenIndicator()->gameObject().activeSelf());
        } else {
            EXPECT_TRUE(marker->onScreenIndicator()->gameObject().activeSelf());
            EXPECT_FALSE(marker->offScreenIndicator()->gameObject().activeSelf());
        }
    }
}

TEST(ScreenIndicators, TheArrowHidesInTheConflictStageWhenTheTemplateSaysSo) {
    Scene s;
    s.templateIndicator->SetOffScreenIndicatorStage2Visibility(false);
    auto* missionObject = GameObject::Create("Mission");
    missionObject->SetActive(false);  // a stand-in hub: only its stage is read
    auto* mission = missionObject->AddComponent<game::MissionController>();
    // The static instance is set by hand because the object is inactive. It has to be cleared at
    // the end, or later tests would find a controller whose world is gone.
    game::MissionController::instance = mission;
    mission->missionStage = game::MissionStage::Conflict;
    ScreenIndicatorTarget* target = s.Target({0, 0, -50});  // behind
    s.tw.Frame();
    ScreenIndicator* marker = target->screenIndicatorInstance();
    // The type stays OffScreen although the arrow is hidden: the stage governs visibility, not
    // placement.
    EXPECT_EQ(marker->screenIndicatorType(), game::ScreenIndicatorType::OffScreen);
    EXPECT_FALSE(marker->offScreenIndicator()->gameObject().activeSelf());
    // The field changes before the event is raised, so a listener sees Preparation whether it
    // reads the field or the argument. No frame runs before the next check, so the arrow must
    // return through the event itself.
    mission->missionStage = game::MissionStage::Preparation;
    mission->OnMissionStageChanged.Invoke(game::MissionStage::Preparation);
    EXPECT_TRUE(marker->offScreenIndicator()->gameObject().activeSelf());
    game::MissionController::instance = nullptr;
}

TEST(ScreenIndicators, TheEleventhActiveMarkerOfATemplateGetsASecondCanvas) {
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button);
        Scene s(button);
        std::vector<ScreenIndicatorTarget*> targets;
        // Eleven targets at depths 10 to 20, all in view. The first ten share a canvas; the one at
        // index 10 finds it full and gets a new one.
        for (int i = 0; i < 11; ++i) targets.push_back(s.Target({0, 0, 10.0f + static_cast<float>(i)}));
        s.tw.Frame();
        engine::Transform* first = targets[0]->screenIndicatorInstance()->transform().parent();
        engine::Transform* second = targets[10]->screenIndicatorInstance()->transform().parent();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(targets[static_cast<size_t>(i)]->screenIndicatorInstance()->transform().parent(),
                      first);
        // Both canvases must be set up alike, the later one included. The raycaster is expected
        // just when the template has a button.
        for (engine::Transform* c : {first, second}) {
            auto* canvas = c->gameObject().GetComponent<engine::Canvas>();
            EXPECT_TRUE(canvas->overrideSorting);
            EXPECT_EQ(canvas->sortingOrder, -1000);
            EXPECT_EQ(c->gameObject().name, "Indicator_Test");
            EXPECT_EQ(c->gameObject().GetComponent<engine::GraphicRaycaster>() != nullptr, button);
            EXPECT_NE(c->gameObject().GetComponent<game::ScreenIndicatorSorter>(), nullptr);
        }
        // A marker in a canvas of 10 active children (itself counted) stays there.
        ScreenIndicator* fifth = targets[4]->screenIndicatorInstance();
        EXPECT_EQ(game::ScreenIndicators::instance->GetParent(*fifth), first);
        // Released and borrowed again: a freed place in the first canvas is taken.
        targets[3]->SetEnabled(false);
        // The first canvas went from ten active markers to nine, so this one makes it ten again.
        // Landing in the second canvas would mean freed places are not reused.
        auto* again = s.Target({0, 0, 30});
        EXPECT_EQ(again->screenIndicatorInstance()->transform().parent(), first);
    }
}

TEST(ScreenIndicators, ReleasedAtOnceInItsCreationFrameElseAfterItsFade) {
    Scene s(false, true);
    ScreenIndicatorTarget* early = s.Target({0, 0, 50});
    ScreenIndicator* earlyMarker = early->screenIndicatorInstance();
    auto* probe = earlyMarker->gameObject().GetComponent<SubscriberProbe>();
    EXPECT_EQ(probe->bound, 1);
    // No frame has run since the marker was made, so it is released on the spot although the
    // template has a fade. The checks below run without a frame for that reason.
    early->SetEnabled(false);  // the frame it was made in
    EXPECT_EQ(earlyMarker->target(), nullptr);
    EXPECT_FALSE(earlyMarker->gameObject().activeSelf());
    EXPECT_EQ(probe->released, 1);

    // The same steps with 40 frames in between, long enough for the fade of 0.5 to finish. Now the
    // target lets go of its marker at once, while the marker stays active until the fade out ends.
    ScreenIndicatorTarget* late = s.Target({0, 0, 50});
    s.tw.Frames(40);  // faded in
    ScreenIndicator* lateMarker = late->screenIndicatorInstance();
    late->SetEnabled(false);
    EXPECT_EQ(late->screenIndicatorInstance(), nullptr);
    EXPECT_TRUE(lateMarker->gameObject().activeSelf()) << "fading out";
    s.tw.Frames(40);
    EXPECT_FALSE(lateMarker->gameObject().activeSelf());
    EXPECT_EQ(lateMarker->target(), nullptr);

    // A raised target: the new offset reaches the live marker.
    ScreenIndicatorTarget* raised = s.Target({0, 0, 50});
    raised->SetAdditionalYOffset(3.0f);
    EXPECT_FLOAT_EQ(raised->screenIndicatorInstance()->yOffset(), 3.0f);
}

// std::sort needs a strict weak order, and a comparer that breaks it makes the sort undefined. The
// properties are therefore checked directly on pairs and triples before the sort runs.
TEST(ScreenIndicators, TheComparerIsAStrictWeakOrderUnderSort) {
    Scene s;
    // A fixed seed repeats the same rounds on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        // Markers in one canvas: some followed at random depths, some released, some inactive.
        std::vector<ScreenIndicatorTarget*> targets;
        // Five possible depths, 5 to 45 in steps of 10, for ten markers: some must share a depth,
        // so ties are always covered.
        for (int i = 0; i < 10; ++i)
            targets.push_back(s.Target({0, 0, static_cast<float>(random() % 5) * 10.0f + 5.0f}));
        s.tw.Frame();
        std::vector<ScreenIndicator*> markers;
        // The markers are collected before any target is disabled, since a disabled target no
        // longer gives its marker back.
        for (auto* t : targets) markers.push_back(t->screenIndicatorInstance());
        for (size_t i = 0; i < markers.size(); ++i) {
            const unsigned roll = random() % 4;
            if (roll == 0) targets[i]->SetEnabled(false);              // no target, inactive
            if (roll == 1) markers[i]->gameObject().SetActive(false);  // inactive, target kept
        }
        game::ScreenIndicatorSorter::ScreenIndicatorComparer cmp;
        // Set by hand because the comparer is used here on its own, outside the sorter.
        cmp.hasCamera = true;
        for (auto* a : markers)
            for (auto* b : markers) {
                // The loops also pair each marker with itself. There the result must equal its own
                // negative, which leaves just 0.
                EXPECT_EQ(cmp.Compare(a, b), -cmp.Compare(b, a));
                for (auto* c : markers)
                    if (cmp.Compare(a, b) < 0 && cmp.Compare(b, c) < 0) EXPECT_LT(cmp.Compare(a, c), 0);
            }
        std::sort(markers.begin(), markers.end(), [&](auto* a, auto* b) { return cmp.Compare(a, b) < 0; });
        bool seenValid = false;
        // Starts above every depth in use, so the first valid marker passes. The camera sits
        // unrotated at the origin, which makes a target's z its distance.
        float last = 1e9f;
        for (auto* m : markers) {
            const bool valid = m->target() && m->gameObject().activeInHierarchy();
            EXPECT_FALSE(!valid && seenValid) << "an invalid marker after a valid one";
            if (!valid) continue;
            seenValid = true;
            const float d = m->target()->transform().position().z;
            EXPECT_LE(d, last) << "farther first";
            last = d;
        }
        // Clears the round: the targets are destroyed and the markers deactivated, so that the
        // next round does not find active ones filling the canvas.
        for (auto* t : targets) engine::DestroyImmediate(&t->gameObject());
        for (auto* m : markers) m->gameObject().SetActive(false);
    }
}

// The targets are made in the order near, far, middle, which differs from the expected one, so
// creation order cannot pass by chance. Depths 90, 40 and 10 must end at sibling indices 0, 1 and
// 2 after one frame.
TEST(ScreenIndicators, TheSorterPutsTheNearestTargetLast) {
    Scene s;
    ScreenIndicatorTarget* near = s.Target({0, 0, 10});
    ScreenIndicatorTarget* far = s.Target({0, 0, 90});
    ScreenIndicatorTarget* middle = s.Target({0, 0, 40});
    s.tw.Frame();
    EXPECT_EQ(far->screenIndicatorInstance()->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(middle->screenIndicatorInstance()->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(near->screenIndicatorInstance()->transform().GetSiblingIndex(), 2);
}

}  // namespace
