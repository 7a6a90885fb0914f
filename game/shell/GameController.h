#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Canvas.h"
#include "game/shell/GameControllerPersistent.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/shell/TimeControllerConfig.h"
#include "game/ui/kit/Dialog.h"
#include "game/ui/kit/DialogContext.h"
#include "game/ui/menus/MissionUnlocksDetails.h"

namespace game {

class PlayerProfile;

/// The application controller: the one instance kept across every scene load. It lives in the
/// first scene of the build list, "Loading"; on creation it takes the language and the
/// localization, on start it applies the stored options and loads "start_scene" through the
/// loading screen, reading the player profile just before that scene activates. It owns the
/// per-scene companion (in-game menu, credits, tutorial and cloud dialogs; none in "Loading"),
/// the persistent companion, the overlay-dialog list that decides which panel takes input, and
/// the single visible canvas.
class GameController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GameController>& f) {
        f.Base<engine::Behaviour>();
        f.Field("defaultLanguage", &GameController::defaultLanguage);
        f.Field("_persistentTemplate", &GameController::_persistentTemplate);
        f.Field("_recurrentTemplate", &GameController::_recurrentTemplate);
        f.Field("_missionUnlocksDetails", &GameController::_missionUnlocksDetails);
        f.Field("_audioMixer", &GameController::_audioMixer);
        f.Field("_dialogTemplate", &GameController::_dialogTemplate);
        f.Field("_defaultGUIShader", &GameController::_defaultGUIShader);
        f.Field("_loadingGuiTemplate", &GameController::_loadingGuiTemplate);
        f.Field("_timeControllerConfig", &GameController::_timeControllerConfig);
    }
    static void Methods(engine::MethodTable<GameController>& m) {
        m.Base<engine::Behaviour>();
        m.Method("RestartMission", &GameController::RestartMission)
            .Method("BackToMainMenu", &GameController::BackToMainMenu)
            .Method("SetIsMenuOpen", &GameController::SetIsMenuOpen);
    }

    /// The sorting order of the loading screen, above every other canvas.
    static constexpr int16_t LoadingCanvasSortingOrder = 32766;
    /// The live controller; empty before the loading scene ran.
    static inline engine::Ref<GameController> instance;
    /// Set once the operating system reported low memory; never cleared while the game runs.
    [[nodiscard]] static bool LowMemorySignalReceived() { return _lowMemorySignalReceived; }
    /// Enrolled overlay dialogs, in enrolment order, and the queue of their removals, drained at
    /// the end of every frame.
    static inline std::vector<engine::Ref<DialogContext>> OverlayDialogs;
    static inline std::vector<engine::Ref<DialogContext>> OverlayDialogsToBeRemoved;
    /// The canvas last made the single visible one, or none.
    static inline engine::Ref<engine::Canvas> singleVisibleCanvas;
    static inline engine::Event<engine::Canvas*> singleVisibleCanvasChanged;
    /// One shown canvas and the canvases its showing disabled, innermost call last.
    struct HiddenCanvases {
        engine::Ref<engine::Canvas> shown;
        bool shownWasOff = false;  ///< the shown canvas was off before (hidden by an outer showing)
        std::vector<engine::Ref<engine::Canvas>> hidden;
    };
    static inline std::vector<HiddenCanvases> hiddenCanvases;

    std::string defaultLanguage = "en";
    /// The loaded profile; none until the first scene load reads it.
    std::shared_ptr<PlayerProfile> playerProfile;

    [[nodiscard]] bool firstSceneLoaded() const { return _firstSceneLoaded; }
    [[nodiscard]] GameControllerPersistent* persistentInstance() const { return _persistentInstance.get(); }
    [[nodiscard]] GameControllerRecurrent* recurrentInstance() const { return _recurrentInstance.get(); }
    [[nodiscard]] MissionUnlocksDetails* missionUnlocksDetails() const {
        return _missionUnlocksDetails.get();
    }
    [[nodiscard]] engine::AudioMixer* audioMixer() const { return _audioMixer.get(); }
    [[nodiscard]] Dialog* dialogTemplate() const { return _dialogTemplate.get(); }
    [[nodiscard]] const TimeControllerConfig* timeControllerConfig() const {
        return _timeControllerConfig.get();
    }
    /// True from a `LoadScene` until that load's loading screen is gone.
    [[nodiscard]] bool isLoadingScene() const { return _loadingScene; }

    /// Starts loading the scene through the loading screen and returns at once: with
    /// `useIntermediateLoadingScene` the trip passes "Loading" (unused assets are unloaded there);
    /// with `restartMusicController` the music starts again after the load. A call while a load
    /// runs is ignored with a warning.
    void LoadScene(std::string sceneName, bool useIntermediateLoadingScene, bool restartMusicController);
    /// Reloads the active scene directly (not through "Loading") and restarts the music.
    void RestartMission();
    /// Back to the campaign map through "Loading"; with `logLevelQuit`, in a mission, the
    /// level-quit analytics event is sent first.
    void BackToMainMenu(bool logLevelQuit);
    /// Shows the credits of the current scene's companion and hands them the action; without a
    /// companion (in "Loading") the action runs at once, with a warning.
    void ShowCredits(std::function<void()> onFinishedAction);
    /// Opens or closes the current scene's in-game menu (a routine; returns at once).
    void SetIsMenuOpen(bool value);
    /// Makes `canvas` the only enabled canvas of the active scene (canvases nested in it
    /// included); with null, enables again the canvases the last such call disabled, and only
    /// those: a canvas that was off before (the hidden tutorial panel) stays off. Calls nest: a
    /// second canvas shown over the first is put away by the next null, which leaves the first
    /// alone on screen; the same canvas twice counts once. Objects kept across scene loads are
    /// not touched.
    static void MakeSingleCanvasVisible(engine::Canvas* canvas);

    static void AddOverlayDialog(DialogContext* dialogContext);
    static void RemoveOverlayDialog(DialogContext* dialogContext);
    /// Whether any enrolled dialog is active in the hierarchy and enabled. Destroyed entries are
    /// pruned while looking, here and in the other questions.
    static bool AnyOverlayDialogsVisible();
    /// The last enrolled dialog that is active in the hierarchy and enabled, or null.
    static DialogContext* GetTopOverlayDialog();
    static bool IsOverlayDialogOnTop(const DialogContext* dialogContext);
    /// Whether a panel may act on its input this frame: it has no `DialogContext` (on its
    /// object or below, inactive ones included), no overlay dialog is visible, or its marker is
    /// the top one.
    static bool FilterOverlayDialogInput(const engine::Component* component);

    void Save(bool saveToCloud);
    void Load(bool fromFileOnly);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// Forgets the static state of the last run (tests run several worlds in one process).
    static void ResetStaticState();

