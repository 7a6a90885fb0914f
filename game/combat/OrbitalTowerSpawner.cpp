/*
 * Lets the player pick a tower from a popup and lowers it from orbit onto the spawner. A released
 * click opens or hides the popup, the GUI pass draws it and reports the pressed button, and
 * spawning records the start pose that the following frames blend toward the landing pose. The
 * popup's hit test and its drawing share one layout, so they agree on where it is.
 */
#include "game/combat/OrbitalTowerSpawner.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/serialize/Instantiate.h"
#include "game/camera/CameraNavigator.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/ConverterHelper.h"

namespace game {

namespace {

engine::Camera* NavigationCamera() {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    return navigator ? navigator->navigationCamera() : nullptr;
}

}  // namespace

void OrbitalTowerSpawner::OnFrame() {
    // A pause closes the popup and also holds a tower in mid-descent, since nothing below runs.
    if (TimeController::isPaused()) {
        _showGui = false;
        return;
    }
    if (!_spawnedTower) {
        if (engine::Input::GetButtonUp("Fire1")) {
            const engine::Vector2 mouse(engine::Input::mousePosition());
            // A release over the open popup is its button's click, which the popup takes in
            // this frame's GUI pass; hiding it first would leave every button beyond the
            // tolerance unpressable.
            if (!_showGui || !OverPopup(mouse)) TryShowPopupMenu(mouse);
        }
        return;
    }
    if (!_isMoving) return;
    engine::Transform& tower = _spawnedTower->transform();
    // Read anew each frame, so a spawner that moves still gets the tower at its current place.
    const engine::Vector3 landing = transform().position();
    tower.SetPosition(engine::Lerp(_startPosition, landing, animationCurve.Evaluate(_t)));
    const engine::Quaternion yaw = engine::Euler(0.0f, transform().eulerAngles().y, 0.0f);
    // The turn uses the plain fraction, while the height goes through the curve, so a curved
    // descent does not bend the rotation.
    tower.SetRotation(engine::Slerp(_startRotation, yaw, _t));
    // The pose is set before the fraction advances. When it reaches 1, one more frame is needed to
    // place the tower exactly at the end pose, and that frame ends the movement.
    if (_t < 1.0f) {
        // A lowering of no duration lands at once instead of dividing by 0.
        _t = _duration > 0.0f ? std::min(1.0f, _t + engine::Time::deltaTime() / _duration) : 1.0f;
    } else {
        _isMoving = false;
    }
}

void OrbitalTowerSpawner::TryShowPopupMenu(const engine::Vector2& mousePosition) {
    engine::Camera* camera = NavigationCamera();
    if (!camera) {
        _showGui = false;
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform().position());
    // The limit is inclusive: with a tolerance of 30, a click 18 pixels across and 24 up is
    // exactly 30 away and opens the popup.
    _showGui = engine::Distance(engine::Vector2(screen.x, screen.y), mousePosition) <= selectionTolerance;
}

bool OrbitalTowerSpawner::GetPopupLayout(PopupLayout& layout) const {
    engine::Camera* camera = NavigationCamera();
    if (!camera) return false;
    const engine::Vector2 corner = ConverterHelper::WorldToScreenPoint(*camera, transform().position());
    const float width = static_cast<float>(engine::Screen::width()) * 0.1f;
    const float row = static_cast<float>(engine::Screen::height()) * 0.05f;
    // On a 1920 by 1080 screen three templates give an area of 192 by 162 with buttons of 184 by
    // 46. Empty template entries count toward the height although they get no button.
    layout.area = engine::Rect{corner.x, corner.y, width, row * static_cast<float>(towerTemplates.size())};
    layout.buttonWidth = width - 8.0f;
    layout.buttonHeight = row - 8.0f;
    return true;
}

bool OrbitalTowerSpawner::OverPopup(const engine::Vector2& mousePosition) const {
    PopupLayout layout;
    if (!GetPopupLayout(layout)) return false;
    const float x = mousePosition.x;
    // The mouse counts up from the bottom: at a height of 1080, a mouse y of 1000 becomes 80.
    const float y = static_cast<float>(engine::Screen::height()) - mousePosition.y;  // GUI pixels
    const engine::Rect& r = layout.area;
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

void OrbitalTowerSpawner::OnGUI(engine::Gui& gui) {
    PopupLayout layout;
    if (!_showGui || _isMoving || !GetPopupLayout(layout)) return;
    Tower* chosen = nullptr;
    gui.BeginArea(layout.area);
    gui.BeginVertical("Box", layout.area.width);
    for (const auto& ref : towerTemplates)
        if (Tower* t = ref.get();
            t && gui.LayoutButton(t->gameObject().name, engine::GuiButtonStyle::Normal, layout.buttonWidth,
                                  layout.buttonHeight))
            chosen = t;
    gui.EndVertical();
    gui.EndArea();
    // Spawning waits until the area and box are closed, so the layout calls stay paired.
    if (chosen) Spawn(chosen);
}

void OrbitalTowerSpawner::Spawn(Tower* towerTemplate) {
    _showGui = false;
    if (!towerTemplate) return;
    const engine::Vector3 at = transform().position();
    const engine::Quaternion heading = engine::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f);
    engine::GameObject* root = towersRoot.get();
    // The altitude is a world height, not a distance above the spawner: with 100 and a spawner at
    // height 20, the tower descends 80.
    Tower* tower = engine::Instantiate(towerTemplate, engine::Vector3(at.x, orbitAltitude, at.z), heading,
                                       root ? &root->transform() : nullptr);
    _spawnedTower = tower;
    _startPosition = tower->transform().position();
    _startRotation = tower->transform().rotation();
    _t = 0.0f;
    _isMoving = true;
}

}  // namespace game
