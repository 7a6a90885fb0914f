/*
 * Ties achievement definitions to the game services' records and reports progress as a percentage.
 * `InitializeNativeAchievements` fills the shared map first, then `Initialize` binds a definition
 * to its entry and restores the count; until that binding, a changed count is stored but not
 * reported.
 */
#include "game/shell/Achievement.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "game/shell/foundation/MathHelper.h"

namespace game {

const char* AchievementTypeName(AchievementType type) {
    static const char* const names[] = {"FirstBlood",         "KillEnemiesOne",   "KillEnemiesTwo",
                                        "KillEnemiesThree",   "BuildTowersOne",   "BuildTowersTwo",
                                        "BuildTowersThree",   "KillBossWorldOne", "KillBossWorldTwo",
                                        "KillBossWorldThree", "AbsoluteAccuracy"};
    // As unsigned, a negative value becomes a very large one, so the single upper bound covers
    // both ends.
    const auto i = static_cast<unsigned>(type);
    return i < std::size(names) ? names[i] : "Unknown";
}

namespace {

std::string Percent(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

}  // namespace

void Achievement::InitializeNativeAchievements(GameServices& services, std::function<void()> loaded) {
    if (!services.IsAuthenticated()) {
        if (loaded) loaded();
        return;
    }
    services.LoadAchievements([loaded = std::move(loaded)](auto list) {
        // A missing list leaves the map as it was, while a list that arrives replaces it entirely;
        // `loaded` runs either way.
        if (list) {
            _nativeAchievements.clear();
            for (auto& a : *list)
                if (a) _nativeAchievements[a->id] = a;
        }
        if (loaded) loaded();
    });
}

void Achievement::Initialize(GameServices& services) {
    _services = &services;
    auto it = _nativeAchievements.find(_idAndroid);
    // An id the services did not return gets a new record, which also goes into the map so that
    // another definition with the same id shares it.
    if (it == _nativeAchievements.end()) {
        auto created = services.CreateAchievement();
        created->id = _idAndroid;
        it = _nativeAchievements.emplace(_idAndroid, std::move(created)).first;
    }
    _nativeAchievement = it->second;
    const int target = std::max(_targetValue, 1);
    // The count is rounded toward zero: 25 percent of a target of 50 gives 12, not 12.5.
    _currentValue = static_cast<int>(std::trunc(_nativeAchievement->percentCompleted / 100.0 * target));
}

void Achievement::setCurrentValue(int value) {
    _currentValue = value;
    ReportProgress();
}

void Achievement::ReportProgress() {
    if (!_nativeAchievement || _nativeAchievement->completed || !_services || !_services->IsAuthenticated())
        return;
    double p = 100.0 * _currentValue / std::max(_targetValue, 1);
    // Values within rounding distance of the ends snap to exactly 0 or 100, because completion is
    // later tested with `p >= 100.0`.
    if (p < 0.0 || MathHelper::Approximately(static_cast<float>(p), 0.0f))
        p = 0.0;
    else if (p > 100.0 || MathHelper::Approximately(static_cast<float>(p), 100.0f))
        p = 100.0;
    // Only a rise is sent: with a target of 10, going from 8 back to 5 reports nothing.
    if (!(p > _nativeAchievement->percentCompleted)) return;
    const double previous = _nativeAchievement->percentCompleted;
    // Raised before the call, so the same count set again while the report is pending is not sent
    // twice.
    _nativeAchievement->percentCompleted = p;
    std::shared_ptr<ServiceAchievement> native = _nativeAchievement;
    // The callback holds its own shared pointer, so the record outlives an `Unbind` or a cleared
    // map. On failure it restores the old percentage only if no newer report has changed it: when
    // 40 fails after 60 was sent, 60 stays.
    _services->ReportProgress(*native, [native, p, previous](bool success) {
        if (success) {
            if (p >= 100.0) native->completed = true;
            engine::Log::Info("[Achievement] Achievement '" + native->id + "' progress '" + Percent(p) +
                              "' successfully reported.");
            return;
        }
        // Back to what the services hold, so the next count reports it again.
        if (native->percentCompleted == p) native->percentCompleted = previous;
        engine::Log::Error("[Achievement] Achievement '" + native->id + "' progress '" + Percent(p) +
                           "' could not be reported.");
    });
}

}  // namespace game
