// The build menu's round hit areas, and the row notifications' caches and property label.

#include <gtest/gtest.h>

#include <string>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/kit/OnScreenNotification.h"
#include "game/ui/kit/RadialRaycastFilter.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Drives small UI helpers through a TestWorld and checks what a player would see or hit. The hit
// filter is probed at points measured from the rectangle's centre on screen. A notification row is
// shown twice, and the copies it caches are inspected through their parent object and cells. The
// property label is stepped one frame at a time to see when a value reaches the text.
// GameObject::Create takes no world argument, so the tests that make objects build their TestWorld
// first.
TEST(RadialRaycastFilter, AHitCountsStrictlyInsideTheCircleAroundTheCentreWhateverThePivot) {
    test::TestWorld tw;
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    // With pivot (0, 0) the centre of the 180-unit square lies 90 units right of and above the
    // pivot, so a filter measuring from the pivot would pass the first round and fail the second.
    for (Vector2 pivot : {Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f)}) {
        SCOPED_TRACE(pivot.x);
        GameObject* button = GameObject::Create("Button", &root->transform());
        auto* rect = button->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {180, 180};
        rect->pivot = pivot;
        rect->anchoredPosition = {30, -20};
        auto* filter = button->AddComponent<game::RadialRaycastFilter>();
        filter->radius = 90;
        tw.Frame();
        const engine::Rect screen = rect->screenRect();
        const Vector2 centre(screen.x + screen.width / 2, screen.y + screen.height / 2);
        // Converts local units to screen pixels. On a rectangle 360 pixels wide it is 2, and the
        // offset 89.5 becomes 179 pixels, so the cases hold at whatever scale the canvas has.
        const float perUnit = screen.width / 180.0f;
        struct Case {
            Vector2 offset;  // local units from the centre
            bool counts;
        };
        // The length of (63, 63) is about 89.1, inside 90, and that of (64, 64) about 90.5,
        // outside. A length of exactly 90 is refused, so the comparison must stay strict.
        const Case cases[] = {
            {{0, 0}, true},      {{89.5f, 0}, true}, {{90, 0}, false},
            {{0, -90}, false},   {{63, 63}, true},   {{64, 64}, false},  // just past the radius diagonally
            {{-90, -90}, false},                                         // the rectangle's corner
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
            EXPECT_EQ(filter->IsRaycastLocationValid(centre + c.offset * perUnit, nullptr), c.counts);
        }
    }
    // Under a world-space canvas the point cannot be taken into the rectangle.
    GameObject* world = GameObject::Create("WorldCanvas");
    world->AddComponent<engine::RectTransform>();
    world->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    GameObject* button = GameObject::Create("Button", &world->transform());
    button->AddComponent<engine::RectTransform>()->sizeDelta = {180, 180};
    auto* filter = button->AddComponent<game::RadialRaycastFilter>();
    filter->radius = 90;
    EXPECT_FALSE(filter->IsRaycastLocationValid({0, 0}, nullptr));
}

TEST(OnScreenNotification, ARowsThreeCachedRowsAreMadeOnceWithALabelPerCell) {
    test::TestWorld tw;
    engine::RegisterEngine(engine::Content::Of(tw.world()).types());
    GameObject* parentObject = GameObject::Create("Rows");
    auto* parent = parentObject->AddComponent<engine::RectTransform>();
    GameObject* templateObject = GameObject::Create("CellTemplate");
    templateObject->AddComponent<engine::RectTransform>();
    auto* label = templateObject->AddComponent<engine::TextLabel>();
    // Two cells, the first with two texts. Copies are counted per cell and not per text, which
    // makes 3 rows of 2 labels.
    game::OnScreenNotification::Row row(parent, {game::OnScreenNotification::Cell({"+1", "+2"}, label),
                                                 game::OnScreenNotification::Cell({"Kill"}, label)});
    auto* notification = GameObject::Create("Notification")->AddComponent<game::OnScreenNotification>();
    // Nothing is cached until the first Notify for this row; the lookup gives null and does not
    // create the rows.
    EXPECT_EQ(notification->CachedRowsOf(row), nullptr);
    notification->Notify(row, "unused");
    notification->Notify(row, "again");
    const auto* cached = notification->CachedRowsOf(row);
    ASSERT_NE(cached, nullptr);
    // The second Notify must find the copies of the first. Making them again would leave 12
    // children here.
    EXPECT_EQ(parentObject->transform().childCount(), 3 * 2) << "made once";
    for (const auto& r : *cached) {
        ASSERT_EQ(r->Cells.size(), 2u);
        for (const auto& cell : r->Cells) {
            ASSERT_NE(cell.TextInstance(), nullptr);
            EXPECT_EQ(cell.TextInstance()->transform().parent(), &parentObject->transform());
            const auto* rect = cell.TextInstance()->gameObject().GetComponent<engine::RectTransform>();
            EXPECT_EQ(rect->pivot, Vector2(0.5f, 0.0f));
            EXPECT_EQ(cell.TextTemplate(), label);
        }
        // Notify alone, with no frame run after it, leaves the cached rows inactive.
        EXPECT_FALSE(r->IsActive());
    }
}

TEST(GeneralPropertyUpdater, TheCaptionComesFromThePropertysNameAndTheLabelShowsAValueOnce) {
    using game::GeneralPropertyUpdater;
    EXPECT_EQ(GeneralPropertyUpdater::SplitWords("CampaignScore"), "Campaign Score");
    EXPECT_EQ(GeneralPropertyUpdater::SplitWords("Credits"), "Credits");
    // A run of capitals stays together up to the one that starts the next word: HQ, then Health.
    EXPECT_EQ(GeneralPropertyUpdater::SplitWords("HQHealth"), "HQ Health");
    EXPECT_EQ(GeneralPropertyUpdater::StringToInvarianTitleCase(""), "");
    // A word wholly in capitals is kept, as HQ is, while mixed case is lowered after its first
    // letter: sCORE becomes Score.
    EXPECT_EQ(GeneralPropertyUpdater::StringToInvarianTitleCase("campaign sCORE of HQ"),
              "Campaign Score Of HQ");

    test::TestWorld tw;
    GameObject* o = GameObject::Create("Score");
    // The object stays inactive until the label and its text are in place. The caption is then
    // there as soon as it is activated, before a frame runs.
    o->SetActive(false);
    auto* text = o->AddComponent<engine::TextLabel>();
    text->SetText("-");
    auto* updater = o->AddComponent<GeneralPropertyUpdater>();
    o->SetActive(true);
    EXPECT_EQ(updater->caption, "Campaign Score");
    tw.Frame();
    EXPECT_EQ(text->text, "-") << "nothing to show while the value is 0";
    // The frame writes the value into the label and sets the field back to 0, so 0 means that
    // nothing waits to be shown and the text is left alone.
    updater->_propertyValue = 1200;
    tw.Frame();
    EXPECT_EQ(text->text, "Campaign Score: 1200");
    EXPECT_EQ(updater->_propertyValue, 0);
}

}  // namespace
