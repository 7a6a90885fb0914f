/*
 * Tests breakable glass from the mesh of a single polygon up to fragments that fall as bodies,
 * together with the component that reveals a pane after a delay and the camera that copies the
 * current view. The pane tests build one in a test world, break it directly or through a
 * collision, and read the pieces back through fragments() and lastSites(). The mission controller
 * and the camera navigator are reached through static instance pointers, which the tests set by
 * hand and clear again before the world they point into goes.
 */
#include "game/fx/BreakableSurface.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/RegisterEngine.h"
#include "engine/geometry/Voronoi.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/camera/CameraNavigator.h"
#include "game/fx/RegisterFx.h"
#include "game/missions/MissionController.h"
#include "tests/support/ContentWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::BreakableSurface;

class Glass : public ::testing::Test {
protected:
    // The types are registered before a test body runs, because a template names its components by
    // string, as the BadPane test does with "BreakableSurface".
    Glass() {
        engine::RegisterEngine(cw.types());
        game::RegisterFx(cw.types());
    }

    // The scene's pane: a unit box scaled to 6 x 4 x 0.05, kinematic, 20 kg.
    BreakableSurface* Pane(const Vector3& position = Vector3(0, 10, 0)) {
        GameObject* go = GameObject::Create("GlassPane");
        go->transform().SetPosition(position);
        // The size starts out as scale on a unit box. The pane's first preparation moves it into
        // the mesh and sets the scale back to 1, so code that reads localScale later no longer
        // finds 6 x 4 x 0.05.
        go->transform().SetLocalScale(Vector3(6, 4, 0.05f));
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        go->AddComponent<engine::MeshCollider>();
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetMass(20.0f);
        // Added last, when the filter, renderer, collider and body are already on the object.
        return go->AddComponent<BreakableSurface>();
    }

    test::ContentWorld cw;
    // A reference into cw, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    test::TestWorld& tw = cw.tw();
};

TEST(MeshFromPolygonTest, CountsNormalsAndTextureFrame) {
    const std::vector<Vector2> pane = {{-3, -2}, {3, -2}, {3, 2}, {-3, 2}};
    for (size_t n : {3u, 4u, 5u}) {
        std::vector<Vector2> outline;
        for (size_t i = 0; i < n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            outline.emplace_back(std::cos(a), std::sin(a));
        }
        engine::Mesh mesh;
        // With an empty last argument the outline serves as its own texture frame.
        BreakableSurface::MeshFromPolygon(mesh, outline, 0.1f, {});
        // The front and back take n vertices each and every side takes 4 of its own, 2n + 4n in
        // all. The indices are 3(n - 2) for each face and 6 for each side, 12n - 12. A quad has 24
        // vertices and 36 indices, the 12 triangles the slab test expects.
        EXPECT_EQ(mesh.vertices.size(), 6 * n);
        EXPECT_EQ(mesh.triangles.size(), 12 * n - 12);
        // Every face's winding agrees with its normal (front, back and sides face outward).
        for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
            const Vector3 a = mesh.vertices[mesh.triangles[t]], b = mesh.vertices[mesh.triangles[t + 1]],
                          c = mesh.vertices[mesh.triangles[t + 2]];
            // The cross product of two edges points where the winding faces. The comparison is
            // strict, so a triangle without area fails as well.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.triangles[t]]), 0.0f)
                << n << " " << t;
        }
    }

    // A fragment mapped in the pane's frame: at the pane's corner it has the pane's coordinates.
    engine::Mesh whole, part;
    BreakableSurface::MeshFromPolygon(whole, pane, 0.05f, {});
    const std::vector<Vector2> fragment = {{-3, -2}, {0, -2}, {0, 2}};
    // Passing the pane as the frame keeps the picture continuous across the pieces. Mapped to its
    // own bounds, this fragment would squeeze the whole texture into half the width.
    BreakableSurface::MeshFromPolygon(part, fragment, 0.05f, pane);
    EXPECT_EQ(part.uv[0], whole.uv[0]);     // front
    // The back's vertices follow the front's, so they start at index n: 3 for the triangle and 4
    // for the quad.
    EXPECT_EQ(part.uv[3], whole.uv[4]);     // back
    EXPECT_EQ(whole.uv[0], Vector2(1, 0));  // the front's u runs from maxX to minX
    EXPECT_EQ(whole.uv[4], Vector2(0, 0));
    // The point (0, -2) lies halfway along x from 3 to -3, so u = (3 - 0) / 6 = 0.5, and at the
    // bottom edge, so v = 0.
    EXPECT_EQ(part.uv[1], Vector2(0.5f, 0.0f));
    EXPECT_EQ(part.uv[2], Vector2(0.5f, 1.0f));
    // The sides start at index 2n, here 6, and carry no texture coordinates.
    for (size_t i = 6; i < part.uv.size(); ++i) EXPECT_EQ(part.uv[i], Vector2(0, 0));
    EXPECT_EQ(whole.normals[8], Vector3(0, -1, 0));  // the bottom edge's side faces down
    EXPECT_EQ(whole.vertices[0], Vector3(-3, -2, 0.025f));
}

