/*
 * Turns a level index into the zoom that the base class carries out. A selection wraps the index
 * into the allowed range, copies that level's multiplier into the inherited `zoomMultiplier`, and
 * ends in `LevelChanged`, which tells the display and the player's tower. The highest allowed
 * index sets the wrap, so it must be up to date before a level is selected. Label text is built
 * apart from this, from the decimal digits of the multiplier.
 */
#include "game/camera/CameraZoomWithLevels.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/camera/CameraNavigator.h"
#include "game/missions/MissionController.h"

namespace game {

namespace {
const CameraZoomWithLevels::ZoomLevel& UnzoomedLevel() {
    static const CameraZoomWithLevels::ZoomLevel level;
    return level;
}
}  // namespace

std::vector<CameraZoomWithLevels::ZoomLevel> CameraZoomWithLevels::DefaultZoomLevels() {
    std::vector<ZoomLevel> levels(3);
    levels[1].multiplier = 2.0f;
    levels[2].multiplier = 4.0f;
    return levels;
}

std::string CameraZoomWithLevels::ZoomLevel::FormatLabel(float multiplier) {
    if (!std::isfinite(multiplier)) return std::to_string(multiplier) + "x";
    // Round the shortest decimal form of the float, as a person reads the value: 1.25 is "1.3".
    char buffer[64];
    // The sign is dropped here and put back at the end, so the rounding below works on magnitudes.
    // Fixed notation keeps exponents out of the digits.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(multiplier), std::chars_format::fixed);
    std::string digits(buffer, written.ptr);
    const size_t point = digits.find('.');
    std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    int tenth = point != std::string::npos && point + 1 < digits.size() ? digits[point + 1] - '0' : 0;
    const bool roundUp = point != std::string::npos && point + 2 < digits.size() && digits[point + 2] >= '5';
    // A tenth rounded up to 10 carries into the whole part: 9.96 has tenth 9 and next digit 6, the
    // 9 before the point turns to 0, a 1 goes in front, and the label is "10x".
    if (roundUp && ++tenth == 10) {
        tenth = 0;
        int i = static_cast<int>(whole.size()) - 1;
        for (; i >= 0 && whole[static_cast<size_t>(i)] == '9'; --i) whole[static_cast<size_t>(i)] = '0';
        if (i < 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[static_cast<size_t>(i)];
    }
    std::string text = whole;
    if (tenth != 0) text += '.' + std::to_string(tenth);
    // A small negative that rounds to zero gets no minus: -0.04 gives "0x".
    if (multiplier < 0.0f && text != "0") text.insert(text.begin(), '-');
    return text + "x";
}

// The text is kept after the first call, so `multiplier` must have its final value by then.
const std::string& CameraZoomWithLevels::ZoomLevel::label() const {
    if (_label.empty()) _label = FormatLabel(multiplier);
    return _label;
}

void CameraZoomWithLevels::OnCreated() {
    CameraZoom::OnCreated();
    if (zoomLevels.empty())
        engine::Log::Error("CameraZoomWithLevels: the field 'zoomLevels' is empty; the camera stays at 1x.",
                           &gameObject());
    // An empty list gives 0, not -1, so the count used for wrapping is at least 1.
    _maxZoomLevelIndex = std::max(0, static_cast<int>(zoomLevels.size()) - 1);
}

const CameraZoomWithLevels::ZoomLevel& CameraZoomWithLevels::selectedZoomLevel() const {
    if (_selectedZoomLevelIndex < 0 || _selectedZoomLevelIndex >= static_cast<int>(zoomLevels.size()))
        return UnzoomedLevel();
    return zoomLevels[static_cast<size_t>(_selectedZoomLevelIndex)];
}

void CameraZoomWithLevels::SetMaxZoomLevelIndex(int value) {
    // A slot may allow more than the camera has: keep the index inside the list.
    _maxZoomLevelIndex = engine::Mathf::Clamp(value, 0, std::max(0, static_cast<int>(zoomLevels.size()) - 1));
    // The new maximum is stored first because the selection wraps by it; with the old one still in
    // place the range would be wrong.
    if (_maxZoomLevelIndex < _selectedZoomLevelIndex) SelectZoomLevel(_maxZoomLevelIndex);
}

// `fmod` keeps the sign of the index, hence the correction: with three levels allowed, 3 gives 0,
// while -1 stays -1 and becomes 2.
int CameraZoomWithLevels::RepeatZoomLevelIndex(int zoomLevelIndex) const {
    const float count = static_cast<float>(_maxZoomLevelIndex + 1);
    float wrapped = std::fmod(static_cast<float>(zoomLevelIndex), count);
    if (wrapped < 0.0f) wrapped += count;
    return static_cast<int>(std::lround(wrapped));
}

void CameraZoomWithLevels::SelectZoomLevel(int index) {
    _selectedZoomLevelIndex = RepeatZoomLevelIndex(index);
    zoomMultiplier = selectedZoomLevel().multiplier;
    LevelChanged();
}

// Compares addresses, not values: an equal copy of a level selects nothing.
void CameraZoomWithLevels::SelectZoomLevel(const ZoomLevel& zoomLevel) {
    for (size_t i = 0; i < zoomLevels.size(); ++i)
        if (&zoomLevels[i] == &zoomLevel) SelectZoomLevel(static_cast<int>(i));
}

void CameraZoomWithLevels::ForceReset() {
    CameraZoom::ForceReset();
    _selectedZoomLevelIndex = 0;
    LevelChanged();
}

void CameraZoomWithLevels::LevelChanged() {
    // The zoom is reset on creation too, when neither the display nor the mission's tower may
    // exist yet.
    if (CameraNavigator* navigator = CameraNavigator::instance.get()) navigator->RefreshZoomLevelLabel();
    if (MissionController* controller = MissionController::instance.get())
        if (Tower* tower = controller->playerTower.get())
            tower->OnCameraZoomLevelChanged(_selectedZoomLevelIndex);
}

}  // namespace game
