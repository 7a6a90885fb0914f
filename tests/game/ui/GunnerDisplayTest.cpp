// The gunner heads-up display: ability buttons (usable value, override, presses), cooldown
// label and fill, crosshair choice, the laser gauge, and the abilities a mission allows.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/camera/GUICamera.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/Gun.h"
#include "game/combat/IAbility.h"
#include "game/combat/WeaponSelector.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/shell/foundation/Errors.h"
#include "game/ui/hud/AbilityButton.h"
#include "game/ui/hud/CrosshairHub.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/LaserCrosshair.h"
#include "game/ui/hud/WeaponList.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

/// An ability that counts its switches, with a cooldown the test runs.
class CountingAbility : public engine::Behaviour, public IFireAbility {
public:
    // The counters only grow, so tests compare a value taken before a step with one taken after
    // it; the flag below shows just the latest state.
    int activations = 0, deactivations = 0;
    bool active = false, hasAlternate = false, alternate = false;
    // Five seconds is the base of the fill and label numbers worked out in the cooldown test.
    Cooldown cooldown{5.0f};
    const AbilityConfigBase* config() const override { return nullptr; }
    bool HasAlternateAbility() const override { return hasAlternate; }
    Cooldown& currentCooldown() override { return cooldown; }
    bool isReady() override { return !cooldown.isRunning(); }
    bool alternateModeActive() const override { return alternate; }
    // Each call is counted, but the ability becomes active only for the player's controller type.
    // A test that finds it active has therefore also checked the type the button passed.
    void Activate(ControllerType type) override {
        ++activations;
        active = type == ControllerType::Player;
    }
    void Deactivate() override {
        ++deactivations;
        active = false;
    }
    void ZeroOutCooldowns() override { cooldown.ZeroOut(); }
};

// A ready ability button with one bound ability. The world is the first member, so it exists
// before the constructor creates objects and goes last. The pointers are plain and own nothing.
struct Display {
    test::TestWorld tw;
    AbilityButton* button = nullptr;
    CountingAbility* ability = nullptr;
    engine::TextLabel* label = nullptr;

    Display() {
        auto* go = engine::GameObject::Create("Fire");
        // The object stays inactive until the image, button and label exist, so AbilityButton is
        // switched on with all of them in place.
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        auto* text = engine::GameObject::Create("Seconds", &go->transform());
        label = text->AddComponent<engine::TextLabel>();
        button = go->AddComponent<AbilityButton>();
        go->SetActive(true);
        ability = engine::GameObject::Create("Ability")->AddComponent<CountingAbility>();
        // The usable value is set before an ability is bound, so each test starts with a button
        // that accepts presses.
        button->SetInteractable(true);
        button->SetAbility(ability);
    }
    // Goes through the EventTrigger on the button's object, the same way in as a real pointer. The
    // fixture adds no trigger itself, so this relies on one having come with the other components.
    void Press() {
        engine::PointerEventData d;
        button->gameObject().GetComponent<engine::EventTrigger>()->OnPointerDown(d);
    }
    void Release() {
        engine::PointerEventData d;
        button->gameObject().GetComponent<engine::EventTrigger>()->OnPointerUp(d);
    }
};