TEST_F(Glass, ThePlacedBoxBecomesASlabOfTheSameSize) {
    BreakableSurface* pane = Pane();
    // The first frame is what turns the scaled box into a slab; the checks below read the result.
    tw.Frame();
    EXPECT_EQ(pane->transform().localScale(), Vector3(1.0f));
    EXPECT_FLOAT_EQ(pane->thickness(), 0.05f);
    EXPECT_FLOAT_EQ(pane->Area(), 24.0f);
    ASSERT_NE(pane->meshFilter()->sharedMesh.get(), nullptr);
    EXPECT_EQ(pane->meshFilter()->sharedMesh->vertices.size(), 24u);
    EXPECT_EQ(pane->meshCollider()->triangleCount(), 12);
}

// Breaks a turned pane with several seeds and checks that the pieces stay where the glass was,
// cover its area and share its mass, with light pieces raised to the minimum.
TEST_F(Glass, BreakMakesFragmentsThatKeepThePaneAndItsMass) {
    struct Case {
        float minFragmentMass;
        bool expectRaised;
    };
    for (const Case c : {Case{1.0f, false}, Case{15.0f, true}}) {
        for (int seed = 0; seed < 4; ++seed) {
            // Seeding before each pane makes the sites the same on every run, so a failure can be
            // repeated from the seed in its message.
            engine::Random::InitState(seed);
            BreakableSurface* pane = Pane(Vector3(1, 10, 2));
            pane->minFragmentMass = c.minFragmentMass;
            pane->transform().SetRotation(engine::Quaternion(glm::radians(Vector3(0, 30, 0))));
            tw.Frame();
            const Vector2 impact(0.5f, -0.5f);
            pane->Break(impact);
            ASSERT_TRUE(pane->broken());
            EXPECT_FALSE(pane->gameObject().activeSelf());
            for (const Vector2& site : pane->lastSites()) {
                // The farthest corner of the pane, (-3, 2), is about 4.3 from the impact, so sites
                // at least 5 away all lie outside the glass. Their cells still divide it, but the
                // number of fragments varies and need not be 10.
                EXPECT_GE(glm::distance(site, impact), 5.0f - 1e-4f);
                EXPECT_LE(glm::distance(site, impact), 15.0f + 1e-4f);
            }
            ASSERT_EQ(pane->lastSites().size(), 10u);
            const auto& fragments = pane->fragments();
            ASSERT_GE(fragments.size(), 1u);
            float areaSum = 0.0f, massSum = 0.0f;
            int raised = 0;
            for (const auto& ref : fragments) {
                BreakableSurface* f = ref.get();
                ASSERT_NE(f, nullptr);
                EXPECT_TRUE(f->gameObject().activeSelf());
                EXPECT_FALSE(f->broken());
                EXPECT_EQ(f->rootPolygon(), pane->polygon());
                engine::Rigidbody* rb = f->rigidbody();
                EXPECT_FALSE(rb->isKinematic());
                EXPECT_TRUE(f->meshCollider()->convex());
                // A fragment keeps the pane's position and rotation, and its outline stays in the
                // pane's coordinates. That is why its centre of mass has to be set away from its
                // origin.
                EXPECT_NEAR(glm::distance(rb->position(), Vector3(1, 10, 2)), 0.0f, 1e-5f);
                EXPECT_NEAR(glm::dot(rb->rotation(), pane->transform().rotation()), 1.0f, 1e-5f);
                EXPECT_EQ(rb->angularVelocity(), Vector3(0.0f));
                // It turns about a point of its own glass, not about the pane's middle.
                const Vector3 com = rb->centerOfMass();
                EXPECT_EQ(com.z, 0.0f);
                const auto& outline = f->polygon();
                for (size_t i = 0; i < outline.size(); ++i) {
                    const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
                    // The cross product is positive when the point lies left of the edge. Left of
                    // every edge means inside, which holds for a convex outline listed
                    // counter-clockwise; the small negative limit allows for rounding.
                    EXPECT_GE((b.x - a.x) * (com.y - a.y) - (b.y - a.y) * (com.x - a.x), -1e-4f)
                        << "the centre of mass lies inside the fragment's outline";
                }
                // The mass is shared by area: a piece of 12 out of 24 weighs 10 kg. Under the 15
                // kg minimum of the second case it is raised to 15.
                const float share = f->Area() / 24.0f * 20.0f;
                if (share < c.minFragmentMass) {
                    ++raised;
                    EXPECT_EQ(rb->mass(), c.minFragmentMass);
                } else {
                    EXPECT_NEAR(rb->mass(), share, 1e-4f);
                }
                areaSum += f->Area();
                massSum += rb->mass();
            }
            EXPECT_NEAR(areaSum, 24.0f, 1e-3f) << seed;
            // Raising a piece adds mass the pane never had, so the total stays 20 only when no
            // piece was raised.
            if (raised == 0) EXPECT_NEAR(massSum, 20.0f, 1e-3f) << seed;
            if (c.expectRaised) EXPECT_GT(raised, 0) << seed;
            EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Info,
                                          "Breakable surface 'GlassPane' broke into " +
                                              std::to_string(fragments.size()) + " fragments, mass 20 -> "))
                << seed;
            const engine::Ref<BreakableSurface> gone = pane;
            // A copy, because the list belongs to the pane, which is destroyed in the frame below.
            const auto kept = fragments;
            tw.Frame();
            EXPECT_FALSE(gone) << "the pane goes at the end of the frame";
            for (const auto& f : kept) EXPECT_TRUE(f) << "its fragments stay";
        }
    }
}

