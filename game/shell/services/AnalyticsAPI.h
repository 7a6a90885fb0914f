#pragma once

#include <string>

namespace game {

/// Level events for the analytics service. So far only `LogLevelQuit` exists, and with no
/// analytics service yet it sends nothing.
class AnalyticsAPI {
public:
    static void LogLevelQuit(const std::string& levelName, int levelIndex) {
        (void)levelName;
        (void)levelIndex;
    }
};

}  // namespace game