private:
    engine::Routine SceneLoadRoutine(std::string sceneName, bool useIntermediateLoadingScene,
                                     bool restartMusicController);
    engine::Routine OverlayRemovalRoutine();
    engine::Routine MenuRoutine(bool value);
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    static void OnLowMemory();

    engine::Ref<GameControllerPersistent> _persistentTemplate;
    engine::Ref<GameControllerRecurrent> _recurrentTemplate;
    engine::Ref<MissionUnlocksDetails> _missionUnlocksDetails;
    engine::Ref<engine::AudioMixer> _audioMixer;
    engine::Ref<Dialog> _dialogTemplate;
    std::string _defaultGUIShader;  ///< shader of the interface's default material; empty: unchanged
    engine::Ref<engine::Canvas> _loadingGuiTemplate;
    engine::Ref<TimeControllerConfig> _timeControllerConfig;

    // Run-time state.
    bool _firstSceneLoaded = false;
    engine::Ref<GameControllerPersistent> _persistentInstance;
    engine::Ref<GameControllerRecurrent> _recurrentInstance;
    bool _isInstance = false;  // this copy is the live controller (a second copy removes itself)
    bool _loadingScene = false;
    engine::ListenerId _sceneLoadedListener = 0;
    engine::ListenerId _lowMemoryListener = 0;
    static inline bool _lowMemorySignalReceived = false;
};

}  // namespace game
