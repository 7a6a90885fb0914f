#pragma once

#include <string>
#include <vector>

#include "game/camera/CameraZoom.h"

namespace game {

/// The gunner camera's zoom through a short list of levels, stepped by the zoom button and
/// wrapping after the highest level the current weapon slot allows. Selecting a level refreshes
/// the zoom button's label and tells the player's tower, whose turning speed follows the level.
class CameraZoomWithLevels : public CameraZoom {
public:
    /// One step of the zoom.
    struct ZoomLevel {
        static void Describe(engine::Fields<ZoomLevel>& f) {
            f.Field("multiplier", &ZoomLevel::multiplier);
            f.Field("towerRotationSpeed", &ZoomLevel::towerRotationSpeed);
        }
        float multiplier = 1.0f;          ///< the zoom factor
        float towerRotationSpeed = 1.0f;  ///< the player tower's turning speed factor
        /// "{0:0.#}x" of the multiplier (1 gives "1x", 1.25 gives "1.3x"), made on first use.
        const std::string& label() const;
        /// The label's text for `multiplier`: at most one decimal, halves away from zero.
        static std::string FormatLabel(float multiplier);

    private:
        mutable std::string _label;
    };

    static void Describe(engine::Fields<CameraZoomWithLevels>& f) {
        f.Base<CameraZoom>();
        f.Field("zoomLevels", &CameraZoomWithLevels::zoomLevels);
    }

    // Editor-set.
    std::vector<ZoomLevel> zoomLevels = DefaultZoomLevels();

    static std::vector<ZoomLevel> DefaultZoomLevels();

    /// The selected level (a 1x level stands in for an empty list).
    const ZoomLevel& selectedZoomLevel() const;
    [[nodiscard]] int selectedZoomLevelIndex() const { return _selectedZoomLevelIndex; }
    [[nodiscard]] int maxZoomLevelIndex() const { return _maxZoomLevelIndex; }
    /// Kept inside the list; below the selected level it selects the new highest one at once.
    void SetMaxZoomLevelIndex(int value);

    /// Selects the level at `index` wrapped into 0..`maxZoomLevelIndex`.
    void SelectZoomLevel(int index);
    /// Selects the index of that very record; nothing when it is not in the list.
    void SelectZoomLevel(const ZoomLevel& zoomLevel);
    /// `index` wrapped into 0..`maxZoomLevelIndex` (so -1 is the highest allowed level).
    [[nodiscard]] int RepeatZoomLevelIndex(int zoomLevelIndex) const;
    void IncrementZoomLevel() { SelectZoomLevel(_selectedZoomLevelIndex + 1); }
    void DecrementZoomLevel() { SelectZoomLevel(_selectedZoomLevelIndex - 1); }

    /// The base reset, then the first level, the label and the tower told.
    void ForceReset() override;

protected:
    void OnCreated() override;

private:
    void LevelChanged();

    int _selectedZoomLevelIndex = 0;
    int _maxZoomLevelIndex = 0;
};

}  // namespace game