TEST(AbilityButton, PressesFollowTheUsableValueAndSwitchingItOffDeactivates) {
    struct Case {
        const char* what;
        bool interactable, overridden, overrideValue;
        bool activates;
    };
    // The override value counts only while the override flag is set. In the second case the value
    // is true but the flag is clear, so the plain false decides and the press does nothing; in the
    // last the flag is set and the override's true beats the plain false.
    const std::vector<Case> cases = {
        {"plain on", true, false, false, true},
        {"plain off", false, false, true, false},
        {"weapon switch: forced off", true, true, false, false},
        {"overridden on while plain off", false, true, true, true},
    };
    for (const Case& c : cases) {
        Display d;
        d.button->SetInteractable(c.interactable);
        d.button->isInteractableOverriden = c.overridden;
        d.button->SetInteractableOverride(c.overrideValue);
        // Taken after the setters, so that the difference counts nothing but the press.
        const int before = d.ability->activations;
        d.Press();
        EXPECT_EQ(d.ability->activations - before, c.activates ? 1 : 0) << c.what;
        // The engine button must show the same effective value that decides about the press.
        EXPECT_EQ(d.button->button()->interactable, c.overridden ? c.overrideValue : c.interactable)
            << c.what;
        d.Release();
        // Holds for each case: the press was either refused or has just been released.
        EXPECT_FALSE(d.ability->active) << c.what;
    }
    // Held, then made unusable: the ability stops at once; lifting the override counts the plain value.
    Display d;
    // No release follows here, so whatever switches the ability off below is the change of the
    // usable value and not a pointer up.
    d.Press();
    EXPECT_TRUE(d.ability->active);
    d.button->isInteractableOverriden = true;
    d.button->SetInteractableOverride(false);
    EXPECT_FALSE(d.ability->active);
    d.button->isInteractableOverriden = false;
    d.button->SetInteractableOverride(true);
    // The first press was never released, yet a new one must activate again: being made unusable
    // has to end the held state as well.
    d.Press();
    EXPECT_TRUE(d.ability->active);
    d.button->SetInteractable(false);
    EXPECT_FALSE(d.ability->active);
    // Hiding deactivates; a replaced ability is deactivated; a destroyed one reads as none.
    d.button->SetInteractable(true);
    d.Press();
    d.button->gameObject().SetActive(false);
    EXPECT_FALSE(d.ability->active);
    d.button->gameObject().SetActive(true);
    auto* other = engine::GameObject::Create("Other")->AddComponent<CountingAbility>();
    // Hiding has already switched the ability off, so the flag could not show another Deactivate.
    // The counter can, and exactly one call is expected from the replacement.
    const int before = d.ability->deactivations;
    d.button->SetAbility(other);
    EXPECT_EQ(d.ability->deactivations, before + 1);
    // The button must notice that the bound object is gone and give null, not a pointer to a
    // destroyed component.
    engine::DestroyImmediate(&other->gameObject());
    EXPECT_EQ(d.button->ability(), nullptr);
    d.Press();  // nothing bound: nothing happens
}

