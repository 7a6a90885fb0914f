#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"
#include "game/shell/services/AchievementType.h"
#include "game/shell/services/GameServices.h"

namespace game {

/// One achievement (assets/config/achievements/): its type, its id on the game services, the
/// title the achievements page shows and the count at which it is complete. Progress is
/// counted only once a sign-in has bound it to the services' achievement.
class Achievement : public engine::Asset {
public:
    static void Describe(engine::Fields<Achievement>& f) {
        f.Field("_title", &Achievement::_title);
        f.Field("_idAndroid", &Achievement::_idAndroid);
        f.Field("_achievementType", &Achievement::_achievementType);
        f.Field("_targetValue", &Achievement::_targetValue).Min(1);
    }

    /// The player's achievements as the services know them, by id; shared by all definitions.
    static inline std::map<std::string, std::shared_ptr<ServiceAchievement>> _nativeAchievements;

    const std::string& title() const { return _title; }
    const std::string& id() const { return _idAndroid; }
    AchievementType achievementType() const { return _achievementType; }
    int targetValue() const { return _targetValue; }
    int currentValue() const { return _currentValue; }
    /// Stores the count and reports it.
    void setCurrentValue(int value);
    /// The bound services' achievement, or null before a sign-in.
    const ServiceAchievement* nativeAchievement() const { return _nativeAchievement.get(); }

    /// Asks the services for the player's achievements and refills `_nativeAchievements`;
    /// `loaded` runs when they are in (also when none came), so the definitions bound then
    /// start from the stored percentages.
    static void InitializeNativeAchievements(GameServices& services, std::function<void()> loaded);
    /// Binds the definition to its services' achievement and restores its count.
    void Initialize(GameServices& services);
    /// Reports the count as a percentage when it rose. A report that fails puts the
    /// percentage back, so the same progress is reported again.
    void ReportProgress();

    /// Lets go of the services of a manager that is going away.
    void Unbind() {
        _services = nullptr;
        _nativeAchievement = nullptr;
        _currentValue = 0;
    }
    /// Tests: forgets the shared dictionary.
    static void ResetStaticState() { _nativeAchievements.clear(); }

private:
    std::shared_ptr<ServiceAchievement> _nativeAchievement;
    int _currentValue = 0;
    std::string _title;
    std::string _idAndroid;
    AchievementType _achievementType = AchievementType::FirstBlood;
    int _targetValue = 1;
    GameServices* _services = nullptr;
};

}  // namespace game
