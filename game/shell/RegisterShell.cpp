/*
 * Ties the shell's component classes to the text names they are registered under, in one pass over
 * a registry that the caller supplies. Each call pairs a class, given as a template argument, with
 * a string, and nothing is kept here between calls. The groups follow the areas of the shell, from
 * scene flow and time through options, services and fades to pools and small utilities. The
 * function neither creates components nor reads a result back from the registry.
 */
#include "game/shell/RegisterShell.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/shell/CrossFadingAudioSource.h"
#include "game/shell/GameController.h"
#include "game/shell/GameControllerPersistent.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/shell/LoadSceneWithProgressBarAsync.h"
#include "game/shell/LocalizedComponent.h"
#include "game/shell/MainMenuController.h"
#include "game/shell/MainMenuFunctions.h"
#include "game/shell/MusicController.h"
#include "game/shell/OptionUiSlider.h"
#include "game/shell/OptionUiToggleGroup.h"
#include "game/shell/Options.h"
#include "game/shell/OptionsView.h"
#include "game/shell/PauseGame.h"
#include "game/shell/SlowMotionController1.h"
#include "game/shell/SynchronizeAudioPitchWithTimeScale.h"
#include "game/shell/TimeControllerConfig.h"
#include "game/shell/TimeScaler.h"
#include "game/shell/foundation/ActiveStateSynchronizer.h"
#include "game/shell/foundation/AggregatorFloat.h"
#include "game/shell/foundation/DeactivateAfterTime.h"
#include "game/shell/foundation/DisableAfterFirstFrame.h"
#include "game/shell/foundation/DontDestroy.h"
#include "game/shell/foundation/DummyCanvas.h"
#include "game/shell/foundation/FadeInOut.h"
#include "game/shell/foundation/FadeInOutAudioSource.h"
#include "game/shell/foundation/FadeInOutScreenSpace.h"
#include "game/shell/foundation/KeepRotation.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/shell/foundation/PooledObjectRecyclers.h"
#include "game/shell/foundation/QuitGameMenuFunction.h"
#include "game/shell/foundation/RelativeTransformSynchronizer.h"
#include "game/shell/foundation/RotateAroundRandomAxis.h"
#include "game/shell/foundation/RotationTracker.h"
#include "game/shell/foundation/SimpleTransformSynchronizer.h"
#include "game/shell/foundation/StandardShaderPropertyAccessor.h"
#include "game/shell/foundation/UniqueId.h"
#include "game/shell/services/AnalyticsAPI.h"
#include "game/shell/services/BugReportSender.h"
#include "game/shell/services/CloudSavedGamesDialogController.h"
#include "game/shell/services/DataPrivacyButtonEx.h"
#include "game/shell/services/SocialManager.h"
#include "game/shell/Achievement.h"
#include "game/shell/AchievementsPage.h"

