/*
 * Runs the coroutine that opens or closes a menu and checks the order in which pausing, activation
 * and the fade happen. The host sets its flag after the awaited call, so the flag tells between
 * frames whether that call is still waiting. One menu with a fade is opened and then closed, and a
 * panel without a fade is closed last. The pause state is static, so it is reset at both ends of
 * the test.
 */
#include <gtest/gtest.h>

#include "engine/RegisterEngine.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/FadeInOut.h"
#include "game/ui/kit/GUIHelper.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

class MenuHost : public Behaviour {
public:
    bool done = false;
    Routine Run(Ref<GameObject> menu, bool open) {
        co_await GUIHelper::SetIsMenuOpenC(menu, open, true);
        done = true;
    }
};

TEST(GUIHelper, OpeningPausesFirstAndClosingWaitsForTheFade) {
    test::TestWorld tw;
    RegisterEngine(Content::Current().types());
    RegisterGame(Content::Current().types());
    TimeController::Reset();
    auto* menu = GameObject::Create("Menu");
    menu->AddComponent<RectTransform>();
    menu->AddComponent<Canvas>();
    auto* fade = menu->AddComponent<FadeInOut>();
    fade->duration = 0.25f;
    // Starting inactive lets the later check prove that opening switched the menu on.
    menu->SetActive(false);
    auto* host = GameObject::Create("Host")->AddComponent<MenuHost>();

    host->StartCoroutine(host->Run(menu, true));
    EXPECT_TRUE(TimeController::isPaused()) << "game time stops before the fade starts";
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(fade->isFading());
    EXPECT_TRUE(host->done) << "opening ends at once; the fade carries on by itself";
    tw.Frames(20);
    EXPECT_EQ(fade->fadeStatus, FadeInOutBase::FadeStatus::FadedIn) << "on real time while paused";

    host->done = false;
    host->StartCoroutine(host->Run(menu, false));
    EXPECT_FALSE(TimeController::isPaused()) << "game time runs again before the fade";
    EXPECT_FALSE(host->done);
    // At 60 frames a second these are about 0.08 s of the 0.25 s fade; the 20 that follow outlast
    // it.
    tw.Frames(5);
    EXPECT_FALSE(host->done) << "closing waits for the fade";
    tw.Frames(20);
    EXPECT_TRUE(host->done);

    auto* plain = GameObject::Create("Plain");
    host->done = false;
    host->StartCoroutine(host->Run(plain, false));
    EXPECT_FALSE(plain->activeSelf()) << "without a fade the panel is switched in the same frame";
    EXPECT_TRUE(host->done);
    TimeController::Reset();
}

}  // namespace
