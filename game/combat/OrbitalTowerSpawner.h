#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Tower.h"

namespace game {

/// A prototype way of building towers, placed where a tower is to land: a click within
/// `selectionTolerance` pixels of the spawner's screen point opens a small popup with one button
/// per tower template; the chosen tower is made at orbit altitude above the spawner and lowered
/// onto it over `_duration` seconds. While that tower exists the spawner offers nothing more.
class OrbitalTowerSpawner : public engine::Behaviour, public engine::GuiDrawer {
public:
    static void Describe(engine::Fields<OrbitalTowerSpawner>& f) {
        f.Base<engine::Behaviour>();
        f.Field("orbitAltitude", &OrbitalTowerSpawner::orbitAltitude);
        f.Field("towerTemplates", &OrbitalTowerSpawner::towerTemplates);
        f.Field("_duration", &OrbitalTowerSpawner::_duration);
        f.Field("animationCurve", &OrbitalTowerSpawner::animationCurve);
        f.Field("towersRoot", &OrbitalTowerSpawner::towersRoot);
        f.Field("selectionTolerance", &OrbitalTowerSpawner::selectionTolerance).Min(0.0);
    }
    float orbitAltitude = 100.0f;                    ///< world height the towers are made at
    std::vector<engine::Ref<Tower>> towerTemplates;  ///< one popup button each, labelled with its name
    float _duration = 3.0f;                          ///< seconds of the lowering; 0 or less lands at once
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::GameObject> towersRoot;  ///< optional parent of the made towers
    float selectionTolerance = 30.0f;            ///< pixels

    /// Where the popup and its buttons go, in GUI pixels (origin top left, y down).
    struct PopupLayout {
        engine::Rect area;
        float buttonWidth = 0.0f;
        float buttonHeight = 0.0f;
    };

    /// Shows the popup when `mousePosition` (pixels from the bottom left) lies within
    /// `selectionTolerance` of the spawner's screen point in the navigation camera; hides it
    /// otherwise (and without a navigation camera).
    void TryShowPopupMenu(const engine::Vector2& mousePosition);
    /// Makes `towerTemplate` at orbit altitude above the spawner with a random yaw and starts
    /// lowering it; the popup hides.
    void Spawn(Tower* towerTemplate);
    /// The popup's area at the spawner's screen point and its buttons' size; none without a
    /// navigation camera.
    bool GetPopupLayout(PopupLayout& layout) const;

    bool showGui() const { return _showGui; }
    bool isMoving() const { return _isMoving; }
    Tower* spawnedTower() const { return _spawnedTower.get(); }

    void OnFrame() override;
    void OnEnable() override { engine::GuiSystem::Current().Add(this); }
    void OnDisable() override {
        _showGui = false;
        engine::GuiSystem::Current().Remove(this);
    }
    /// The popup: an area at the spawner's point, a box of one button per template.
    void OnGUI(engine::Gui& gui) override;

private:
    bool OverPopup(const engine::Vector2& mousePosition) const;

    engine::Ref<Tower> _spawnedTower;
    engine::Vector3 _startPosition{0.0f};
    engine::Quaternion _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _t = 0.0f;
    bool _isMoving = false;
    bool _showGui = false;
};

}  // namespace game