TEST_F(Glass, BreakingNeedsAFastHitAndAnAreaAboveTheMinimum) {
    struct Case {
        const char* name;
        float speed;
        float minBreakArea;
        bool breaks;
    };
    // Both limits are strict: a speed of exactly 50 or an area of exactly 24 leaves the pane
    // whole. Each pair of rows varies one limit while the other is clearly met.
    const Case cases[] = {
        {"exactly the threshold", 50.0f, 0.01f, false},
        {"a hair faster", 50.01f, 0.01f, true},
        {"area equal to the minimum", 80.0f, 24.0f, false},
        {"area just above the minimum", 80.0f, 23.99f, true},
    };
    for (const Case& c : cases) {
        BreakableSurface* pane = Pane();
        pane->minBreakArea = c.minBreakArea;
        tw.Frame();
        engine::Collision hit;
        hit.relativeVelocity = Vector3(0, 0, -c.speed);
        hit.contactCount = 1;
        hit.contactPoints[0].point = Vector3(0.5f, 10.5f, 0.0f);
        // The handler is called directly, so the speed is exactly the one in the table and not
        // what a simulated hit would give.
        pane->OnCollisionEnter(hit);
        EXPECT_EQ(pane->broken(), c.breaks) << c.name;
        if (c.breaks) EXPECT_EQ(pane->lastSites().size(), 10u) << c.name;
        // Lets a broken pane be removed before the next case puts another in the same place.
        tw.Frame();
    }
}

