#pragma once

#include <exception>
#include <string_view>

namespace engine {
class Object;
}

namespace game {

enum class LogEntrySeverity { Info = 0, Warning = 1, Error = 2 };

/// The game's logging front end over the engine log. Messages pass through unchanged: no
/// prefix, time stamp, filtering or buffering is added here.
class StabilityAPI {
public:
    /// Info, Warning and Error go to the engine log at that level. Any other value throws
    /// `ArgumentOutOfRangeError` on "logEntrySeverity" carrying the value.
    static void Log(LogEntrySeverity logEntrySeverity, std::string_view message);
    /// Writes a caught exception to the engine log as an exception.
    static void Log(const std::exception& exception, const engine::Object* context = nullptr);
};

}  // namespace game
