#include "game/shell/GameController.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/missions/MissionController.h"
#include "game/shell/LoadSceneWithProgressBarAsync.h"
#include "game/shell/LocalizationManager.h"
#include "game/shell/MusicController.h"
#include "game/shell/Options.h"
#include "game/shell/PlayerProfile.h"
#include "game/shell/StabilityAPI.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/Wait.h"
#include "game/shell/services/AnalyticsAPI.h"
#include "game/shell/services/SocialManager.h"
#include "game/ui/kit/GUIHelper.h"

namespace game {

namespace {

constexpr const char* kLoadingSceneName = "Loading";

// Every canvas on `t`'s object and below it, inactive ones included, in hierarchy order.
template <typename Fn>
void ForEachCanvas(engine::Transform& t, Fn& fn) {
    for (const auto& c : t.gameObject().components())
        if (auto* canvas = dynamic_cast<engine::Canvas*>(c.get())) fn(*canvas);
    for (int i = 0; i < t.childCount(); ++i) ForEachCanvas(*t.GetChild(i), fn);
}

// Drops the entries whose dialog was destroyed.
void PruneDestroyed(std::vector<engine::Ref<DialogContext>>& list) {
    std::erase_if(list, [](const engine::Ref<DialogContext>& d) { return !d; });
}

bool Showing(const DialogContext& d) {
    return d.gameObject().activeInHierarchy() && d.enabled();
}

}  // namespace

void GameController::ResetStaticState() {
    OverlayDialogs.clear();
    OverlayDialogsToBeRemoved.clear();
    singleVisibleCanvas = nullptr;
    singleVisibleCanvasChanged.RemoveAllListeners();
    hiddenCanvases.clear();
    _lowMemorySignalReceived = false;
    SocialManager::ResetStaticState();
}

// ---------------------------------------------------------------- lifecycle

void GameController::OnCreate() {
    // 1. Every trip through "Loading" makes a copy of its objects: the copy removes itself.
    if (GameController* live = instance.get(); live && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    // 2. The one controller, kept across scene loads.
    _isInstance = true;
    instance = this;
    OverlayDialogs.reserve(8);
    OverlayDialogsToBeRemoved.reserve(8);
    engine::DontDestroyOnLoad(&gameObject());
    // 3-4. Language and the general texts.
    LocalizationManager::currentLanguageCode = defaultLanguage;
    LocalizationManager::LoadLocalizationData({"general"}, LocalizationManager::LoadMode::Replace);
    // 5. The interface's default material.
    if (!_defaultGUIShader.empty()) engine::Canvas::GetDefaultCanvasMaterial().shader = _defaultGUIShader;
    // 6. The persistent companion, as a child.
    if (_persistentTemplate) {
        if (engine::GameObject* copy = engine::Instantiate(&_persistentTemplate->gameObject(), &transform()))
            _persistentInstance = copy->GetComponent<GameControllerPersistent>();
    } else {
        engine::Log::Error("GameController: '_persistentTemplate' is not set", &gameObject());
    }
    // 7. Scene loads and the low-memory signal.
    _sceneLoadedListener = engine::SceneManager::sceneLoaded().AddListener(
        [this](engine::Scene scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    _lowMemoryListener = engine::Application::lowMemory().AddListener([] { OnLowMemory(); });
}

void GameController::OnStart() {
    if (!_isInstance) return;  // the copy that removes itself at the end of this frame
    // 1. The stored options; start-up goes on whatever fails there.
    try {
        Options::Apply();
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what(), &gameObject());
    }
    // 2. The campaign map (no intermediate step: this is "Loading").
    LoadScene("start_scene", true, false);
    // 3. Removals of overlay dialogs, at the end of every frame.
    StartCoroutine(OverlayRemovalRoutine());
}

void GameController::OnDestroy() {
    if (!_isInstance) return;
    engine::SceneManager::sceneLoaded().RemoveListener(_sceneLoadedListener);
    if (engine::World::HasCurrent()) engine::Application::lowMemory().RemoveListener(_lowMemoryListener);
    if (instance == this) instance = nullptr;
}

void GameController::OnApplicationPause(bool paused) {
    if (paused || !_isInstance) return;
    // Back from the background: a quiet sign-in when nobody is signed in or signing in.
    if (SocialManager* social = SocialManager::instance.get();
        social && social->initialized() && !social->authenticating() && !social->authenticated())
        social->Authenticate(true, false, nullptr);
}

void GameController::OnLowMemory() {
    StabilityAPI::Log(LogEntrySeverity::Warning, "ApplicationOnLowMemory");
    _lowMemorySignalReceived = true;
    const int limit = engine::QualitySettings::masterTextureLimit();
    if (limit > 1) return;
    const std::string change = std::to_string(limit) + " -> " + std::to_string(limit + 1);
    engine::Log::Warning("Changing the master texture limit (" + change + ")");
    engine::QualitySettings::SetMasterTextureLimit(limit + 1);
    engine::Log::Warning("Changed the master texture limit (" + change + ")");
}

void GameController::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode) {
    StabilityAPI::Log(LogEntrySeverity::Info, "SceneLoaded '" + scene.name() + "'");
    if (GameControllerRecurrent* old = _recurrentInstance.get()) engine::Destroy(&old->gameObject());
    _recurrentInstance = nullptr;
    if (scene.buildIndex() > 0) {
        if (_recurrentTemplate) {
            if (engine::GameObject* copy = engine::Instantiate(&_recurrentTemplate->gameObject()))
                _recurrentInstance = copy->GetComponent<GameControllerRecurrent>();
        } else {
            engine::Log::Error("GameController: '_recurrentTemplate' is not set", &gameObject());
        }
    }
    if (mode == engine::LoadSceneMode::Single) {
        TimeController::Reset();
        // The canvases noted as hidden went with the replaced scene.
        hiddenCanvases.clear();
        singleVisibleCanvas = nullptr;
    }
}

// ---------------------------------------------------------------- scene flow

void GameController::LoadScene(std::string sceneName, bool useIntermediateLoadingScene,
                               bool restartMusicController) {
    // A second load while one runs would make a second loading screen and a second load.
    if (_loadingScene) {
        engine::Log::Warning("LoadScene('" + sceneName + "') ignored: a scene load is already running",
                             &gameObject());
        return;
    }
    _loadingScene = true;
    StartCoroutine(
        SceneLoadRoutine(std::move(sceneName), useIntermediateLoadingScene, restartMusicController));
}

void GameController::RestartMission() {
    LoadScene(engine::SceneManager::GetActiveScene().name(), false, true);
}

void GameController::BackToMainMenu(bool logLevelQuit) {
    if (logLevelQuit)
        if (MissionController* mission = MissionController::instance.get())
            if (MissionDefinition* definition = mission->missionDefinition.get())
                AnalyticsAPI::LogLevelQuit(definition->title, definition->number);
    LoadScene("start_scene", true, false);
}

engine::Routine GameController::SceneLoadRoutine(std::string sceneName, bool useIntermediateLoadingScene,
                                                 bool restartMusicController) {
    // 10. Whatever ends the routine (its end, an error, a stop), input comes back and the next
    // load may start.
    struct Finally {
        engine::Ref<GameController> controller;
        engine::Ref<engine::EventSystem> eventSystem;
        ~Finally() {
            if (eventSystem) eventSystem->SetEnabled(true);
            if (controller) controller->_loadingScene = false;
        }
    };
    // 1. No input reaches the old scene during the load.
    Finally finally{this, engine::EventSystem::current()};
    if (finally.eventSystem) finally.eventSystem->SetEnabled(false);

    // 2. The loading screen, above everything, kept across the load.
    engine::Ref<engine::GameObject> loadingScreen;
    if (_loadingGuiTemplate) loadingScreen = engine::Instantiate(&_loadingGuiTemplate->gameObject());
    if (!loadingScreen) {
        engine::Log::Error("GameController: '_loadingGuiTemplate' is not set", &gameObject());
        co_return;
    }
    engine::DontDestroyOnLoad(loadingScreen.get());
    if (auto* canvas = loadingScreen->GetComponent<engine::Canvas>()) {
        canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        canvas->sortingOrder = LoadingCanvasSortingOrder;
    }
    // 3. Its marker makes it the top overlay dialog: every filtered panel ignores input.
    engine::Ref<DialogContext> dialogContext = loadingScreen->GetComponentInChildren<DialogContext>(true);
    if (dialogContext) dialogContext->SetEnabled(true);

    // 4. Loads start from "Loading" (the first) or anywhere but "Loading" (the later ones).
    const bool inLoadingScene = engine::SceneManager::GetActiveScene().name() == kLoadingSceneName;
    if (!_firstSceneLoaded && !inLoadingScene)
        engine::Log::Error("Loading scene is not the first scene.", &gameObject());
    else if (_firstSceneLoaded && inLoadingScene)
        engine::Log::Error("Loading scene already open.", &gameObject());

    // 5. The loading screen's loader.
    engine::Ref<LoadSceneWithProgressBarAsync> loader =
        loadingScreen->GetComponent<LoadSceneWithProgressBarAsync>();
    if (!loader) loader = loadingScreen->GetComponentInChildren<LoadSceneWithProgressBarAsync>(true);

    // 6. Through "Loading", where unused assets are dropped.
    if (useIntermediateLoadingScene && !inLoadingScene) {
        std::shared_ptr<engine::SceneLoadOperation> intermediate =
            engine::SceneManager::LoadSceneAsync(kLoadingSceneName);
        intermediate->allowSceneActivation = false;
        if (finally.eventSystem) finally.eventSystem->SetEnabled(true);
        if (dialogContext) dialogContext->SetEnabled(false);
        co_await engine::NextFrame{};
        intermediate->allowSceneActivation = true;
        while (!intermediate->isDone()) co_await engine::NextFrame{};
        std::shared_ptr<engine::AsyncOperation> unload = engine::Assets::UnloadUnusedAssets();
        while (!unload->isDone()) co_await engine::NextFrame{};
    }

    // 7. The target, with the profile read just before it activates.
    std::function<bool()> mayActivate = [] { return SocialManager::StartupCloudLoadFinished(); };
    std::function<void()> readProfile = [this] {
        if (!playerProfile) playerProfile = PlayerProfile::LoadFromFile();
    };
    if (loader) {
        co_await loader->LoadSceneAsync(sceneName, finally.eventSystem, dialogContext, mayActivate,
                                        readProfile);
    } else {
        engine::Log::Error("GameController: the loading screen has no LoadSceneWithProgressBarAsync",
                           &gameObject());
        std::shared_ptr<engine::SceneLoadOperation> operation =
            engine::SceneManager::LoadSceneAsync(sceneName);
        readProfile();
        co_await operation;
    }

    // 8. Loaded.
    _firstSceneLoaded = true;
    if (restartMusicController)
        if (MusicController* music = MusicController::instance.get()) music->Restart();

    // 9. One frame later the loading screen goes.
    co_await engine::NextFrame{};
    if (loadingScreen) engine::Destroy(loadingScreen.get());
}

// ---------------------------------------------------------------- menu and credits

void GameController::ShowCredits(std::function<void()> onFinishedAction) {
    if (GameControllerRecurrent* recurrent = _recurrentInstance.get()) {
        recurrent->ShowCredits(std::move(onFinishedAction));
        return;
    }
    StabilityAPI::Log(LogEntrySeverity::Warning, "Credits skipped (_recurrentInstance is null)");
    if (onFinishedAction) onFinishedAction();
}

void GameController::SetIsMenuOpen(bool value) {
    StartCoroutine(MenuRoutine(value));
}

engine::Routine GameController::MenuRoutine(bool value) {
    // 1. No companion, no menu.
    if (!_recurrentInstance) co_return;
    // 2-3. The shared menu routine on the companion's menu, pausing or resuming the game.
    co_await Wait::ForEndOfFrame;
    GameControllerRecurrent* recurrent = _recurrentInstance.get();
    Menu* menu = recurrent ? recurrent->canvasMenuInstance() : nullptr;
    engine::Ref<engine::GameObject> menuObject = menu ? &menu->gameObject() : nullptr;
    co_await GUIHelper::SetIsMenuOpenC(menuObject, value, true);
    // 4. The menu alone while it is open. Closing brings back what its opening hid, and only
    // when the menu is still the canvas shown alone: a menu closed under the end panel, or closed
    // twice, leaves the screen as it is.
    menu = _recurrentInstance ? _recurrentInstance->canvasMenuInstance() : nullptr;
    engine::Canvas* menuCanvas = menu ? menu->canvas.get() : nullptr;
    if (value && menuCanvas)
        MakeSingleCanvasVisible(menuCanvas);
    else if (!value && menuCanvas && singleVisibleCanvas.get() == menuCanvas)
        MakeSingleCanvasVisible(nullptr);
    // 5-6. The stick measures its screen anew.
    co_await Wait::ForEndOfFrame;
    if (MissionController* mission = MissionController::instance.get())
        if (VirtualJoystick* joystick = mission->joystick.get()) joystick->RecalculateScreenSpaceFields();
}

void GameController::MakeSingleCanvasVisible(engine::Canvas* canvas) {
    // With none: the canvases the innermost showing hid come back, and the canvas shown before
    // it (if any) is the single visible one again. Canvases that were off before stay off.
    if (!canvas) {
        if (!hiddenCanvases.empty()) {
            const HiddenCanvases restored = std::move(hiddenCanvases.back());
            hiddenCanvases.pop_back();
            for (const engine::Ref<engine::Canvas>& c : restored.hidden)
                if (c) c->SetEnabled(true);
            if (restored.shownWasOff && restored.shown) restored.shown->SetEnabled(false);
        }
        singleVisibleCanvas = hiddenCanvases.empty() ? nullptr : hiddenCanvases.back().shown.get();
        singleVisibleCanvasChanged.Invoke(singleVisibleCanvas.get());
        return;
    }
    // 1.
    singleVisibleCanvas = canvas;
    singleVisibleCanvasChanged.Invoke(canvas);
    // 2. Sorting of its own, the parent canvas's layer, a scaler like the parent's.
    {
        canvas->overrideSorting = true;
        engine::Canvas* parentCanvas = nullptr;
        if (engine::Transform* parent = canvas->transform().parent())
            parentCanvas = parent->gameObject().GetComponentInParent<engine::Canvas>(true);
        if (parentCanvas) canvas->sortingLayerName = parentCanvas->sortingLayerName;
        if (!canvas->gameObject().GetComponent<engine::CanvasScaler>()) {
            const engine::CanvasScaler* parentScaler =
                parentCanvas ? parentCanvas->gameObject().GetComponent<engine::CanvasScaler>() : nullptr;
            if (parentScaler) {
                auto* scaler = canvas->gameObject().AddComponent<engine::CanvasScaler>();
                scaler->uiScaleMode = parentScaler->uiScaleMode;
                scaler->referenceResolution = parentScaler->referenceResolution;
                scaler->matchWidthOrHeight = parentScaler->matchWidthOrHeight;
                scaler->referencePixelsPerUnit = parentScaler->referencePixelsPerUnit;
            } else {
                engine::Log::Error("Component 'Canvas Scaler' not found.", &canvas->gameObject());
            }
        }
    }
    // 3. Every other canvas of the active scene's roots goes off; those that were on are noted,
    // so that the null call brings back exactly them. Showing the same canvas again adds to its
    // own note rather than nesting a note that would hide nothing.
    if (hiddenCanvases.empty() || hiddenCanvases.back().shown.get() != canvas)
        hiddenCanvases.push_back({canvas, !canvas->enabled(), {}});
    std::vector<engine::Ref<engine::Canvas>>& hidden = hiddenCanvases.back().hidden;
    auto apply = [canvas, &hidden](engine::Canvas& c) {
        if (&c == canvas) {
            c.SetEnabled(true);
        } else if (c.enabled()) {
            c.SetEnabled(false);
            hidden.emplace_back(&c);
        }
    };
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        ForEachCanvas(root->transform(), apply);
}

// ---------------------------------------------------------------- overlay dialogs

void GameController::AddOverlayDialog(DialogContext* dialogContext) {
    OverlayDialogs.emplace_back(dialogContext);
}

void GameController::RemoveOverlayDialog(DialogContext* dialogContext) {
    OverlayDialogsToBeRemoved.emplace_back(dialogContext);
}

engine::Routine GameController::OverlayRemovalRoutine() {
    for (;;) {
        co_await Wait::ForEndOfFrame;
        for (const engine::Ref<DialogContext>& queued : OverlayDialogsToBeRemoved) {
            DialogContext* d = queued.get();
            if (!d) continue;  // destroyed meanwhile: its list entry is pruned by a question
            auto it = std::find_if(OverlayDialogs.begin(), OverlayDialogs.end(),
                                   [d](const engine::Ref<DialogContext>& e) { return e.get() == d; });
            if (it != OverlayDialogs.end()) OverlayDialogs.erase(it);
        }
        OverlayDialogsToBeRemoved.clear();
    }
}

bool GameController::AnyOverlayDialogsVisible() {
    PruneDestroyed(OverlayDialogs);
    return std::any_of(OverlayDialogs.begin(), OverlayDialogs.end(),
                       [](const engine::Ref<DialogContext>& d) { return Showing(*d); });
}

DialogContext* GameController::GetTopOverlayDialog() {
    PruneDestroyed(OverlayDialogs);
    for (auto it = OverlayDialogs.rbegin(); it != OverlayDialogs.rend(); ++it)
        if (Showing(**it)) return it->get();
    return nullptr;
}

bool GameController::IsOverlayDialogOnTop(const DialogContext* dialogContext) {
    return dialogContext && GetTopOverlayDialog() == dialogContext;
}

bool GameController::FilterOverlayDialogInput(const engine::Component* component) {
    const DialogContext* marker =
        component ? component->gameObject().GetComponentInChildren<DialogContext>(true) : nullptr;
    return !marker || !AnyOverlayDialogsVisible() || IsOverlayDialogOnTop(marker);
}

// ---------------------------------------------------------------- profile

void GameController::Save(bool saveToCloud) {
    if (!playerProfile) {
        engine::Log::Error("Could not save playerProfile, the reference was null.", &gameObject());
        return;
    }
    PlayerProfile::Save(playerProfile, saveToCloud);
}

void GameController::Load(bool fromFileOnly) {
    if (!fromFileOnly)
        if (SocialManager* social = SocialManager::instance.get()) social->LoadFromCloud(nullptr);
    if (!playerProfile) playerProfile = PlayerProfile::LoadFromFile();
}

}  // namespace game