TEST_F(Glass, ASecondBreakWarnsAndABreakBeforeTheFirstFramePreparesTheOutline) {
    BreakableSurface* pane = Pane();
    // Without a frame the pane has not yet taken on its outline, so Break() has to prepare it
    // first; the area of 24 below shows that it did.
    pane->Break(Vector2(0, 0));  // before its first frame
    ASSERT_TRUE(pane->broken());
    EXPECT_FLOAT_EQ(pane->Area(), 24.0f);
    const size_t made = pane->fragments().size();
    EXPECT_GE(made, 1u);
    // The pane still exists, since no frame has ended. The second call may only warn: breaking
    // again would duplicate the fragments.
    pane->Break(Vector2(0, 0));
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "Breakable surface already broken!"));
    EXPECT_EQ(pane->fragments().size(), made);
    const auto fragments = pane->fragments();
    tw.Frames(30);
    // The fragments fall as bodies.
    for (const auto& f : fragments) {
        ASSERT_TRUE(f);
        EXPECT_LT(f->transform().position().y, 9.5f);
    }
}

TEST(NextGaussianTest, RangesAndTheEmptyRange) {
    test::TestWorld tw;
    for (int i = 0; i < 200; ++i) {
        // The range reaches one deviation to either side of the mean. A plain normal draw misses
        // it about a third of the time, so 200 draws do test the limits.
        const float x = BreakableSurface::NextGaussian(10.0f, 5.0f, 5.0f, 15.0f);
        EXPECT_TRUE(x >= 5.0f && x <= 15.0f);
    }
    // Equal limits are valid and leave one possible value; only a minimum above the maximum
    // throws.
    EXPECT_EQ(BreakableSurface::NextGaussian(3.0f, 0.0f, 3.0f, 3.0f), 3.0f);
    EXPECT_THROW(BreakableSurface::NextGaussian(10.0f, 5.0f, 15.0f, 5.0f), std::invalid_argument);
}

TEST_F(Glass, ANegativeSiteDeviationIsALoadError) {
    cw.Write("templates/BadPane.json", R"({"name": "BadPane", "components": [
        {"type": "BreakableSurface", "sitePositionOffsetStandardDeviation": -1}]})");
    // The bad value comes back as a failed result whose error names the field, so the author of
    // the template can find it.
    auto loaded = cw.content().LoadTemplate("BadPane");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().ToString().find("sitePositionOffsetStandardDeviation"), std::string::npos)
        << loaded.error().ToString();
}

class Enabler : public Glass {
protected:
    game::BreakableSurfaceEnabler* Make(BreakableSurface* pane) {
        GameObject* go = GameObject::Create("GlassEnabler");
        // The object stays inactive until its fields are set, because the enabler hides its pane
        // as soon as it is activated: the first test checks this before any frame has run.
        go->SetActive(false);
        auto* enabler = go->AddComponent<game::BreakableSurfaceEnabler>();
        enabler->breakableSurface = pane;
        enabler->enableDelay = 1.0f;
        go->SetActive(true);
        return enabler;
    }
    game::MissionController* Mission() {
        GameObject* go = GameObject::Create("Mission");
        go->SetActive(false);
        auto* mission = go->AddComponent<game::MissionController>();
        game::MissionController::instance = mission;
        return mission;
    }
    // This body runs before the base class destroys the world, so the static pointer never
    // outlives the mission object and the next test starts without one.
    ~Enabler() override { game::MissionController::instance = nullptr; }
};

