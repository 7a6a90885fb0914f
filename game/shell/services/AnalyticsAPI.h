#pragma once

#include <map>
#include <string>

namespace game {

/// Level events for the analytics service: the name is the mission's title, the index its
/// number. With no analytics service yet they send nothing.
class AnalyticsAPI {
public:
    using Parameters = std::map<std::string, int>;

    static void LogLevelStart(const std::string& levelName, int levelIndex) {
        (void)levelName;
        (void)levelIndex;
    }
    static void LogLevelQuit(const std::string& levelName, int levelIndex) {
        (void)levelName;
        (void)levelIndex;
    }
    static void LogLevelComplete(const std::string& levelName, int levelIndex, const Parameters& parameters) {
        (void)levelName;
        (void)levelIndex;
        (void)parameters;
    }
    static void LogLevelFail(const std::string& levelName, int levelIndex, const Parameters& parameters) {
        (void)levelName;
        (void)levelIndex;
        (void)parameters;
    }
};

}  // namespace game