namespace game {

// In each entry the string repeats the class name, but the compiler checks only the template
// argument. Renaming a class therefore leaves its string as it was, and a misspelled string still
// compiles. A new component needs both its header above and an entry here, since registering a
// class takes its full definition.
void RegisterShell(engine::TypeRegistry& r) {
    // Application controller and scene flow.
    r.Register<GameController>("GameController");
    r.Register<GameControllerPersistent>("GameControllerPersistent");
    r.Register<GameControllerRecurrent>("GameControllerRecurrent");
    r.Register<LoadSceneWithProgressBarAsync>("LoadSceneWithProgressBarAsync");
    r.Register<MainMenuController>("MainMenuController");
    r.Register<MainMenuFunctions>("MainMenuFunctions");
    // No include above is named after LoadAdditive or LoadOnClick, so their definitions arrive
    // through a header with another name. Check for such classes before dropping an include that
    // seems to have no entry of its own.
    r.Register<LoadAdditive>("LoadAdditive");
    r.Register<LoadOnClick>("LoadOnClick");
    // Time.
    r.Register<TimeControllerConfig>("TimeControllerConfig");
    r.Register<SlowMotionController1>("SlowMotionController1");
    // Registered apart from SlowMotionController1, under a name of its own, though no header above
    // is called after it.
    r.Register<ApplyingSlowMotion>("ApplyingSlowMotion");
    r.Register<SynchronizeAudioPitchWithTimeScale>("SynchronizeAudioPitchWithTimeScale");
    // PauseGame's own method table adds the names TogglePause and SetPause to this one. Pause and
    // Resume are not in that table, so a lookup by method name has to go through the two that are.
    r.Register<PauseGame>("PauseGame");
    r.Register<TimeScaler>("TimeScaler");
    // Options.
    r.Register<Options>("Options");
    r.Register<OptionsView>("OptionsView");
    r.Register<OptionUiSlider>("OptionUiSlider");
    r.Register<OptionUiToggleGroup>("OptionUiToggleGroup");
    // Music and online services.
    r.Register<MusicController>("MusicController");
    r.Register<CrossFadingAudioSource>("CrossFadingAudioSource");
    r.Register<SocialManager>("SocialManager");
    r.Register<CloudSavedGamesDialogController>("CloudSavedGamesDialogController");
    r.Register<Achievement>("Achievement");
    r.Register<AchievementsPage>("AchievementsPage");
    // Analytics, the feedback mail and the privacy page.
    r.Register<AnalyticsSettings>("AnalyticsSettings");
    // The services headers also include AnalyticsAPI.h, whose name matches no entry; the class
    // registered in this group is AnalyticsSettings.
    r.Register<BugReportSender>("BugReportSender");
    r.Register<DataPrivacyButtonEx>("DataPrivacyButtonEx");
    // Localization.
    r.Register<LocalizedText>("LocalizedText");
    // Fades.
    r.Register<FadeInOut>("FadeInOut");
    r.Register<FadeInOutAudioSource>("FadeInOutAudioSource");
    r.Register<FadeInOutScreenSpace>("FadeInOutScreenSpace");
    // Aggregators.
    r.Register<AggregatorFloat>("AggregatorFloat");
    // Lockable material values.
    r.Register<StandardShaderPropertyAccessor>("StandardShaderPropertyAccessor");
    // The accessor and its animator are two separate classes, so each needs its own entry;
    // registering one does not cover the other.
    r.Register<StandardShaderPropertyAccessorAnimator>("StandardShaderPropertyAccessorAnimator");
    // Object pools.
    r.Register<ObjectPoolManager>("ObjectPoolManager");
    r.Register<ObjectPool>("ObjectPool");
    r.Register<PooledObject>("PooledObject");
    // These four and TimedDisable have no header of their own name in the list above. A further
    // class of this kind needs a line here even when its header is already included.
    r.Register<ParticleSystemDisable>("ParticleSystemDisable");
    r.Register<AudioSourceDisable>("AudioSourceDisable");
    r.Register<TrailRendererDisable>("TrailRendererDisable");
    r.Register<CameraShakeSourceDisable>("CameraShakeSourceDisable");
    r.Register<TimedDisable>("TimedDisable");
    // Component utilities.
    r.Register<SimpleTransformSynchronizer>("SimpleTransformSynchronizer");
    r.Register<RelativeTransformSynchronizer>("RelativeTransformSynchronizer");
    // The variant ending in Fixed is a class of its own, with an entry beside the plain one, so
    // the two names must stay distinct.
    r.Register<RelativeTransformSynchronizerFixed>("RelativeTransformSynchronizerFixed");
    r.Register<KeepRotation>("KeepRotation");
    r.Register<KeepWorldSpaceRotation>("KeepWorldSpaceRotation");
    r.Register<KeepZeroWorldSpaceRotation>("KeepZeroWorldSpaceRotation");
    r.Register<RotateAroundRandomAxis>("RotateAroundRandomAxis");
    r.Register<RotationTracker>("RotationTracker");
    r.Register<ActiveStateSynchronizer>("ActiveStateSynchronizer");
    r.Register<DeactivateAfterTime>("DeactivateAfterTime");
    r.Register<DisableAfterFirstFrame>("DisableAfterFirstFrame");
    r.Register<DontDestroy>("DontDestroy");
    r.Register<DummyCanvas>("DummyCanvas");
    r.Register<QuitGameMenuFunction>("QuitGameMenuFunction");
    r.Register<UniqueId>("UniqueId");
}

}  // namespace game