TEST_F(Enabler, ShowsThePaneTheDelayAfterTheConflictBeganInGameTime) {
    game::MissionController* mission = Mission();
    BreakableSurface* pane = Pane();
    auto* enabler = Make(pane);
    EXPECT_FALSE(pane->meshRenderer()->enabled());
    EXPECT_FALSE(pane->meshCollider()->enabled());  // nothing can hit the hidden pane
    tw.Frames(120);
    // A negative start time means that counting has not begun.
    EXPECT_LT(enabler->startTime(), 0.0f);  // no counting in the preparation

    mission->missionStage = game::MissionStage::Conflict;
    tw.Frames(30);
    // The delay is 1 second of game time. The 30 frames before the pause and the 40 after it add
    // up to enough, while the 120 paused frames would have shown the pane early had they counted.
    engine::Time::SetTimeScale(0.0f);  // a paused game delays the pane
    tw.Frames(120);
    EXPECT_FALSE(enabler->shown());
    engine::Time::SetTimeScale(1.0f);
    tw.Frames(40);
    EXPECT_TRUE(enabler->shown());
    EXPECT_TRUE(pane->meshRenderer()->enabled());
    EXPECT_TRUE(pane->meshCollider()->enabled());
}

TEST_F(Enabler, WithoutAMissionControllerItDoesNotCount) {
    BreakableSurface* pane = Pane();
    auto* enabler = Make(pane);
    tw.Frames(120);
    EXPECT_LT(enabler->startTime(), 0.0f);
    EXPECT_FALSE(enabler->shown());
    // A direct call needs neither a mission controller nor the conflict stage; the delay still has
    // to pass.
    enabler->StartCounting();  // an editor event may still start it
    tw.Frames(90);
    EXPECT_TRUE(enabler->shown());
}

// Moves and zooms its camera after the frame's updates, later in the frame than the glass
// camera's own after-frame step (as a shake or a zoom placed after it would).
class LateMover : public engine::Behaviour {
public:
    // The steps are far larger than the test's tolerances, so a glass camera one frame behind
    // would be a whole unit off.
    void OnAfterFrame() override {
        transform().SetPosition(transform().position() + Vector3(1, 0, 0));
        transform().SetRotation(transform().rotation() * engine::Quaternion(glm::radians(Vector3(0, 5, 0))));
        if (auto* camera = gameObject().GetComponent<engine::Camera>()) camera->fieldOfView -= 2.0f;
    }
};

TEST(GlassCamera, TakesTheCurrentCamerasPoseOfTheSameFrameBeforeItCulls) {
    test::TestWorld tw;
    GameObject* viewObject = GameObject::Create("GunnerCamera");
    auto* view = viewObject->AddComponent<engine::Camera>();
    // The view starts with layers 0 and 20, and the glass camera has only 20. The glass camera's
    // component must take 20 away from the view, or the glass would be drawn twice.
    view->cullingMask = (1 << 0) | (1 << 20);
    GameObject* nav = GameObject::Create("Navigator");
    nav->SetActive(false);
    auto* navigator = nav->AddComponent<game::CameraNavigator>();
    navigator->SetNavigationCamera(view);
    game::CameraNavigator::instance = navigator;
    GameObject* glassObject = GameObject::Create("GlassCamera");
    auto* glass = glassObject->AddComponent<engine::Camera>();
    glass->cullingMask = 1 << 20;
    glass->depth = 10;
    glassObject->AddComponent<game::BreakableSurfaceCamera>();
    viewObject->AddComponent<LateMover>();  // after the glass camera in the frame's order

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        tw.Frame();
        EXPECT_LT(glm::distance(glassObject->transform().position(), viewObject->transform().position()),
                  1e-5f);
        // The absolute value is used because a quaternion and its negative are the same rotation.
        EXPECT_GT(glm::abs(glm::dot(glassObject->transform().rotation(), viewObject->transform().rotation())),
                  1.0f - 1e-6f);
        EXPECT_EQ(glass->fieldOfView, view->fieldOfView);
    }
    EXPECT_EQ(view->cullingMask, 1 << 0) << "the glass layers are drawn by the glass camera alone";
    game::CameraNavigator::instance = nullptr;
}

}  // namespace
