#include "game/camera/CameraZoomWithLevels.h"

#include <algorithm>

#include "game/combat/Tower.h"
#include "game/missions/MissionController.h"

namespace game {

const CameraZoomWithLevels::ZoomLevel& CameraZoomWithLevels::selectedZoomLevel() const {
    static const ZoomLevel none;
    if (_selectedZoomLevelIndex < 0 || _selectedZoomLevelIndex >= static_cast<int>(zoomLevels.size())) return none;
    return zoomLevels[static_cast<size_t>(_selectedZoomLevelIndex)];
}

void CameraZoomWithLevels::SetMaxZoomLevelIndex(int value) {
    _maxZoomLevelIndex = value;
    if (_maxZoomLevelIndex < _selectedZoomLevelIndex) SelectZoomLevel(_maxZoomLevelIndex);
}

void CameraZoomWithLevels::SelectZoomLevel(int index) {
    const int last = std::max(0, std::min(_maxZoomLevelIndex, static_cast<int>(zoomLevels.size()) - 1));
    _selectedZoomLevelIndex = std::clamp(index, 0, last);
    NotifyTower();
}

void CameraZoomWithLevels::ForceReset() {
    _selectedZoomLevelIndex = 0;
    NotifyTower();
}

void CameraZoomWithLevels::NotifyTower() {
    if (MissionController* mission = MissionController::instance.get())
        if (Tower* tower = mission->playerTower.get()) tower->OnCameraZoomLevelChanged(_selectedZoomLevelIndex);
}

}  // namespace game
