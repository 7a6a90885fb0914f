#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The analytics settings (assets/config/Analytics.json).
class AnalyticsSettings : public engine::Asset {
public:
    static void Describe(engine::Fields<AnalyticsSettings>& f) {
        f.Field("privacyUrl", &AnalyticsSettings::privacyUrl);
    }
    /// The player's data-privacy page; empty while there is none. Opened only as https.
    std::string privacyUrl;
};

/// Level events of the analytics service: the name is the mission's title, the index its
/// number. Each event is one JSON line appended to "analytics.jsonl" in the data folder
/// (moved to "analytics.jsonl.1" once it would pass 1 MiB); nothing leaves the machine.
class AnalyticsAPI {
public:
    using Parameters = std::map<std::string, int>;

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kRollOverBytes = 1024 * 1024;

    static void LogLevelStart(const std::string& levelName, int levelIndex);
    static void LogLevelQuit(const std::string& levelName, int levelIndex);
    static void LogLevelComplete(const std::string& levelName, int levelIndex, const Parameters& parameters);
    static void LogLevelFail(const std::string& levelName, int levelIndex, const Parameters& parameters);

    /// Asks for the player's data-privacy page: `success` with the address, or `failure` with
    /// why there is none (no page set, or one that is not https).
    static void FetchPrivacyUrl(const std::function<void(const std::string&)>& success,
                                const std::function<void(const std::string&)>& failure);
    /// Takes in choices made on the privacy page; the local service keeps no remote settings.
    static void RefreshRemoteSettings();
};

}  // namespace game
