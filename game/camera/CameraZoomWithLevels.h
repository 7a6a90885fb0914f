#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The gunner camera's zoom levels. Members so far: the levels with their turning speed,
/// `selectedZoomLevel`, `maxZoomLevelIndex`, `SelectZoomLevel` and `ForceReset`, which tell the
/// mission's player tower of the new level (the field of view and the zoom input come with the
/// cameras).
class CameraZoomWithLevels : public engine::Behaviour {
public:
    struct ZoomLevel {
        static void Describe(engine::Fields<ZoomLevel>& f) {
            f.Field("towerRotationSpeed", &ZoomLevel::towerRotationSpeed);
        }
        float towerRotationSpeed = 1.0f;  ///< the player's turning speed at this level, degrees per second
    };

    static void Describe(engine::Fields<CameraZoomWithLevels>& f) {
        f.Base<engine::Behaviour>();
        f.Field("zoomLevels", &CameraZoomWithLevels::zoomLevels);
    }
    std::vector<ZoomLevel> zoomLevels{ZoomLevel()};

    /// The selected level (a default one when the list is empty).
    const ZoomLevel& selectedZoomLevel() const;
    int selectedZoomLevelIndex() const { return _selectedZoomLevelIndex; }
    int maxZoomLevelIndex() const { return _maxZoomLevelIndex; }
    /// The highest selectable level; a selected level above it is lowered at once.
    void SetMaxZoomLevelIndex(int value);
    void SelectZoomLevel(int index);
    /// Back to level 0 (on leaving the gunner view).
    void ForceReset();

private:
    void NotifyTower();

    int _selectedZoomLevelIndex = 0;
    int _maxZoomLevelIndex = 2;
};

}  // namespace game