TEST(AbilityButton, TheCooldownShowsAsWholeSecondsLeftAndAShrinkingSector) {
    Display d;
    engine::Image* image = d.button->image();
    ASSERT_TRUE(image);
    // The fixture sets none of the fill properties, so these checks hold the button to the radial
    // setup that the shrinking sector depends on.
    EXPECT_EQ(image->type, engine::Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, engine::Image::FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FALSE(image->fillClockwise);
    // The label and the fill are read after a frame has run, here and after each change below.
    d.tw.Frame();
    EXPECT_EQ(d.label->text, "");  // ready: no number
    EXPECT_EQ(image->fillAmount, 0.0f);

    d.ability->cooldown.Restart();
    d.tw.Frames(168);  // 2.8 s of a 5 s cooldown: 2.2 s left
    // The 2.2 s left are rounded up to 3, so the label does not reach zero while time remains.
    EXPECT_EQ(d.label->text, "3");
    // The first check ties the fill to the cooldown's own fraction, the second to the worked
    // number: 2.8 / 5 = 0.56 is done, so 0.44 is left. The tolerance of 0.01 covers about three
    // frames.
    EXPECT_NEAR(image->fillAmount, 1.0f - d.ability->cooldown.t(), 1e-6f);
    EXPECT_NEAR(image->fillAmount, 0.44f, 0.01f);
    // With disableOnCooldown it looks off, yet a press activates (it fires when ready).
    d.button->disableOnCooldown = true;
    d.tw.Frame();
    // How the button looks and whether it takes a press are separate here: the engine button is
    // off while the press below still goes through.
    EXPECT_FALSE(d.button->button()->interactable);
    d.Press();
    EXPECT_TRUE(d.ability->active);
    d.Release();
    // With the 168 frames and the single one above this makes 319, about 5.3 s, just past the 5 s
    // cooldown.
    d.tw.Frames(150);
    EXPECT_EQ(d.label->text, "");  // ready again
    EXPECT_TRUE(d.button->button()->interactable);

    // An available alternate ability glows: full, in the gradient's colour.
    d.button->glowWhileAlternateAbilityAvailable = true;
    // Both colour keys are red, so the check does not depend on where in the gradient the frame
    // falls.
    d.button->alternateAbilityGlowGradient.SetKeys({{engine::Color::red, 0.0f}, {engine::Color::red, 1.0f}},
                                                   {{1.0f, 0.0f}, {1.0f, 1.0f}});
    d.ability->hasAlternate = d.ability->alternate = true;
    // One frame into a new cooldown the sector would stand at about 0.997, so a fill of exactly 1
    // shows that the glow has replaced it.
    d.ability->cooldown.Restart();
    d.tw.Frame();
    EXPECT_EQ(image->fillAmount, 1.0f);
    EXPECT_EQ(image->color, engine::Color::red);
}

TEST(CrosshairHub, EachGunTypeShowsItsFamilysCrosshairAndAMaskIsAnError) {
    test::TestWorld tw;
    // The image goes on before the caller adds the crosshair component, which hands it out through
    // image().
    auto make = [](const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::Image>();
        return go;
    };
    auto* hub = engine::GameObject::Create("Hub")->AddComponent<CrosshairHub>();
    hub->_crosshairCannon = make("Cannon")->AddComponent<Crosshair>();
    hub->_crosshairRocket = make("Rocket")->AddComponent<Crosshair>();
    hub->_crosshairLaser = make("Laser")->AddComponent<LaserCrosshair>();
    struct Case {
        GunType type;
        Crosshair* shown;
    };
    // Primary and secondary types of a family share one crosshair, so six types map to three
    // objects.
    const std::vector<Case> cases = {
        {GunType::BasePrimary, hub->crosshairCannon()},   {GunType::BaseSecondary, hub->crosshairCannon()},
        {GunType::RocketPrimary, hub->crosshairRocket()}, {GunType::RocketSecondary, hub->crosshairRocket()},
        {GunType::LaserPrimary, hub->crosshairLaser()},   {GunType::LaserSecondary, hub->crosshairLaser()},
    };
    for (const Case& c : cases) {
        // The same hub serves the whole table, so each change of family also checks that the
        // crosshair shown before is switched off.
        hub->SetCurrentCrosshair(c.type);
        EXPECT_EQ(hub->currentCrosshair(), c.shown);
        // The elements of a braced list must share one type, hence the cast of the laser's pointer
        // to its base.
        for (Crosshair* x : {hub->crosshairCannon(), hub->crosshairRocket(),
                             static_cast<Crosshair*>(hub->crosshairLaser())}) {
            // Showing and hiding works through the image alone. The objects stay active, so their
            // components are not switched off along with the picture.
            EXPECT_EQ(x->image()->enabled(), x == c.shown) << static_cast<int>(c.type);
            EXPECT_TRUE(x->gameObject().activeSelf());
        }
    }
    // The value 3 has two bits set, which makes it a mask of types and not a single one.
    EXPECT_THROW(hub->SetCurrentCrosshair(static_cast<GunType>(3)), ArgumentOutOfRangeError);
    // The laser comes from the last row of the table: a refused call leaves the earlier choice in
    // place and visible.
    EXPECT_EQ(hub->currentCrosshair(), hub->crosshairLaser());
    EXPECT_TRUE(hub->crosshairLaser()->image()->enabled());
}

TEST(LaserCrosshair, TheGaugeIsClampedMaskedAndBlinksForItsDuration) {
    test::TestWorld tw;
    auto* go = engine::GameObject::Create("Laser");
    // Inactive until the images and the gradient are assigned, so the component finds them when it
    // is switched on.
    go->SetActive(false);
    go->AddComponent<engine::Image>();
    auto* bg = engine::GameObject::Create("Back", &go->transform())->AddComponent<engine::Image>();
    auto* fg = engine::GameObject::Create("Front", &go->transform())->AddComponent<engine::Image>();
    auto* laser = go->AddComponent<LaserCrosshair>();
    laser->_overheatImageBackground = bg;
    laser->_overheatImageForeground = fg;
    laser->_overheatedBlinkGradient.SetKeys({{engine::Color::black, 0.0f}, {engine::Color::red, 1.0f}},
                                            {{1.0f, 0.0f}, {1.0f, 1.0f}});
    go->SetActive(true);
    ASSERT_TRUE(laser->foregroundMaterial());
    EXPECT_EQ(&fg->drawnMaterial(), laser->foregroundMaterial()) << "the gauge is drawn with its own copy";

    laser->SetOverheatT(1.5f);
    EXPECT_EQ(laser->overheatT(), 1.0f);
    // The mask runs against the gauge, as one minus its value: 1.5 is clamped to 1 and gives 0, an
    // empty gauge gives 1, and 0.25 gives 0.75.
    EXPECT_EQ(laser->foregroundMaterial()->GetFloat("_MaskT"), 0.0f);
    EXPECT_TRUE(fg->enabled());
    laser->SetOverheatT(0.0f);
    // An empty gauge switches its foreground image off instead of drawing it fully masked.
    EXPECT_FALSE(fg->enabled());
    EXPECT_EQ(laser->foregroundMaterial()->GetFloat("_MaskT"), 1.0f);
    laser->Hide();
    laser->SetOverheatT(0.25f);  // kept while hidden
    EXPECT_FLOAT_EQ(laser->foregroundMaterial()->GetFloat("_MaskT"), 0.75f);
    laser->Show();
    EXPECT_TRUE(bg->enabled() && fg->enabled());

    laser->Blink();
    tw.Frames(15);  // a quarter second of the half-second blink
    EXPECT_TRUE(laser->isBlinking());
    // Halfway from black to red the red channel is 0.5. One frame moves it by about 0.033, so the
    // tolerance allows for one frame more or less.
    EXPECT_NEAR(fg->color.r, 0.5f, 0.05f);
    // Together 35 frames, about 0.58 s, which is past the end of the blink.
    tw.Frames(20);
    EXPECT_FALSE(laser->isBlinking());
    EXPECT_EQ(fg->color, engine::Color::red);
    // A blink of no length ends at once, at the gradient's end, without dividing by zero.
    for (float duration : {0.0f, -1.0f}) {
        laser->_overheatedBlinkDuration = duration;
        // The earlier blink left the image red; white makes sure that the red found below comes
        // from this blink.
        fg->color = engine::Color::white;
        laser->Blink();
        tw.Frame();
        EXPECT_FALSE(laser->isBlinking());
        EXPECT_EQ(fg->color, engine::Color::red);
    }
}

}  // namespace

