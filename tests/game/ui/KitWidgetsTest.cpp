/*
 * Exercises the interface widgets on a small canvas: lists built from templates, sliders, links,
 * focus and navigation, anchors and text effects. Tests create elements through one fixture, set
 * fields, then advance the world by frames and read the result. Where a component reads its fields
 * as it is switched on, it is held inactive or disabled until they are set. Some state, such as
 * the address opener, the time scale and the screen area, is static, so a test that changes it
 * affects more than its own objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/serialize/Content.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputModule.h"
#include "game/RegisterGame.h"
#include "game/shell/foundation/FadeInOut.h"
#include "game/ui/kit/AutoSelectElement.h"
#include "game/ui/kit/CanvasSafeArea.h"
#include "game/ui/kit/ItemListBase.h"
#include "game/ui/kit/NavigationRewire.h"
#include "game/ui/kit/OpenHyperlinks.h"
#include "game/ui/kit/PivotSlider.h"
#include "game/ui/kit/RichTextAnimatedLineColor.h"
#include "game/ui/kit/RichTextMarquee.h"
#include "game/ui/kit/RichTextTypeOut.h"
#include "game/ui/kit/SelectableExtensions.h"
#include "game/ui/kit/SmoothTextAnimation.h"
#include "game/ui/kit/ToggleEx.h"
#include "game/ui/kit/TypeOutScript.h"
#include "game/ui/kit/UIExtensions.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// The world is declared before the canvas because member initialisers run in that order and the
// canvas is created as an object. The type registrations follow in the constructor, before the
// first component is added.
struct Ui {
    test::TestWorld tw;
    GameObject* canvas = GameObject::Create("Canvas");
    Ui() {
        RegisterEngine(Content::Current().types());
        RegisterGame(Content::Current().types());
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    // A null parent means the canvas. Each element gets a RectTransform with a fixed size, so
    // layout results do not depend on defaults.
    GameObject* Element(const char* name, Transform* parent = nullptr, Vector2 size = {100.0f, 30.0f}) {
        auto* go = GameObject::Create(name, parent ? parent : &canvas->transform());
        go->AddComponent<RectTransform>()->sizeDelta = size;
        return go;
    }
};

// The smallest list that can be built: one entry per name, and a count of refreshes.
class Names : public ToggleList {
public:
    static void Describe(Fields<Names>& f) { f.Base<ToggleList>(); }
    std::vector<std::string> names;
    int refreshed = 0;

protected:
    // Only the text is filled in. The index and the item instance are left for the list to set,
    // which the test checks.
    std::vector<MetaPtr> InstantiateItems() override {
        std::vector<MetaPtr> items;
        for (const auto& n : names) {
            auto m = std::make_shared<ToggleMeta>();
            m->text = n;
            items.push_back(m);
        }
        return items;
    }
    void OnRefreshed() override { ++refreshed; }
};

TEST(ItemList, LifecycleFromTemplates) {
    Ui ui;
    Content::Current().types().Register<Names>("Names");
    auto* templates = GameObject::Create("Templates");
    // Keeps both templates inactive through their parent, so they are copied from and do not act
    // as live elements.
    templates->SetActive(false);
    auto* layout = GameObject::Create("Column", &templates->transform());
    layout->AddComponent<RectTransform>();
    auto* column = layout->AddComponent<VerticalLayoutGroup>();
    auto* itemObject = GameObject::Create("Item", &templates->transform());
    itemObject->AddComponent<RectTransform>();
    auto* toggle = itemObject->AddComponent<Toggle>();
    auto* labelObject = GameObject::Create("Label", &itemObject->transform());
    labelObject->AddComponent<RectTransform>();
    labelObject->AddComponent<TextLabel>();

    {  // both templates missing: two errors, disabled, nothing built
        auto* list = ui.Element("Broken")->AddComponent<Names>();
        // Announced after the component was added but before the frame: the templates are checked
        // when the frame runs, which also leaves time to assign them for the working list below.
        ui.tw.log().ExpectError("Field 'contentLayoutGroupTemplate' is NULL.");
        ui.tw.log().ExpectError("Field 'itemTemplate' is NULL.");
        ui.tw.Frame();
        EXPECT_FALSE(list->enabled());
        EXPECT_FALSE(list->isInitialized());
        // On a list that was not initialised a refresh ends in a warning and builds nothing.
        list->Refresh();
        EXPECT_TRUE(ui.tw.log().Contains(LogLevel::Warning, "Unable to refresh the ItemList"));
    }

    auto* group = ui.Element("Group")->AddComponent<ToggleGroup>();
    group->allowSwitchOff = true;
    auto* list = ui.Element("List")->AddComponent<Names>();
    list->names = {"a", "b", "c"};
    list->contentLayoutGroupTemplate = column;
    list->itemTemplate = toggle;
    ui.tw.Frame();
    ASSERT_TRUE(list->isInitialized());
    const auto& items = *list->items();
    ASSERT_EQ(items.size(), 3u);
    // This is the instance made from the column template. The reference is used again after the
    // list is emptied, so a refresh has to keep the same container.
    Transform& content = list->contentLayoutGroupInstance()->transform();
    ASSERT_EQ(content.childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[static_cast<size_t>(i)]->index, i);
        EXPECT_EQ(&items[static_cast<size_t>(i)]->itemInstance->gameObject(),
                  &content.GetChild(i)->gameObject());
        EXPECT_EQ(content.GetChild(i)->gameObject().GetComponentInChildren<TextLabel>()->text,
                  list->names[static_cast<size_t>(i)]);
        // The group is joined after building, so the exclusive switching tested below comes from
        // the test's own group.
        items[static_cast<size_t>(i)]->itemInstance->SetGroup(group);
    }
    std::vector<std::string> raised;
    for (const auto& m : items)
        m->onItemClick.AddListener([&](ToggleMeta& meta) { raised.push_back(meta.text); });
    items[0]->itemInstance->SetIsOn(true);
    items[1]->itemInstance->SetIsOn(true);  // the group turns "a" off: nothing raised for it
    EXPECT_EQ(raised, (std::vector<std::string>{"a", "b"}));

    // The names still hold three entries; the empty result shows that SetItems replaces the items
    // without asking InstantiateItems again.
    list->SetItems({});
    ui.tw.Frame();
    EXPECT_EQ(content.childCount(), 0);
    // The first build counts as one refresh and the emptying as the second.
    EXPECT_EQ(list->refreshed, 2) << "an empty list still reports its refresh";
}

TEST(Widgets, PivotSnapsStrictlyAndSettingWithoutTheEvent) {
    struct Case {
        float threshold, value, expected;
    };
    // A value snaps when its distance from the pivot 0.5 is below the threshold: 0.55 is 0.05 away
    // and snaps at 0.1, while 0.625 is 0.125 away and does not. The last row has distance and
    // threshold equal, both exact in binary, so the value stays.
    const Case cases[] = {
        {0.0f, 0.5f, 0.5f}, {0.1f, 0.55f, 0.5f}, {0.1f, 0.625f, 0.625f}, {0.125f, 0.625f, 0.625f}};
    for (const Case& c : cases) {
        Ui ui;
        auto* go = ui.Element("Slider");
        auto* slider = go->AddComponent<Slider>();
        auto* pivot = go->AddComponent<PivotSlider>();
        pivot->pivotValue = 0.5f;
        pivot->pivotThreshold = c.threshold;
        int events = 0;
        slider->onValueChanged.AddListener([&](float) { ++events; });
        UIExtensions::Set(slider, c.value, false);
        // Read before the frame, so that an event from the snapping could not be mixed up with one
        // from Set.
        EXPECT_EQ(events, 0);
        ui.tw.Frame();
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
    }
    // The cast picks the Toggle overload, since a bare null pointer has no type to choose by.
    EXPECT_THROW(UIExtensions::Set(static_cast<Toggle*>(nullptr), true, true), ArgumentNullError);
}

TEST(Widgets, HyperlinksOpenOnlySafeAddressesAtTheClick) {
    Ui ui;
    std::vector<std::string> opened;
    // The recorder takes the place of the real opener, so the test starts no browser. It captures
    // a local by reference and has to be removed before the test ends.
    Application::SetURLOpener([&](const std::string& a) { opened.push_back(a); });
    auto* go = ui.Element("Links", nullptr, {600.0f, 40.0f});
    auto* label = go->AddComponent<TextLabel>();
    go->AddComponent<OpenHyperlinks>();
    label->SetText("<link=\"https://kestrune.example\">web</link> <link=\"file:///etc/passwd\">file</link>");
    // The click points are computed from character positions, which need a built mesh.
    label->ForceMeshUpdate();
    const Rect r = go->GetComponent<RectTransform>()->screenRect();
    // The centre of a character's box, moved by the element's corner on the screen, since
    // character positions are relative to the element.
    const auto at = [&](int i) {
        const TextCharacterInfo& ch = label->textInfo().characterInfo[static_cast<size_t>(i)];
        return Vector2(r.x + (ch.bottomLeft.x + ch.topRight.x) * 0.5f,
                       r.y + (ch.bottomLeft.y + ch.topRight.y) * 0.5f);
    };
    PointerEventData click;
    // Tags do not count as characters, so the text is "web file": index 1 is the e of the first
    // link and index 5 the i of the second.
    click.position = at(1);
    go->GetComponent<OpenHyperlinks>()->OnPointerClick(click);
    click.position = at(5);
    go->GetComponent<OpenHyperlinks>()->OnPointerClick(click);
    Application::SetURLOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://kestrune.example"}));
    EXPECT_TRUE(ui.tw.log().Contains(LogLevel::Warning, "only https, http and mailto"));
}

TEST(Focus, RewiringAroundAnUnavailableControlAndSkippingSearches) {
    Ui ui;
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    ButtonEx* b[3];
    for (int i = 0; i < 3; ++i) {
        b[i] = ui.Element("B")->AddComponent<ButtonEx>();
        b[i]->navigation.mode = Navigation::Mode::Explicit;
    }
    for (int i = 0; i < 3; ++i) {
        // Linked in a second loop because the downward link needs the next button to exist
        // already.
        b[i]->navigation.selectOnUp = i > 0 ? b[i - 1] : nullptr;
        b[i]->navigation.selectOnDown = i < 2 ? b[i + 1] : nullptr;
    }
    // The rewiring components come last, when the chain is complete, so the links they start from
    // are the final ones.
    for (auto* x : b) x->gameObject().AddComponent<NavigationRewire>();
    ui.tw.Frame();
    // With the middle button off, its neighbours are joined to each other after a frame; switching
    // it on again must bring the first links back.
    b[1]->interactable = false;
    ui.tw.Frame();
    EXPECT_EQ(b[0]->navigation.selectOnDown.get(), b[2]);
    EXPECT_EQ(b[2]->navigation.selectOnUp.get(), b[0]);
    b[1]->interactable = true;
    ui.tw.Frame();
    EXPECT_EQ(b[0]->navigation.selectOnDown.get(), b[1]);
    EXPECT_EQ(b[2]->navigation.selectOnUp.get(), b[1]);

    // Past the last button there is nothing to join to, so the stored link stays and the search is
    // what has to skip it.
    b[2]->interactable = false;
    ui.tw.Frame();
    EXPECT_EQ(b[1]->navigation.selectOnDown.get(), b[2]) << "the end of the chain keeps its link";
    EXPECT_EQ(b[1]->FindSelectableOnDown(), nullptr) << "and the skipping search finds nothing past it";

    // A circle of unavailable controls ends with a warning.
    b[0]->interactable = false;
    // From the middle button the search goes to the third, on to the first and back to the third,
    // all unavailable. No frame runs before the search, so the rewiring cannot change the circle
    // first.
    b[2]->navigation.selectOnDown = b[0];
    b[0]->navigation.selectOnUp = b[2];
    b[1]->navigation.selectOnDown = b[2];
    b[0]->navigation.selectOnDown = b[2];
    EXPECT_EQ(b[1]->FindSelectableOnDown(), nullptr);
    EXPECT_TRUE(ui.tw.log().Contains(LogLevel::Warning, "met twice"));
}

TEST(Focus, ForcedFocusOnAFadingPanelRestoresTheFlags) {
    Ui ui;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* panel = ui.Element("Panel");
    auto* fade = panel->AddComponent<FadeInOut>();
    // Both the group and the button refuse focus, so an ordinary selection would have no valid
    // target.
    fade->canvasGroup().interactable = false;
    auto* first = ui.Element("First", &panel->transform())->AddComponent<Button>();
    first->interactable = false;
    auto* other = ui.Element("Other")->AddComponent<Button>();
    // Gives the component an earlier selection to return to when it is disabled.
    EventSystem::current()->SetSelectedGameObject(&other->gameObject());
    // Focus moves during AddComponent, with no frame in between. The flags checked next must read
    // false again by then.
    auto* select = first->gameObject().AddComponent<AutoSelectElement>();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &first->gameObject());
    EXPECT_FALSE(fade->canvasGroup().interactable);
    EXPECT_FALSE(first->interactable);
    select->SetEnabled(false);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &other->gameObject());
    AutoSelectElement::ForceSelectSelectable(nullptr);  // nothing
}

TEST(Focus, ToggleExTintsItsMarkOrItsBackdrop) {
    Ui ui;
    auto* go = ui.Element("Toggle");
    auto* backdrop = go->AddComponent<Image>();
    auto* mark = ui.Element("Mark", &go->transform())->AddComponent<Image>();
    auto* toggle = go->AddComponent<ToggleEx>();
    toggle->targetGraphic = backdrop;
    toggle->graphic = mark;
    toggle->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    toggle->colors.highlightedColor = Color(0.9f, 0.8f, 0.7f, 1.0f);
    toggle->interactable = false;
    // While the toggle is on, the tint goes to the mark and the backdrop stays white.
    toggle->SetIsOn(true);
    EXPECT_EQ(mark->stateTint, Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(backdrop->stateTint, Color::white);
    toggle->interactable = true;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    toggle->Select();
    ui.tw.Frames(10);  // the cross-fade's 0.1 s
    EXPECT_EQ(mark->stateTint, Color(0.9f, 0.8f, 0.7f, 1.0f)) << "focus shows the highlight, not black";
}

TEST(Focus, SafeAreaAnchors) {
    struct Case {
        Rect area;
        bool vertical;
        Vector2 min, max;
    };
    // On a 1920 by 1080 screen the anchors are the area's edges as fractions: 96 / 1920 = 0.05 and
    // (96 + 1728) / 1920 = 0.95, and likewise 54 / 1080 = 0.05. Without the vertical adjustment y
    // keeps the full range from 0 to 1.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, true, {0, 0}, {1, 1}},
        {{96, 54, 1728, 972}, true, {0.05f, 0.05f}, {0.95f, 0.95f}},
        {{96, 54, 1728, 972}, false, {0.05f, 0.0f}, {0.95f, 1.0f}},
    };
    for (const Case& c : cases) {
        Ui ui;
        Screen::SetSafeArea(c.area);
        auto* go = ui.Element("Safe");
        // Keeps the component from running until the vertical flag is set.
        go->SetActive(false);
        auto* safe = go->AddComponent<CanvasSafeArea>();
        safe->_adjustVertically = c.vertical;
        go->SetActive(true);
        ui.tw.Frame();
        const auto* r = go->GetComponent<RectTransform>();
        EXPECT_NEAR(r->anchorMin.x, c.min.x, 1e-5f);
        EXPECT_NEAR(r->anchorMin.y, c.min.y, 1e-5f);
        EXPECT_NEAR(r->anchorMax.x, c.max.x, 1e-5f);
        EXPECT_NEAR(r->anchorMax.y, c.max.y, 1e-5f);
    }
}

TEST(TextEffects, TypeOutWaitsPerCharacter) {
    Ui ui;
    auto* go = ui.Element("Typed", nullptr, {600.0f, 60.0f});
    auto* label = go->AddComponent<TextLabel>();
    auto* fresh = go->AddComponent<RichTextTypeOut>();
    // Waits: delay 0.5; "a" 0.05; ":" 0.6; "b" 0.05; the last ":" 0.6.
    fresh->pauseOnCharacter = true;
    fresh->SetText("a:b:", true);
    EXPECT_EQ(label->maxVisibleCharacters, 0);
    struct Step {
        double at;
        int visible;
    };
    // Adding up the waits, the characters appear at 0.50, 0.55, 1.15 and 1.20 s. Each step looks
    // shortly before or after one of these moments, so a pause put on the wrong side of the colon
    // would show.
    const Step steps[] = {{0.49, 0}, {0.52, 1}, {0.57, 2}, {1.13, 2}, {1.17, 3}, {1.22, 4}};
    double t = 0.0;
    for (const Step& s : steps) {
        // The small margin keeps rounding in the sum of 0.01 steps from adding a frame too many.
        while (t + 1e-9 < s.at) {
            ui.tw.Frame(0.01);
            t += 0.01;
        }
        EXPECT_EQ(label->maxVisibleCharacters, s.visible) << "at " << s.at;
    }
    // By the waits above the last colon still holds until 1.80 s, so this call arrives in the
    // middle of typing and has to end it.
    fresh->SetText("whole text", false);
    EXPECT_EQ(label->maxVisibleCharacters, 99999);
    EXPECT_FALSE(fresh->isTyping());
}

TEST(TextEffects, MarqueeExtentsAndItsClocks) {
    struct Case {
        float extra;
        float extents;
    };
    const Case cases[] = {{0.5f, 2.0f}, {0.0f, 0.0f}, {10.25f, 12.0f}};
    for (const Case& c : cases) {
        Ui ui;
        auto* parent = ui.Element("Parent", nullptr, {50.0f, 30.0f});
        auto* go = ui.Element("Text", &parent->transform());
        auto* label = go->AddComponent<TextLabel>();
        label->wordWrapping = false;
        label->SetText("A long description");
        auto* marquee = go->AddComponent<RichTextMarquee>();
        // The parent's width is derived from the measured text, so the overflow is the case's
        // number whatever the font: 0.5 gives an extent of 2, 10.25 gives 12, and an exact fit
        // gives 0.
        parent->GetComponent<RectTransform>()->sizeDelta.x = label->preferredWidth() - c.extra;
        marquee->Reinitialize();
        EXPECT_FLOAT_EQ(marquee->extents(), c.extents);
    }
    Ui ui;
    auto* parent = ui.Element("Parent", nullptr, {50.0f, 30.0f});
    auto* go = ui.Element("Text", &parent->transform());
    go->AddComponent<TextLabel>()->SetText("A much longer description than fits");
    auto* marquee = go->AddComponent<RichTextMarquee>();
    // About two thirds of a second, after which the scrolling must have started.
    ui.tw.Frames(40);
    ASSERT_TRUE(marquee->isScrolling());
    const float before = go->GetComponent<RectTransform>()->anchoredPosition.x;
    // Frames go on while scaled time stands still, so an unchanged position shows that the marquee
    // follows game time.
    Time::SetTimeScale(0.0f);
    ui.tw.Frames(10);
    EXPECT_EQ(go->GetComponent<RectTransform>()->anchoredPosition.x, before) << "halted while paused";
    Time::SetTimeScale(1.0f);
    ui.tw.Frames(10);
    EXPECT_LT(go->GetComponent<RectTransform>()->anchoredPosition.x, before);
}

TEST(TextEffects, LineColourRangesAndItsEdges) {
    struct Case {
        RichTextAnimatedLineColor::LineIdentifier line;
        int minLines;
        const char* text;
        bool animating;
        int start, end;
    };
    using L = RichTextAnimatedLineColor::LineIdentifier;
    // In "ab", break, "cd" the characters are numbered 0 to 4, the break being 2. The first line
    // covers 0 to 2 with its break, the last 3 to 4, and both ends are inclusive. One line where
    // two are required gives -1 for both.
    const Case cases[] = {
        {L::FirstLine, 1, "ab\ncd", true, 0, 2},
        {L::LastLine, 1, "ab\ncd", true, 3, 4},
        {L::FirstLine, 2, "ab", false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Ui ui;
        auto* go = ui.Element("Label", nullptr, {300.0f, 100.0f});
        auto* label = go->AddComponent<TextLabel>();
        label->SetText(c.text);
        auto* effect = go->AddComponent<RichTextAnimatedLineColor>();
        // The object is already active, so the effect is switched off while its fields are filled;
        // enabling it again starts it with the final values.
        effect->SetEnabled(false);
        effect->_richText = label;
        effect->_lineIdentifier = c.line;
        effect->minLineCount = c.minLines;
        effect->_gradient.colorKeys = {{Color::red, 0.0f}, {Color::red, 1.0f}};
        effect->SetEnabled(true);
        EXPECT_EQ(effect->isAnimating(), c.animating);
        EXPECT_EQ(effect->startIndex(), c.start);
        EXPECT_EQ(effect->endIndex(), c.end);
        if (c.animating) {
            const auto& info = label->textInfo();
            // One character from each line is compared: the coloured one has no green, as the
            // gradient is pure red, and the other keeps the full green of white text.
            const int colored = c.line == L::FirstLine ? 0 : 4;
            const int plain = c.line == L::FirstLine ? 4 : 0;
            const auto& mesh = info.meshInfo[0].colors32;
            EXPECT_EQ(
                mesh[static_cast<size_t>(info.characterInfo[static_cast<size_t>(colored)].vertexIndex)].g, 0);
            EXPECT_EQ(mesh[static_cast<size_t>(info.characterInfo[static_cast<size_t>(plain)].vertexIndex)].g,
                      255);
        }
    }
    Ui ui;
    auto* go = ui.Element("Label");
    auto* label = go->AddComponent<TextLabel>();
    label->SetText("x");
    auto* effect = go->AddComponent<RichTextAnimatedLineColor>();
    effect->SetEnabled(false);
    effect->_richText = label;
    effect->_duration = 0.0f;
    effect->SetEnabled(true);
    ui.tw.Frames(3);  // no 0 / 0
    EXPECT_TRUE(effect->isAnimating());
}

TEST(TextEffects, SweepAlphaAndPlainTyping) {
    Ui ui;
    auto* sweep = ui.Element("Sweep")->AddComponent<SmoothTextAnimation>();
    // Opacity rises over the first fifth of the sweep and falls over the last: 0.1 is halfway up
    // and gives 0.5, 0.2 to 0.8 is full, and 0.9 is halfway down.
    for (auto [a, alpha] : {std::pair{0.1f, 0.5f}, {0.2f, 1.0f}, {0.5f, 1.0f}, {0.8f, 1.0f}, {0.9f, 0.5f}})
        EXPECT_NEAR(sweep->SliderAlpha(a), alpha, 1e-5f) << a;

    auto* go = ui.Element("Plain");
    go->SetActive(false);
    auto* label = go->AddComponent<TextLabel>();
    auto* typer = go->AddComponent<TypeOutScript>();
    typer->TotalTypeTime = 2.0f;
    go->SetActive(true);
    // There are no characters to spread the 2 s over, so the rate stays at zero.
    EXPECT_EQ(typer->TypeRate, 0.0f) << "an empty text keeps its rate";
    // The character is random, so many draws are made; a first byte of zero would mean an empty
    // string.
    for (int i = 0; i < 200; ++i) EXPECT_NE(TypeOutScript::RandomChar()[0], '\0');
    (void)label;
}

}  // namespace
