/*
 * Binds each camera, cinematic and control type to the text name that content uses for it. It is
 * one flat list of calls on the registry passed in and keeps no state of its own. The names can be
 * resolved through that registry only after this function has run on it. A new type of this group
 * needs both an include above and a line below.
 */
#include "game/camera/RegisterCamera.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/camera/AttachableCamera.h"
#include "game/camera/CameraAspectAdjuster.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraOwner.h"
#include "game/camera/CameraShakeConfiguration.h"
#include "game/camera/CameraShakeOld.h"
#include "game/camera/CameraShakeSource.h"
#include "game/camera/CameraShaker.h"
#include "game/camera/CameraSmoothHover.h"
#include "game/camera/CameraZoom.h"
#include "game/camera/CameraZoomWithLevels.h"
#include "game/camera/CinematicSequence.h"
#include "game/camera/DynamicFov.h"
#include "game/camera/GUICamera.h"
#include "game/camera/GunnerCamera.h"
#include "game/camera/SplineController.h"
#include "game/camera/SplineStop.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/camera/TowerCinematic.h"
#include "game/controls/ControllerConnectionConfirmationDialog.h"
#include "game/controls/GuiVisibilityFromJoystickState.h"
#include "game/controls/InputEventsPublisher.h"
#include "game/controls/JoystickController.h"
#include "game/controls/PinchZoom.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorSorter.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/controls/ScreenIndicatorTargetConditions.h"
#include "game/controls/ScreenIndicators.h"
#include "game/controls/SwipeRotateAroundPoint.h"
#include "game/controls/TouchLook.h"
#include "game/controls/UIInputModuleExt.h"
#include "game/controls/UIPointerEx.h"
#include "game/controls/VirtualJoystick.h"

namespace game {

// The string, not the C++ name, is what content refers to. A class can be renamed in code while
// its string stays; changing the string cuts off content that still uses the old one. The compiler
// does not compare the two, so a misspelt name still builds.
void RegisterCamera(engine::TypeRegistry& r) {
    r.Register<CameraShakeConfiguration>("CameraShakeConfiguration");
    r.Register<CameraShaker>("CameraShaker");
    r.Register<CameraShakeSource>("CameraShakeSource");
    r.Register<CameraShakeOld>("CameraShakeOld");
    r.Register<ControllerConnectionConfirmationDialog>("ControllerConnectionConfirmationDialog");
    r.Register<JoystickController>("JoystickController");
    r.Register<GuiVisibilityFromJoystickState>("GuiVisibilityFromJoystickState");
    r.Register<UIPointerEx>("UIPointerEx");
    r.Register<VirtualJoystick>("VirtualJoystick");
    r.Register<CameraNavigator>("CameraNavigator");
    r.Register<AttachableCamera>("AttachableCamera");
    // Registered beside its base, `AttachableCamera`. It looks for a `CameraZoomWithLevels` on its
    // own object, so content that builds a zooming gunner camera needs both names.
    r.Register<GunnerCamera>("GunnerCamera");
    r.Register<CameraOwner>("CameraOwner");
    r.Register<CameraZoom>("CameraZoom");
    // Has its own entry besides `CameraZoom`, because content chooses between the plain zoom and
    // the one with levels by name.
    r.Register<CameraZoomWithLevels>("CameraZoomWithLevels");
    r.Register<DynamicFov>("DynamicFov");
    r.Register<CameraSmoothHover>("CameraSmoothHover");
    r.Register<CameraAspectAdjuster>("CameraAspectAdjuster");
    r.Register<GUICamera>("GUICamera");
    r.Register<CinematicSequence>("CinematicSequence");
    r.Register<TowerCinematic>("TowerCinematic");
    r.Register<SplineController>("SplineController");
    r.Register<SplineStop>("SplineStop");
    r.Register<TouchPanCameraScript>("TouchPanCameraScript");
    r.Register<ScreenIndicatorTarget>("ScreenIndicatorTarget");
    r.Register<ScreenIndicator>("ScreenIndicator");
    r.Register<ScreenIndicators>("ScreenIndicators");
    r.Register<ScreenIndicatorSorter>("ScreenIndicatorSorter");
    r.Register<ScreenIndicatorTargetConditions>("ScreenIndicatorTargetConditions");
    r.Register<UIInputModuleExt>("UIInputModuleExt");
    r.Register<InputEventsPublisher>("InputEventsPublisher");
    // No include above carries this type's name; its declaration arrives through one of the other
    // headers, so removing an include that seems unneeded can break this line.
    r.Register<InputHandler>("InputHandler");
    r.Register<PinchZoom>("PinchZoom");
    r.Register<TouchLook>("TouchLook");
    r.Register<SwipeRotateAroundPoint>("SwipeRotateAroundPoint");
}

}  // namespace game