namespace {

// The abilities a mission allows: a slot's guns by their types; no secondary gun, or no mission
// definition, allows nothing for it.
TEST(GunnerCameraGui, AllowedAbilitiesFollowTheMissionsGunsAndHideTheSecondaryButton) {
    test::TestWorld tw;
    auto* gui = engine::GameObject::Create("Display");
    // The buttons are assigned while the display is inactive. Switching it on then runs its
    // creation step, which hides it again, so an explicit Show has to follow.
    gui->SetActive(false);
    auto* display = gui->AddComponent<GunnerCameraGui>();
    auto add = [&](const char* name) {
        auto* go = engine::GameObject::Create(name, &gui->transform());
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        return go;
    };
    display->_zoomButton = add("Zoom")->GetComponent<engine::Button>();
    display->primaryAbilityButton = add("Primary")->AddComponent<AbilityButton>();
    display->secondaryAbilityButton = add("Secondary")->AddComponent<AbilityButton>();
    gui->SetActive(true);
    EXPECT_FALSE(gui->activeSelf()) << "hidden on creation";
    display->Show();
    auto* a = engine::GameObject::Create("A")->AddComponent<CountingAbility>();
    auto* b = engine::GameObject::Create("B")->AddComponent<CountingAbility>();
    // Each ability is followed by its allowed flag. The second one is a real ability, so it is the
    // flag and not a null pointer that hides the secondary button.
    display->SetAbilities(a, true, b, false);
    EXPECT_TRUE(display->primaryAbilityButton->interactable());
    EXPECT_FALSE(display->secondaryAbilityButton->gameObject().activeSelf());
    display->SetAbilities(a, true, b, true);
    EXPECT_TRUE(display->secondaryAbilityButton->gameObject().activeSelf());
    // Hiding the display switches both abilities off.
    display->primaryAbilityButton->Activate();
    // Both buttons are switched on directly, without a pointer event, so that hiding has two
    // running abilities to stop.
    display->secondaryAbilityButton->Activate();
    EXPECT_TRUE(a->active && b->active);
    display->Hide();
    EXPECT_FALSE(a->active || b->active);
}

TEST(GunnerCameraGui, MissingRequiredButtonsAreLoggedAndTheDisplayStillHides) {
    test::TestWorld tw;
    // The errors are announced before the component is added: the object is active from the start,
    // so the fields are checked during AddComponent.
    tw.log().ExpectError("Field 'zoomButton' is null.");
    tw.log().ExpectError("Field 'primaryAbilityButton' is null.");
    auto* gui = engine::GameObject::Create("Display");
    gui->AddComponent<GunnerCameraGui>();
    EXPECT_FALSE(gui->activeSelf());
    // The secondary button is missing too. Exactly two errors show that it is optional.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 2);
}

TEST(GunnerCameraGui, TheCanvasRendersThroughTheInterfaceCameraWhenNoneIsSet) {
    test::TestWorld tw;
    // Both passes share one world, so each has to remove its own objects at the end.
    for (bool interfaceCamera : {false, true}) {
        SCOPED_TRACE(interfaceCamera);
        engine::GameObject* guiCamera = nullptr;
        if (interfaceCamera) {
            guiCamera = engine::GameObject::Create("GUICamera");
            guiCamera->AddComponent<engine::Camera>();
            guiCamera->AddComponent<GUICamera>();
        }
        auto* gui = engine::GameObject::Create("Display");
        gui->SetActive(false);
        auto* canvas = gui->AddComponent<engine::Canvas>();
        auto* display = gui->AddComponent<GunnerCameraGui>();
        auto* zoom = engine::GameObject::Create("Zoom", &gui->transform());
        display->_zoomButton = zoom->AddComponent<engine::Button>();
        auto* fire = engine::GameObject::Create("Fire", &gui->transform());
        fire->AddComponent<engine::Image>();
        display->primaryAbilityButton = fire->AddComponent<AbilityButton>();
        // Called while the object is still inactive, so the display wakes up inside this call. The
        // hiding on creation must not undo the show that caused it.
        display->Show();
        tw.Frame();
        EXPECT_TRUE(gui->activeSelf()) << "a first show keeps it shown";
        EXPECT_EQ(display->canvas(), canvas);
        // Without an interface camera the canvas is expected to keep a null camera.
        engine::Camera* expected = interfaceCamera ? guiCamera->GetComponent<engine::Camera>() : nullptr;
        EXPECT_EQ(display->worldCamera(), expected);
        EXPECT_EQ(canvas->worldCamera.get(), expected);
        // Destroyed at once, so that the next pass does not meet this display.
        engine::DestroyImmediate(gui);
        if (guiCamera) engine::DestroyImmediate(guiCamera);
    }
}

/// A tower with a cannon slot and a rocket slot (with a secondary rocket), and a mission
/// allowing `allowed`.
struct WeaponSlots {
    test::TestWorld tw;
    WeaponSelector* selector = nullptr;
    WeaponList* list = nullptr;

