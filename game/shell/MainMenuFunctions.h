#pragma once

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Leftover title-menu buttons: each load replaces every loaded scene at once, without the
/// loading screen ("GameScene" and "OptionsMenuScene" are not in the build list: the load is
/// refused with the engine's error).
class MainMenuFunctions : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MainMenuFunctions>& f) { f.Base<engine::Behaviour>(); }
    static void Methods(engine::MethodTable<MainMenuFunctions>& m) {
        m.Base<engine::Behaviour>();
        m.Method("NewGame", &MainMenuFunctions::NewGame)
            .Method("Options", &MainMenuFunctions::Options)
            .Method("Quit", &MainMenuFunctions::Quit);
    }
    void NewGame() { engine::SceneManager::LoadScene("GameScene"); }
    void Options() { engine::SceneManager::LoadScene("OptionsMenuScene"); }
    void Quit() { engine::Application::Quit(); }
};

/// A leftover button function: loads the scene of a build index in place of every loaded scene.
class LoadAdditive : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LoadAdditive>& f) { f.Base<engine::Behaviour>(); }
    static void Methods(engine::MethodTable<LoadAdditive>& m) {
        m.Base<engine::Behaviour>();
        m.Method("LoadAddOnClick", &LoadAdditive::LoadAddOnClick);
    }
    void LoadAddOnClick(int level) { engine::SceneManager::LoadScene(level); }
};

/// A leftover button function: shows its loading image, then loads the named scene in place of
/// every loaded scene.
class LoadOnClick : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LoadOnClick>& f) {
        f.Base<engine::Behaviour>();
        f.Field("loadingImage", &LoadOnClick::loadingImage);
    }
    static void Methods(engine::MethodTable<LoadOnClick>& m) {
        m.Base<engine::Behaviour>();
        m.Method("LoadScene", &LoadOnClick::LoadScene);
    }
    engine::Ref<engine::GameObject> loadingImage;
    void LoadScene(std::string level) {
        if (loadingImage) loadingImage->SetActive(true);
        engine::SceneManager::LoadScene(level);
    }
};

}  // namespace game
