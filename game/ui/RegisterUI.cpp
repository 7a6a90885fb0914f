/*
 * Enters the interface component types, from dialogs and animations to the heads-up display and
 * the campaign map, into a type registry supplied by the caller. The work is one flat run of
 * calls, each pairing a class, given as a template argument, with a string that spells the same
 * class name without its namespace. Nothing is kept here between calls: the result lives wholly in
 * the registry passed in. The long include list serves those template arguments, since a class has
 * to be declared before it can be named in one.
 */
#include "game/ui/RegisterUI.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/ui/campaign/CampaignMapCamera.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/campaign/CampaignMapMission.h"
#include "game/ui/campaign/CampaignMapUnlockDetailsDialog.h"
#include "game/ui/campaign/MissionList.h"
#include "game/ui/campaign/Planet.h"
#include "game/ui/hud/AbilityButton.h"
#include "game/ui/hud/AbilityUI.h"
#include "game/ui/hud/Crosshair.h"
#include "game/ui/hud/CrosshairHub.h"
#include "game/ui/hud/EnemyApproachProgressBar.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"
#include "game/ui/hud/EnemySpawnerIndicatorStage1.h"
#include "game/ui/hud/EnemySpawnerIndicatorStage2.h"
#include "game/ui/hud/EnemySpawnerVisualizer.h"
#include "game/ui/hud/EnergyBudgetUpdater.h"
#include "game/ui/hud/FloatingScoreOverview.h"
#include "game/ui/hud/FloatingScoreOverviewItem.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/HealthSlider.h"
#include "game/ui/hud/HorizontalCompass.h"
#include "game/ui/hud/LaserCrosshair.h"
#include "game/ui/hud/Notification.h"
#include "game/ui/hud/WeaponList.h"
#include "game/ui/hud/NotificationDisplay.h"
#include "game/ui/hud/HorizontalDragMenu.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "game/ui/hud/ScoreUpdater.h"
#include "game/ui/hud/StationList.h"
#include "game/ui/hud/StatusEffectIcon.h"
#include "game/ui/hud/StatusEffectIcons.h"
#include "game/ui/hud/TowerIndicator.h"
#include "game/ui/hud/VerticalAttitudeIndicator.h"
#include "game/ui/hud/WaveCompletedAnimation.h"
#include "game/ui/hud/WaveNumberDisplay.h"
#include "game/ui/kit/AnimationKinds.h"
#include "game/ui/kit/AutoSelectElement.h"
#include "game/ui/kit/CanvasSafeArea.h"
#include "game/ui/kit/Dialog.h"
#include "game/ui/kit/DialogContext.h"
#include "game/ui/kit/HorizontalButtonList.h"
#include "game/ui/kit/ImageAnimator.h"
#include "game/ui/kit/LayoutGroupOptimizer.h"
#include "game/ui/kit/NavigationRewire.h"
#include "game/ui/kit/OnPointerDownDelegate.h"
#include "game/ui/kit/OpenHyperlinks.h"
#include "game/ui/kit/PivotSlider.h"
#include "game/ui/kit/PlayOneShotGUI.h"
#include "game/ui/kit/PointerClickHandler.h"
#include "game/ui/kit/RichTextAnimatedLineColor.h"
#include "game/ui/kit/RichTextAnimator.h"
#include "game/ui/kit/RichTextMarquee.h"
#include "game/ui/kit/RichTextTypeOut.h"
#include "game/ui/kit/ScreenOrientationSwitcher.h"
#include "game/ui/kit/ScrollRectEx.h"
#include "game/ui/kit/SelectableExtensions.h"
#include "game/ui/kit/SmoothTextAnimation.h"
#include "game/ui/kit/StarRewardMultiAnimator.h"
#include "game/ui/kit/ToggleEx.h"
#include "game/ui/kit/TypeOutScript.h"
#include "game/ui/kit/UIAnimator.h"
#include "game/ui/kit/RadialMenu.h"
#include "game/ui/kit/RadialMenuItem.h"
#include "game/ui/kit/OnScreenNotification.h"
#include "game/ui/kit/RadialRaycastFilter.h"
#include "game/ui/menus/CreditsDisplay.h"
#include "game/ui/menus/GameTipDisplay.h"
#include "game/ui/menus/MapControlsItem.h"
#include "game/ui/menus/MapControlsView.h"
#include "game/ui/menus/Menu.h"
#include "game/ui/menus/MissionStatePresenter.h"
#include "game/ui/menus/MissionUnlocksDetails.h"
#include "game/ui/menus/StatisticsList.h"