    explicit WeaponSlots(GunType allowed) {
        engine::RegisterEngine(engine::Content::Current().types());
        RegisterGame(engine::Content::Current().types());
        auto* missionObject = engine::GameObject::Create("Mission");
        // The mission is switched on after its definition and allowed guns are set, so nothing can
        // read it half filled.
        missionObject->SetActive(false);
        auto* mission = missionObject->AddComponent<MissionController>();
        mission->missionDefinition = missionObject->AddComponent<MissionDefinition>();
        mission->missionDefinition->allowedGuns = allowed;
        missionObject->SetActive(true);

        engine::GameObject* tower = engine::GameObject::Create("Tower");
        tower->SetActive(false);
        selector = tower->AddComponent<WeaponSelector>();
        // The order of these calls fixes the slot indices: the cannon is 0 and the rockets are 1,
        // which the list's items and the desired weapon index follow.
        Slot(tower, "Cannon", GunType::BasePrimary, std::nullopt);
        Slot(tower, "Rockets", GunType::RocketPrimary, GunType::RocketSecondary);
        tower->SetActive(true);

        // The item: a toggle whose child 1 is its highlight (the target graphic), then its icon.
        auto* item = engine::GameObject::Create("Item");
        auto* toggle = item->AddComponent<engine::Toggle>();
        engine::GameObject::Create("Background", &item->transform())->AddComponent<engine::Image>();
        toggle->targetGraphic = engine::GameObject::Create("Highlight", &item->transform())->AddComponent<engine::Image>();
        engine::GameObject::Create("Icon", &item->transform())->AddComponent<engine::Image>();
        // The label is the fourth child, and the click test reads it at index 3. Reordering the
        // children breaks that lookup as well as Highlight.
        engine::GameObject::Create("Label", &item->transform())->AddComponent<engine::TextLabel>();
        auto* content = engine::GameObject::Create("Content");
        content->AddComponent<engine::RectTransform>();
        auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();

        auto* listObject = engine::GameObject::Create("WeaponList");
        listObject->SetActive(false);
        list = listObject->AddComponent<WeaponList>();
        list->itemTemplate = toggle;
        list->contentLayoutGroupTemplate = layout;
        list->SetWeaponSelector(selector);
        listObject->SetActive(true);
        // Callers read the items straight after construction, so the list gets its frame to build
        // them here.
        tw.Frame();
    }
    // A slot is an object with a CompoundGun and one child per gun. Without a secondary type no
    // second child is made and the field stays unset.
    void Slot(engine::GameObject* tower, const char* name, GunType primary, std::optional<GunType> secondary) {
        auto* slot = engine::GameObject::Create(name, &tower->transform());
        auto* gun = slot->AddComponent<CompoundGun>();
        auto* p = engine::GameObject::Create("Primary", &slot->transform());
        p->AddComponent<Gun>()->_gunType = primary;
        gun->_primaryGun = p;
        if (secondary) {
            auto* s = engine::GameObject::Create("Secondary", &slot->transform());
            s->AddComponent<Gun>()->_gunType = *secondary;
            gun->_secondaryGun = s;
        }
    }
    // Being shown is separate from being interactable: a usable slot can still be hidden.
    bool Shown(int i) { return list->ItemToggle(i)->gameObject().activeSelf(); }
    engine::Color Highlight(int i) {
        return list->ItemToggle(i)->transform().GetChild(1)->gameObject().GetComponent<engine::Image>()->color;
    }
};

TEST(WeaponList, OneItemPerSlotShownByTheAllowedGunsAndAClickAsksForItsSlot) {
    struct Case {
        const char* what;
        GunType allowed;
        bool cannonUsable, cannonShown, rocketsUsable, rocketsShown;
    };
    const GunType cannonAndRockets = GunType::BasePrimary | GunType::RocketPrimary;
    // Whether there is a choice depends on the allowed primary families, not on the tower's slots.
    // The last row allows rockets and lasers, and the rocket item is shown although the tower has
    // no laser slot. With the cannon family alone its item is usable but hidden.
    for (const Case& c : {
             Case{"two primary families", cannonAndRockets, true, true, true, true},
             Case{"one primary family: nothing to choose", GunType::BasePrimary, true, false, false, false},
             Case{"the rockets' secondary alone makes its slot usable",
                  GunType::BasePrimary | GunType::LaserPrimary | GunType::RocketSecondary, true, true, true, true},
             Case{"no cannon: its slot hidden", GunType::RocketPrimary | GunType::LaserPrimary, false, false, true,
                  true},
         }) {
        SCOPED_TRACE(c.what);
        WeaponSlots w(c.allowed);
        ASSERT_EQ(w.list->itemCount(), 2);
        EXPECT_EQ(w.list->ItemToggle(0)->interactable, c.cannonUsable);
        EXPECT_EQ(w.Shown(0), c.cannonShown);
        EXPECT_EQ(w.list->ItemToggle(1)->interactable, c.rocketsUsable);
        EXPECT_EQ(w.Shown(1), c.rocketsShown);
        // Sharing the list's group is what turns one item off when another is chosen.
        EXPECT_EQ(w.list->ItemToggle(0)->group(), w.list->toggleGroup());
    }
    WeaponSlots w(cannonAndRockets);
    // The item takes its text from the name of the slot's object.
    EXPECT_EQ(w.list->ItemToggle(1)->transform().GetChild(3)->gameObject().GetComponent<engine::TextLabel>()->text,
              "Rockets");
    EXPECT_TRUE(w.list->ItemToggle(0)->isOn()) << "the first item starts on";
    EXPECT_EQ(w.Highlight(0), w.list->selectionTint);
    EXPECT_EQ(w.Highlight(1), engine::Color::white);
    // Setting the toggle stands for the click. The selector receives a desired index, and no frame
    // runs before the checks, so the tints must change at once too.
    w.list->ItemToggle(1)->SetIsOn(true);
    EXPECT_EQ(w.selector->desiredWeaponIndex(), 1);
    EXPECT_FALSE(w.list->ItemToggle(0)->isOn()) << "one group";
    EXPECT_EQ(w.Highlight(0), engine::Color::white);
    EXPECT_EQ(w.Highlight(1), w.list->selectionTint);
}

}  // namespace
