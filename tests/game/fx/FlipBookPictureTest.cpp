// A flip-book on a world sprite as the presenter draws it: the sprite renderer's picture
// follows the animation's frames on real time, also while the game is paused.

#include "tests/engine/present/PresentFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/fx/SpriteAnimation.h"

namespace test {
namespace {

using engine::Color;
using engine::Vector3;

const Color kGrey{0.2f, 0.2f, 0.2f, 1.0f};

class FlipBookPicture : public PresentTest {
protected:
    Color AtWorld(const engine::Camera& camera, Vector3 p) const {
        const Vector3 s = camera.WorldToScreenPoint(p);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(FlipBookPicture, TheSpritesPictureFollowsTheFramesOnRealTime) {
    auto* cam = AddCamera({0, 0, -5}, kGrey);
    auto* go = tw.world().CreateGameObject("FlipBook", nullptr);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->color = Color::red;
    auto* book = go->AddComponent<game::SpriteAnimation>();
    // A disc 1.28 units across, then a star 0.64 across: 0.45 right of the middle is on the
    // disc only.
    book->animationSprites = {"ui/disc", "ui/star"};
    book->fps = 2.0f;
    const Vector3 middle{0, 0, 0}, rim{0.45f, 0, 0};
    Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, middle), Color::red, 0.03f));
    EXPECT_TRUE(Near(AtWorld(*cam, rim), Color::red, 0.03f)) << "the disc";

    engine::Time::SetTimeScale(0.0f);  // paused: the flip-book plays on
    for (int i = 0; i < 31; ++i) Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, middle), Color::red, 0.03f));
    EXPECT_TRUE(Near(AtWorld(*cam, rim), kGrey, 0.03f)) << "the star, half a second on";
    for (int i = 0; i < 30; ++i) Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, rim), Color::red, 0.03f)) << "the disc again: it loops";
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace test
