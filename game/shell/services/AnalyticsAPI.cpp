/*
 * Appends level events as JSON lines to a local file and hands out the privacy page address. The
 * four level methods differ only in the event name and in whether they pass parameters; all go
 * through Send, which builds the whole line before touching the disk. Failures there end in a
 * warning or a silent return, so callers get no result. FetchPrivacyUrl is separate and answers
 * through its callbacks before it returns.
 */
#include "game/shell/services/AnalyticsAPI.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The calendar fields below hold whole seconds, so the milliseconds come from the same reading
    // of the clock; a second reading could already fall in the next second.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return text;
}

void Send(const char* event, const std::string& levelName, int levelIndex,
          const AnalyticsAPI::Parameters* parameters) {
    // A missing title never blocks an event.
    const std::string name =
        levelName.empty() ? "[UNKNOWN] " + engine::SceneManager::GetActiveScene().name() : levelName;
    // The event name goes in without QuoteJson, which holds because the callers pass plain
    // literals; the level name and the parameter keys are free text and must be quoted.
    std::string line = "{\"time\":\"" + UtcNow() + "\",\"event\":\"" + event +
                       "\",\"name\":" + engine::QuoteJson(name) + ",\"index\":" + std::to_string(levelIndex) +
                       ",\"parameters\":{";
    // Start and quit pass null and still get an empty parameters object, so each line has the same
    // fields. The map yields its keys in sorted order.
    if (parameters) {
        bool first = true;
        for (const auto& [key, value] : *parameters) {
            if (!first) line += ',';
            first = false;
            line += engine::QuoteJson(key) + ":" + std::to_string(value);
        }
    }
    line += "}}\n";
    // The folder has to be there before the file can be appended to; if it cannot be ensured, the
    // event is dropped with a warning.
    if (auto ensured = engine::DataFolder::Ensure(); !ensured) {
        engine::Log::Warning("[Analytics] Could not write the " + std::string(event) +
                             " event: " + ensured.error());
        return;
    }
    const auto path = engine::DataFolder::File(AnalyticsAPI::kFileName);
    if (!path) return;
    if (auto written = engine::AppendFile(*path, line, AnalyticsAPI::kRollOverBytes); !written)
        engine::Log::Warning("[Analytics] Could not write the " + std::string(event) +
                             " event: " + written.error());
}

}  // namespace

void AnalyticsAPI::LogLevelStart(const std::string& levelName, int levelIndex) {
    Send("LevelStart", levelName, levelIndex, nullptr);
}
void AnalyticsAPI::LogLevelQuit(const std::string& levelName, int levelIndex) {
    Send("LevelQuit", levelName, levelIndex, nullptr);
}
void AnalyticsAPI::LogLevelComplete(const std::string& levelName, int levelIndex,
                                    const Parameters& parameters) {
    Send("LevelComplete", levelName, levelIndex, &parameters);
}
void AnalyticsAPI::LogLevelFail(const std::string& levelName, int levelIndex, const Parameters& parameters) {
    Send("LevelFail", levelName, levelIndex, &parameters);
}

void AnalyticsAPI::FetchPrivacyUrl(const std::function<void(const std::string&)>& success,
                                   const std::function<void(const std::string&)>& failure) {
    auto settings = engine::Assets::Load<AnalyticsSettings>("Analytics");
    if (!settings.ok()) {
        if (failure) failure("the analytics settings cannot be read: " + settings.error().ToString());
        return;
    }
    const std::string& url = settings.value()->privacyUrl;
    if (url.empty()) {
        if (failure) failure("no data privacy page is set");
        return;
    }
    // Only a secure web page: the setting is never taken as a mail, file or program address.
    bool https = url.size() > 8;
    for (std::size_t i = 0; https && i < 8; ++i)
        https = std::tolower(static_cast<unsigned char>(url[i])) == "https://"[i];
    if (!https) {
        if (failure) failure("the data privacy address is not an https address");
        return;
    }
    if (success) success(url);
}

void AnalyticsAPI::RefreshRemoteSettings() {
    engine::Log::Info("[Analytics] Remote settings refreshed: there are none on this machine");
}

}  // namespace game
