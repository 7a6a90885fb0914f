/*
 * Drives a two-muzzle laser frame by frame and checks its spin-up, beams, heat, lockout, damage,
 * accuracy statistics and HUD gauge. The rig's constructor builds the gun, its effect templates
 * and a target; a test may then change fields, calls StartRig, and presses or releases the ability
 * between frames. A listener on the target's health gathers each change in `damage`. Most frame
 * counts rest on one timeline: spin grows by 1 per second, the beam appears at 0.8 (frame 48), one
 * more second of fire overheats it (frame 108), and a 4 s lockout ends near frame 348.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/AbilityGroup.h"
#include "game/combat/AbilityGroupConfig.h"
#include "game/combat/FireLaserAbility.h"
#include "game/combat/Health.h"
#include "game/combat/Laser.h"
#include "game/missions/Statistics.h"
#include "game/ui/hud/CrosshairHub.h"
#include "game/ui/hud/LaserCrosshair.h"
#include "tests/game/camera/NavigatorFixture.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Expected times are counted in frames of this length, so it has to equal the step that tw.Frame()
// advances: 48 frames stand for 0.8 s.
constexpr float kDt = 1.0f / 60.0f;

/// The player's tower of the navigator rig with a laser of two muzzles (left and right of the
/// gun, firing along +Z), defaults everywhere but a beam at full length from the moment it is
/// charged; a 4 x 4 target with a health 20 units ahead, and the gunner display's laser gauge.
struct LaserRig : ::testing::Test, test::NavigatorFixture {
    // Owns the two configs. The components hold raw pointers to them, which stay valid after the
    // move because moving a unique_ptr leaves the object at its address.
    std::vector<std::unique_ptr<engine::Asset>> assets;
    GameObject* gunObject = nullptr;
    Laser* laser = nullptr;
    FireLaserAbility* ability = nullptr;
    LaserCrosshair* crosshair = nullptr;
    GameObject* target = nullptr;
    Health* health = nullptr;
    std::vector<HealthOffsetInfo> damage;
    // A member rather than a constructor local, because the laser keeps a pointer to it while the
    // test runs.
    CameraShakeConfiguration spinShake;

    // Builds an inactive prototype with a single component: a particle system for the visual
    // effects, an audio source for the sound.
    static GameObject* Template(const char* name, bool particles) {
        GameObject* t = GameObject::Create(name);
        t->SetActive(false);
        if (particles)
            t->AddComponent<engine::ParticleSystem>();
        else
            t->AddComponent<engine::AudioSource>();
        return t;
    }

    LaserRig() {
        // The rig's on-screen stick has no input configuration to feed.
        tw.log().ExpectError("no custom controller tagged 'Virtual Joystick'");
        auto groupConfig = std::make_unique<AbilityGroupConfig>();
        groupConfig->_globalCooldown = 0.0f;
        auto laserConfig = std::make_unique<FireLaserAbilityConfig>();
        GameObject* slot = GameObject::Create("Slot");
        slot->transform().SetParent(&towerObject->transform(), false);
        slot->AddComponent<AbilityGroup>()->_config = groupConfig.get();
        gunObject = GameObject::Create("Gun");
        gunObject->transform().SetParent(&slot->transform(), false);
        std::vector<engine::Ref<engine::Transform>> muzzles;
        // The order fixes the barrel indices: M0 at x = -1 becomes barrel 0 and M1 at x = +1
        // barrel 1, and the mirrored smoke is expected on barrel 1.
        for (float x : {-1.0f, 1.0f}) {
            GameObject* m = GameObject::Create(x < 0 ? "M0" : "M1");
            m->transform().SetParent(&gunObject->transform(), false);
            m->transform().SetLocalPosition({x, 0, 0});
            muzzles.emplace_back(&m->transform());
        }
        ability = gunObject->AddComponent<FireLaserAbility>();
        ability->_config = laserConfig.get();
        ability->_barrels = muzzles;
        ability->chargingGfx = {Template("Charging", true)};
        ability->burstGfx = Template("Burst", true);
        ability->channelingGfx = {Template("Channeling", true)};
        ability->laserEndGfx = Template("End", true);
        ability->audioSourceTemplate = Template("Sound", false);
        // Reaches past both the target at 20 units and the ground box that one test puts at 30.
        ability->range = 100.0f;
        ability->extendCurve = engine::AnimationCurve::Constant(0, 1, 1);
        laser = gunObject->AddComponent<Laser>();
        laser->_gunType = GunType::LaserPrimary;
        laser->overheatedGfxTemplate = Template("Overheated", true);
        laser->cameraShakeConfiguration = &spinShake;
        assets.push_back(std::move(groupConfig));
        assets.push_back(std::move(laserConfig));

        // The gauge on the gunner display.
        auto* gui = navigator->gunnerCameraGuiTemplate.get();
        // The hub goes onto the GUI template before Start(), so that the instance StartRig reads
        // afterwards carries it too.
        GameObject* hubObject = GameObject::Create("Crosshairs");
        hubObject->transform().SetParent(&gui->transform(), false);
        auto* hub = hubObject->AddComponent<CrosshairHub>();
        GameObject* laserCrosshair = GameObject::Create("LaserCrosshair");
        laserCrosshair->transform().SetParent(&hubObject->transform(), false);
        hub->_crosshairLaser = laserCrosshair->AddComponent<LaserCrosshair>();
        gui->_crosshairHub = hub;

        target = GameObject::Create("Target");
        // The box is 4 wide and centred on the gun's axis, so it spans x from -2 to 2 and both
        // beams, at -1 and +1, strike it.
        target->transform().SetPosition(towerObject->transform().position() + Vector3(0, 0, 20));
        target->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
        health = target->AddComponent<Health>();
        health->maxHealth = 1000.0f;
        health->onCurrentHealthChanged().AddListener(
            [this](HealthOffsetInfo info) { damage.push_back(info); });
    }

    // Kept out of the constructor for two reasons: tests change fields between construction and
    // start, and a fatal ASSERT can only be used in a function returning void.
    void StartRig() {
        Start();
        CrosshairHub* hub = navigator->gunnerCameraGuiInstance()->crosshairHub();
        crosshair = hub ? hub->crosshairLaser() : nullptr;
        ASSERT_NE(crosshair, nullptr);
    }
    float Now() const { return engine::Time::time(); }
    StatisticsItemAccuracy& accuracy() { return controller->statistics()->accuracy; }

    /// The frame (counted from the call) at which each of these first happened.
    struct Timeline {
        // Each stays empty if its event did not happen within the run, so a test has to check it
        // before dereferencing.
        std::optional<int> beamOn, overheated, beamOut, lockoutOver;
        // The gauge values keep -1 when they were not sampled, which no check on a reading can
        // mistake for an empty gauge of 0.
        float gaugeAtOverheat = -1.0f;
        float gaugeMidLockout = -1.0f;
    };
    /// Holds fire for `holdFrames`, then runs to `frames` in all; released at the end.
    Timeline Run(int holdFrames, int frames) {
        Timeline t;
        ability->Activate(ControllerType::Player);
        // Holds the previous frame's state, so that the end of the lockout is seen as a change
        // from overheated to not overheated. Without it, the first cool frame of the run would
        // count as the end.
        bool wasOverheated = false;
        for (int i = 1; i <= frames; ++i) {
            // Releases before frame holdFrames + 1 is simulated, so exactly `holdFrames` frames
            // run with fire held. When holdFrames equals frames this is not reached, and the call
            // after the loop does the release.
            if (i == holdFrames + 1) ability->Deactivate();
            tw.Frame();
            if (ability->laserBeamsVisible() && !t.beamOn) t.beamOn = i;
            if (laser->isOverheated() && !t.overheated) {
                t.overheated = i;
                t.gaugeAtOverheat = crosshair->overheatT();
            }
            if (t.beamOn && !ability->laserBeamsVisible() && !t.beamOut) t.beamOut = i;
            if (wasOverheated && !laser->isOverheated() && !t.lockoutOver) t.lockoutOver = i;
            // 120 frames are 2 s, half of the 4 s lockout, so the gauge should read about 1 - 2/4
            // = 0.5 here.
            if (t.overheated && i == *t.overheated + 120) t.gaugeMidLockout = crosshair->overheatT();
            wasOverheated = laser->isOverheated();
        }
        ability->Deactivate();
        return t;
    }
};

TEST_F(LaserRig, HeldThreeSecondsChargesOverheatsAndLocksOutOnTheClock) {
    StartRig();
    EnterGunnerView();
    ASSERT_TRUE(tower->IsPlayerControlled());
    // Fire stays held until frame 180, well past the overheat near 108, so the beam goes out
    // because of the overheat and not the release. Running to 400 leaves about 50 frames after the
    // lockout ends near 348.
    const Timeline t = Run(180, 400);
    ASSERT_TRUE(t.beamOn && t.overheated && t.beamOut && t.lockoutOver);
    EXPECT_NEAR(*t.beamOn, 48, 1) << "charged at 0.8 of full spin";
    EXPECT_NEAR(*t.overheated, 108, 1) << "1 s of charged fire";
    // From full spin back to the threshold in 0.4 s, the last step landing on it or a hair above.
    EXPECT_NEAR(*t.beamOut, 133, 1) << "0.4 s after the overheat";
    EXPECT_NEAR(*t.lockoutOver - *t.overheated, 240, 1) << "4 s of lockout from the overheat";
    EXPECT_FLOAT_EQ(t.gaugeAtOverheat, 1.0f);
    EXPECT_NEAR(t.gaugeMidLockout, 0.5f, 0.01f);
    EXPECT_EQ(crosshair->overheatT(), 0.0f);
    EXPECT_FALSE(ability->laserBarrels()[0].isCooling());
    EXPECT_FALSE(laser->coolingSfxAudioSource()->isPlaying());
}

TEST_F(LaserRig, AQuickPressSpinsAndShakesButNeverFires) {
    StartRig();
    EnterGunnerView();
    ability->Activate(ControllerType::Player);
    bool shook = false;
    // 25 frames reach a spin of about 25/60 = 0.42, roughly half of the 0.8 at which the beam
    // appears.
    for (int i = 0; i < 25; ++i) {
        tw.Frame();
        shook |= laser->cameraShake() != nullptr;
    }
    ability->Deactivate();
    bool beam = false;
    // Losing 0.42 of spin at 0.5 per second takes about 0.83 s, or 50 frames; 120 leave ample room
    // to come to rest.
    for (int i = 0; i < 120; ++i) {
        tw.Frame();
        beam |= ability->laserBeamsVisible();
    }
    EXPECT_TRUE(shook);
    EXPECT_FALSE(beam);
    EXPECT_TRUE(damage.empty());
    // Exactly zero, since spinning up without a beam must not be booked as channeling time.
    EXPECT_EQ(accuracy().totalChannelingTime(), 0.0f);
    EXPECT_FALSE(laser->isRunning()) << "spun down: 0.4 of spin lost at 0.5 per second";
    EXPECT_EQ(laser->cameraShake(), nullptr);
}

TEST_F(LaserRig, APressInTheLockoutSpinsOnlyAfterIt) {
    StartRig();
    Run(120, 200);  // overheated at about frame 108, released at 120
    ASSERT_TRUE(laser->isOverheated());
    ability->Activate(ControllerType::Player);
    // Brings the count to 320 frames, short of the lockout's end near 348. The press is
    // registered, hence isChanneling(), but the barrels must stay at rest.
    tw.Frames(120);  // to about 5.47 s after the press: still locked
    EXPECT_TRUE(ability->isChanneling());
    EXPECT_EQ(laser->currentRotationScale(), 0.0f);
    // At 360 frames about 12 have passed since the lockout ended. The spin starts without a new
    // press, because the ability is still held.
    tw.Frames(40);  // past 5.8 s
    EXPECT_FALSE(laser->isOverheated());
    EXPECT_GT(laser->currentRotationScale(), 0.0f);
}

TEST_F(LaserRig, ToggleModeStartsOnOnePressAndStopsOnTheNext) {
    ability->_isToggle = true;
    StartRig();
    ability->Activate(ControllerType::Player);
    // In toggle mode the release must not stop the laser; only the second press below does.
    ability->Deactivate();
    tw.Frames(30);
    EXPECT_TRUE(ability->isChanneling());
    // Half a second at 1 per second gives 0.5; the tolerance is slightly more than one frame's
    // gain of 1/60.
    EXPECT_NEAR(laser->currentRotationScale(), 0.5f, 0.02f);
    ability->Activate(ControllerType::Player);
    tw.Frame();
    EXPECT_FALSE(ability->isChanneling());
}

TEST_F(LaserRig, DamageIsRateTimesFrameTimesStrengthAndCarriesTheGunOnlyForThePlayer) {
    // A flat curve fixes the strength at 0.5 whatever the heat, so each hit has the same value:
    // -10 / 60 * 0.5, about -0.083.
    laser->overheatingCurve = engine::AnimationCurve::Constant(0, 1, 0.5f);
    StartRig();
    struct Case {
        ControllerType controller;
        std::optional<GunType> gun;
    };
    for (const Case c :
         {Case{ControllerType::Player, GunType::LaserPrimary}, Case{ControllerType::AI, std::nullopt}}) {
        SCOPED_TRACE(static_cast<int>(c.controller));
        damage.clear();
        ability->Activate(c.controller);
        // The beam is on from about frame 48, so some 42 frames of hits are gathered before the
        // release.
        tw.Frames(90);
        ability->Deactivate();
        tw.Frames(300);  // spun down and cooled (no overheat within 90 frames)
        ASSERT_FALSE(damage.empty());
        // Both muzzles hit from the frame the beam came on until it went out.
        EXPECT_EQ(damage.size() % 2, 0u);
        for (const HealthOffsetInfo& d : damage) {
            EXPECT_EQ(d.gun, c.gun);
            EXPECT_FLOAT_EQ(d.value, -10.0f * kDt * 0.5f) << "a change of health, signed";
            EXPECT_EQ(d.enemy, nullptr);
        }
    }
}

TEST_F(LaserRig, ObjectivesTakeNoDamageAndAccuracyCountsTimeOnAHealthOnly) {
    StartRig();
    target->tag = "Objective";
    ability->Activate(ControllerType::Player);
    // The beam comes on near frame 48, so about 12 frames of firing at the objective add to the
    // total time but not to the time on target.
    tw.Frames(60);
    EXPECT_TRUE(damage.empty());
    const float objectiveTime = accuracy().accurateChannelingTime();
    EXPECT_EQ(objectiveTime, 0.0f) << "an objective is not a hit";
    EXPECT_GT(accuracy().totalChannelingTime(), 0.0f);

    // On the enemy, then beside it onto the ground: time on target stops growing.
    target->tag = "Untagged";
    tw.Frames(10);
    const float onTarget = accuracy().accurateChannelingTime();
    // Each muzzle books its own time: 10 frames * 2 muzzles / 60 = 0.333 s, matched by the 20
    // health changes.
    EXPECT_NEAR(onTarget, 10 * 2 * kDt, 1e-4f) << "per muzzle";
    EXPECT_EQ(damage.size(), 20u);
    target->transform().SetPosition(target->transform().position() + Vector3(50, 0, 0));
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(towerObject->transform().position() + Vector3(0, 0, 30));
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 1});
    const float total = accuracy().totalChannelingTime();
    tw.Frames(10);
    EXPECT_EQ(accuracy().accurateChannelingTime(), onTarget);
    EXPECT_NEAR(accuracy().totalChannelingTime() - total, 10 * 2 * kDt, 1e-4f);
    EXPECT_EQ(damage.size(), 20u);
    // The beam now ends on the ground, 30 units out.
    engine::LineRenderer* line = ability->laserBarrels()[0].lineRenderer.get();
    // The ground box is centred at 30 and 1 deep, so its near face lies at 29.5. The line uses
    // local space, which makes z the length of the beam.
    EXPECT_NEAR(line->positions[1].z, 29.5f, 1e-3f);
}

TEST_F(LaserRig, DisablingPutsTheBeamsOutAndTimeAwayCoolsOrRunsTheLockout) {
    StartRig();
    ability->Activate(ControllerType::Player);
    tw.Frames(78);  // charged at 48: an overheat of 0.5
    ASSERT_TRUE(ability->laserBeamsVisible());
    EXPECT_NEAR(laser->overheatT(), 0.5f, 0.02f);
    laser->SetEnabled(false);
    EXPECT_FALSE(ability->laserBeamsVisible()) << "at once";
    EXPECT_FALSE(ability->laserBarrels()[0].lineRenderer->enabled());
    tw.Frames(120);
    laser->SetEnabled(true);
    EXPECT_EQ(laser->overheatT(), 0.0f) << "2 s at a cooling rate of 1";

    // Overheated, then away for part of the lockout: it ends 4 s after the overheat all the same.
    tw.Frames(120);
    ASSERT_TRUE(laser->isOverheated());
    const float overheatedAt = laser->overheatedTime();
    laser->SetEnabled(false);
    tw.Frames(90);
    laser->SetEnabled(true);
    tw.Frame();
    // The gauge follows the clock since the overheat, not the frames the laser was enabled: 1.5 s
    // away already counts for 1.5/4 of the lockout.
    EXPECT_NEAR(laser->overheatT(), 1.0f - (Now() - overheatedAt) / 4.0f, 1e-4f);
    ability->Deactivate();
    while (laser->isOverheated() && Now() < overheatedAt + 5.0f) tw.Frame();
    // The end is only noticed on a frame boundary, hence a tolerance of 1.5 frames. The loop's 5 s
    // limit makes a lockout that does not end fail here instead of hanging.
    EXPECT_NEAR(Now() - overheatedAt, 4.0f, 1.5f * kDt);
}

TEST_F(LaserRig, OnlyAPlayerMannedLaserDrivesTheGauge) {
    StartRig();
    ASSERT_FALSE(tower->IsPlayerControlled());
    // Run presses as ControllerType::Player, yet the gauge must stay at 0: what counts is whether
    // the tower is manned, not who activated the ability.
    Run(150, 150);  // an automatic laser overheats
    ASSERT_TRUE(laser->isOverheated());
    EXPECT_EQ(crosshair->overheatT(), 0.0f);
    EXPECT_FALSE(crosshair->isBlinking());

    tw.Frames(300);  // the lockout ends
    EnterGunnerView();
    ASSERT_TRUE(tower->IsPlayerControlled());
    const Timeline t = Run(120, 120);
    ASSERT_TRUE(t.overheated);
    EXPECT_FLOAT_EQ(t.gaugeAtOverheat, 1.0f);
    // The overheat near frame 108 leaves about 12 frames of lockout by frame 120, so the gauge has
    // dropped only to about 1 - 0.2/4 = 0.95.
    EXPECT_GT(crosshair->overheatT(), 0.9f);
}

TEST_F(LaserRig, ZeroLockoutEndsAtOnce) {
    laser->overheatedDuration = 0.0f;
    StartRig();
    ability->Activate(ControllerType::Player);
    bool overheatedSeen = false;
    for (int i = 0; i < 150; ++i) {
        tw.Frame();
        overheatedSeen |= laser->isOverheated();
        // With a duration of 0, a fraction of elapsed time over duration would divide by zero;
        // every frame is checked, including the one that overheats near 108.
        ASSERT_TRUE(std::isfinite(laser->overheatT()));
    }
    EXPECT_FALSE(overheatedSeen) << "the lockout begins and ends in one frame";
    EXPECT_TRUE(ability->laserBeamsVisible()) << "still held: fires on";
}

TEST_F(LaserRig, MissingEffectsAreLoggedAndDisableTheAbility) {
    ability->chargingGfx.clear();
    ability->burstGfx = nullptr;
    ability->channelingGfx.clear();
    ability->laserEndGfx = nullptr;
    ability->audioSourceTemplate = nullptr;
    tw.log().ExpectError("Laser 'chargingGfx' is empty.");
    tw.log().ExpectError("Laser 'burstGfx' is empty.");
    tw.log().ExpectError("Laser 'channelingGfx' is empty.");
    tw.log().ExpectError("Laser 'laserEndGfx' is not set.");
    tw.log().ExpectError("Laser 'audioSourceTemplate'");
    StartRig();
    EXPECT_FALSE(ability->enabled());
    EXPECT_TRUE(ability->laserBarrels().empty());
    ability->Activate(ControllerType::Player);
    // Far beyond the 48 frames a working laser needs to fire, so an empty `damage` shows that the
    // press had no effect.
    tw.Frames(120);
    EXPECT_TRUE(damage.empty());
}

TEST_F(LaserRig, BeamsBuildTheirOwnLinesEffectsAndSounds) {
    StartRig();
    ASSERT_EQ(ability->laserBarrels().size(), 2u);
    for (FireLaserAbility::LaserBarrel& b : ability->laserBarrels()) {
        ASSERT_NE(b.lineRenderer.get(), nullptr);
        EXPECT_FALSE(b.lineRenderer->enabled());
        EXPECT_FALSE(b.lineRenderer->useWorldSpace);
        EXPECT_EQ(b.lineRenderer->positionCount(), 2);
        EXPECT_NE(b.lineRenderer->gameObject().GetComponent<TextureOffsetAnimator>(), nullptr);
        ASSERT_EQ(b.chargingGfx.size(), 1u);
        EXPECT_FALSE(b.chargingGfx[0]->gameObject().activeSelf());
        ASSERT_NE(b.overheatedGfx(), nullptr);
        EXPECT_EQ(b.channelingSfxAudioSource()->loop, true);
        EXPECT_EQ(b.chargingSfxAudioSource()->loop, false);
    }
    // The right-hand muzzle's smoke is mirrored.
    EXPECT_GT(ability->laserBarrels()[0].overheatedGfx()->transform().localScale().x, 0.0f);
    EXPECT_LT(ability->laserBarrels()[1].overheatedGfx()->transform().localScale().x, 0.0f);
    ability->Activate(ControllerType::Player);
    // At 20 frames the spin is about 0.33, still charging; 40 more pass the threshold at 48 and
    // the barrel must have switched to channeling.
    tw.Frames(20);
    EXPECT_TRUE(ability->laserBarrels()[0].isCharging());
    EXPECT_TRUE(ability->laserBarrels()[0].chargingGfx[0]->gameObject().activeSelf());
    tw.Frames(40);
    EXPECT_FALSE(ability->laserBarrels()[0].isCharging());
    EXPECT_TRUE(ability->laserBarrels()[0].isChanneling());
    EXPECT_TRUE(ability->laserBarrels()[0].lineRenderer->enabled());
}

}  // namespace
