#pragma once

namespace engine {

/// The clock of the scene on show: game time since the last scene loaded alone (single mode)
/// was activated; game time itself when none was.
class LevelTime {
public:
    static float timeSinceLevelLoad();
};

}  // namespace engine
