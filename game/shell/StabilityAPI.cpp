/*
 * Forwards log calls to the engine log, picking the level from the severity.
 */
#include "game/shell/StabilityAPI.h"

#include "engine/core/Log.h"
#include "game/shell/foundation/Errors.h"

namespace game {

void StabilityAPI::Log(LogEntrySeverity logEntrySeverity, std::string_view message) {
    switch (logEntrySeverity) {
        case LogEntrySeverity::Info:
            engine::Log::Info(message);
            return;
        case LogEntrySeverity::Warning:
            engine::Log::Warning(message);
            return;
        case LogEntrySeverity::Error:
            engine::Log::Error(message);
            return;
    }
    // Reached only by a value cast from outside the enumerators, as each case returns. A new
    // enumerator needs its own case, or logging with it throws.
    throw ArgumentOutOfRangeError("logEntrySeverity", static_cast<long long>(logEntrySeverity));
}

void StabilityAPI::Log(const std::exception& exception, const engine::Object* context) {
    engine::Log::Exception(exception.what(), context);
}

}  // namespace game