namespace game {

// Takes the registry by reference, so the entries land in the caller's object and not in a copy.
// There is no guard against a repeat: a second call with the same registry issues the whole run of
// registrations again. Within one run no class and no string occurs twice, which a new entry
// should preserve. Adding a component means including its header above and adding one line to the
// fitting group.
void RegisterUI(engine::TypeRegistry& r) {
    // The class and its string are independent arguments, and the compiler does not compare them.
    // Renaming the class in code therefore leaves the string as it was, and a misspelled string
    // still builds.
    r.Register<DialogContext>("DialogContext");
    r.Register<Dialog>("Dialog");
    // Interface kit: animations.
    r.Register<ExpandAnimation>("ExpandAnimation");
    // The animation classes of this group, up to RevealAnimation, have no header of their own name
    // in the list above; their declarations arrive through a header that is named differently.
    r.Register<RotationAnimation>("RotationAnimation");
    r.Register<ScaleAnimation>("ScaleAnimation");
    r.Register<ImageFadeAnimation>("ImageFadeAnimation");
    r.Register<RichTextFadeAnimation>("RichTextFadeAnimation");
    r.Register<FontColorAnimation>("FontColorAnimation");
    r.Register<FontSizeAnimation>("FontSizeAnimation");
    r.Register<NumericCounterAnimation>("NumericCounterAnimation");
    r.Register<RevealAnimation>("RevealAnimation");
    // Unlike the animations before them, the four animators from here on each have a header of the
    // same name.
    r.Register<UIAnimator>("UIAnimator");
    r.Register<RichTextAnimator>("RichTextAnimator");
    r.Register<ImageAnimator>("ImageAnimator");
    r.Register<StarRewardMultiAnimator>("StarRewardMultiAnimator");
    // Lists and widgets.
    r.Register<HorizontalButtonList>("HorizontalButtonList");
    r.Register<OnPointerDownDelegate>("OnPointerDownDelegate");
    r.Register<LayoutGroupOptimizer>("LayoutGroupOptimizer");
    r.Register<PivotSlider>("PivotSlider");
    r.Register<PlayOneShotGUI>("PlayOneShotGUI");
    r.Register<ScrollRectEx>("ScrollRectEx");
    r.Register<ScreenOrientationSwitcher>("ScreenOrientationSwitcher");
    r.Register<OpenHyperlinks>("OpenHyperlinks");
    // Dialogs and focus.
    r.Register<AutoSelectElement>("AutoSelectElement");
    r.Register<NavigationRewire>("NavigationRewire");
    // Declared through another header of the list, as no include carries this name; the same holds
    // for SelectableEx and ButtonEx just below. Dropping an include that seems unused can
    // therefore break these lines.
    r.Register<NavigationDefaults>("NavigationDefaults");
    r.Register<SelectableEx>("SelectableEx");
    r.Register<ButtonEx>("ButtonEx");
    r.Register<ToggleEx>("ToggleEx");
    r.Register<PointerClickHandler>("PointerClickHandler");
    r.Register<CanvasSafeArea>("CanvasSafeArea");
    // Text effects.
    r.Register<RichTextTypeOut>("RichTextTypeOut");
    r.Register<RichTextMarquee>("RichTextMarquee");
    r.Register<RichTextAnimatedLineColor>("RichTextAnimatedLineColor");
    r.Register<SmoothTextAnimation>("SmoothTextAnimation");
    r.Register<TypeOutScript>("TypeOutScript");
    // The text effects end above; from here to StatisticsList the entries are menu classes, whose
    // headers sit under the menus folder.
    r.Register<Menu>("Menu");
    r.Register<MapControlsItem>("MapControlsItem");
    r.Register<MapControlsView>("MapControlsView");
    // Has no include of its own name, unlike MapControlsItem and MapControlsView beside it.
    r.Register<MapControlsButton>("MapControlsButton");
    r.Register<CreditsDisplay>("CreditsDisplay");
    r.Register<GameTipDisplay>("GameTipDisplay");
    r.Register<MissionUnlocksDetails>("MissionUnlocksDetails");
    r.Register<MissionStatePresenter>("MissionStatePresenter");
    r.Register<StatisticsList>("StatisticsList");
    // Heads-up display.
    r.Register<FloatingScoreOverviewItem>("FloatingScoreOverviewItem");
    r.Register<FloatingScoreOverview>("FloatingScoreOverview");
    r.Register<Notification>("Notification");
    // A separate class from Notification, one letter apart in both the template argument and the
    // string. Both need their entry, and swapping the two strings would still compile.
    r.Register<Notifications>("Notifications");
    r.Register<NotificationDisplay>("NotificationDisplay");
    r.Register<ObjectivesOverview>("ObjectivesOverview");
    r.Register<HorizontalDragMenu>("HorizontalDragMenu");
    r.Register<StationList>("StationList");
    r.Register<WaveNumberDisplay>("WaveNumberDisplay");
    r.Register<WaveCompletedAnimation>("WaveCompletedAnimation");
    r.Register<HorizontalCompass>("HorizontalCompass");
    r.Register<VerticalAttitudeIndicator>("VerticalAttitudeIndicator");
    r.Register<EnemySpawnerVisualizer>("EnemySpawnerVisualizer");
    // The two stages are distinct classes, not one class with a setting, so each has its own
    // entry.
    r.Register<EnemySpawnerIndicatorStage1>("EnemySpawnerIndicatorStage1");
    r.Register<EnemySpawnerIndicatorStage2>("EnemySpawnerIndicatorStage2");
    r.Register<ScoreUpdater>("ScoreUpdater");
    r.Register<EnergyBudgetUpdater>("EnergyBudgetUpdater");
    r.Register<HealthSlider>("HealthSlider");
    r.Register<StatusEffectIcon>("StatusEffectIcon");
    r.Register<StatusEffectIcons>("StatusEffectIcons");
    r.Register<TowerIndicator>("TowerIndicator");
    // Plural and singular are again two classes with two entries, as with StatusEffectIcon and
    // StatusEffectIcons above.
    r.Register<EnemyApproachProgressBars>("EnemyApproachProgressBars");
    r.Register<EnemyApproachProgressBar>("EnemyApproachProgressBar");
    r.Register<GunnerCameraGui>("GunnerCameraGui");
    r.Register<CrosshairHub>("CrosshairHub");
    r.Register<LaserCrosshair>("LaserCrosshair");
    // This class, RadialRaycastFilter, OnScreenNotification and RadialMenuItem are listed with the
    // heads-up display although their headers are in the kit folder, so look here before adding
    // them to a kit group.
    r.Register<RadialMenu>("RadialMenu");
    r.Register<RadialRaycastFilter>("RadialRaycastFilter");
    r.Register<OnScreenNotification>("OnScreenNotification");
    // Another class that reaches this code through a header of a different name, as does
    // AbilityImage below.
    r.Register<GeneralPropertyUpdater>("GeneralPropertyUpdater");
    r.Register<RadialMenuItem>("RadialMenuItem");
    r.Register<Crosshair>("Crosshair");
    r.Register<AbilityImage>("AbilityImage");
    r.Register<AbilityButton>("AbilityButton");
    r.Register<WeaponList>("WeaponList");
    // Campaign map.
    r.Register<CampaignMapController>("CampaignMapController");
    // The campaign map entries match the headers of the campaign folder one for one.
    r.Register<CampaignMapCamera>("CampaignMapCamera");
    r.Register<Planet>("Planet");
    r.Register<CampaignMapMission>("CampaignMapMission");
    r.Register<MissionList>("MissionList");
    r.Register<CampaignMapUnlockDetailsDialog>("CampaignMapUnlockDetailsDialog");
}

}  // namespace game
