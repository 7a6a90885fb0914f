/*
 * Mission objectives that judge a figure from the running mission's statistics against a target.
 * The usual path is that OnCreate lays out a four-part text (value, slash, target, label) before
 * calling the base, and Evaluate later rewrites the two numbers and returns a status. Helpers at
 * the top find the statistics, turn numbers into strings and make the at-least comparison. Without
 * statistics the figure counts as zero. The boss objective keeps its own clock instead of reading
 * statistics.
 */
#include "game/missions/Challenges.h"

#include <algorithm>
#include <cmath>

#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "game/shell/GameController.h"
#include "game/shell/foundation/Constants.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/services/SocialManager.h"
#include "game/ui/menus/MissionUnlocksDetails.h"

namespace game {

namespace {

/// The running mission's statistics; none before the mission controller started.
const Statistics* MissionStatistics() {
    // Null comes back both without a controller and from a controller that has no statistics yet,
    // so callers must test the result; here they fall back to zero.
    const MissionController* controller = MissionController::instance.get();
    return controller ? controller->statistics() : nullptr;
}

int Shown(uint64_t value) {
    // Caps the value at the last entry of the number table, so a larger count shows that entry
    // instead of reading past the end. The cap is applied in 64 bits before the cast, because
    // narrowing first could turn a huge count negative. Only the text is capped; the comparisons
    // use the raw value.
    return static_cast<int>(std::min<uint64_t>(value, Constants::Strings::kNumberCount - 1));
}

const std::string& Number(uint64_t value) {
    return Constants::Strings::numbers(Shown(value));
}

/// Writes the value and target of a "value / target" progress text.
void SetProgress(std::array<std::string, 4>& text, uint64_t value, int target) {
    // Only the two numbers are replaced; the slash and label stay as SetLabel left them. The
    // target goes to the lookup without the cap the value gets, so it has to be a valid table
    // index.
    text[0] = Number(value);
    text[2] = Constants::Strings::numbers(target);
}

void SetLabel(std::array<std::string, 4>& text, std::string label) {
    // Both numbers read zero until the first Evaluate fills them in.
    text[0] = Constants::Strings::numbers(0);
    text[1] = "/";
    text[2] = Constants::Strings::numbers(0);
    text[3] = std::move(label);
}

/// Below the target fails, else succeeds.
ObjectiveStatus AtLeast(uint64_t value, int target) {
    // A negative target is raised to 0 before the cast; otherwise -1 would become a huge unsigned
    // number that no count reaches. A target of 0 or less therefore succeeds with any value.
    return value < static_cast<uint64_t>(std::max(target, 0)) ? ObjectiveStatus::Failure
                                                              : ObjectiveStatus::Success;
}

/// Shows "value / target" and judges the value against the target.
ObjectiveStatus Progress(std::array<std::string, 4>& text, uint64_t value, int target) {
    SetProgress(text, value, target);
    return AtLeast(value, target);
}

/// The gun's display title from the application controller; its name without one.
std::string GunTypeTitle(GunType gunType) {
    if (const GameController* application = GameController::instance.get())
        if (const MissionUnlocksDetails* details = application->missionUnlocksDetails())
            return details->GetGunTypeTitle(gunType);
    // Reached only without a controller or its details. There is no default case, so a value
    // matching none of the names leaves the switch and throws.
    switch (gunType) {
        case GunType::BasePrimary:
            return "BasePrimary";
        case GunType::BaseSecondary:
            return "BaseSecondary";
        case GunType::RocketPrimary:
            return "RocketPrimary";
        case GunType::RocketSecondary:
            return "RocketSecondary";
        case GunType::LaserPrimary:
            return "LaserPrimary";
        case GunType::LaserSecondary:
            return "LaserSecondary";
    }
    throw ArgumentOutOfRangeError("gunType", static_cast<long long>(gunType));
}

std::string CountText(const char* before, int n, const char* after) {
    return std::string(before) + Constants::Strings::numbers(n) + after;
}

}  // namespace

// ---------------------------------------------------------------- moves

void MaxMovesObjective::OnCreate() {
    SetLabel(stringOptimized, maxMoves == 0 ? "Don't move" : "Max moves");
    ObjectiveBase::OnCreate();
}

ObjectiveStatus MaxMovesObjective::Evaluate() {
    const Statistics* s = MissionStatistics();
    const uint64_t moves = s ? s->moves.GetValueRaw() : 0;
    // Uses SetProgress and its own comparison because Progress judges at-least targets, while this
    // is an upper limit.
    SetProgress(stringOptimized, moves, maxMoves);
    // The limit itself is still allowed: with a maximum of 3, three moves succeed and the fourth
    // fails.
    return moves > static_cast<uint64_t>(maxMoves) ? ObjectiveStatus::Failure : ObjectiveStatus::Success;
}

std::string MaxMovesObjective::GetDescription() {
    return maxMoves == 0 ? "Don't move" : CountText("Max ", maxMoves, " moves");
}

void MinMovesObjective::OnCreate() {
    SetLabel(stringOptimized, minMoves == 1 ? "Move" : "Min moves");
    ObjectiveBase::OnCreate();
}

ObjectiveStatus MinMovesObjective::Evaluate() {
    const Statistics* s = MissionStatistics();
    const uint64_t moves = s ? s->moves.GetValueRaw() : 0;
    // Below the minimum the answer is Failure, not Unresolved: 2 of 5 moves gives Failure, 5 of 5
    // gives Success.
    return Progress(stringOptimized, moves, minMoves);
}

std::string MinMovesObjective::GetDescription() {
    return minMoves == 1 ? "Move" : CountText("Min ", minMoves, " moves");
}

// ---------------------------------------------------------------- kills

void KillEnemiesObjective::OnCreate() {
    SetLabel(stringOptimized, "Kill enemies");
    ObjectiveBase::OnCreate();
}

ObjectiveStatus KillEnemiesObjective::Evaluate() {
    uint64_t kills = 0;
    // Looks up the controller directly because the refresh below changes the statistics, and
    // MissionStatistics hands out a const pointer.
    if (MissionController* controller = MissionController::instance.get())
        if (Statistics* s = controller->statistics()) {
            // The refresh has to come before the read, or the count could be out of date.
            s->RefreshEnemiesKilled();
            kills = s->enemiesKilled.GetValueRaw();
        }
    return Progress(stringOptimized, kills, targetAmount);
}

std::string KillEnemiesObjective::GetDescription() {
    return CountText("Kill ", targetAmount, " enemies");
}

void KillEnemiesByKillingBomberObjective::OnCreate() {
    SetLabel(stringOptimized, "Blow up enemies by killing bomber");
    ObjectiveBase::OnCreate();
}

ObjectiveStatus KillEnemiesByKillingBomberObjective::Evaluate() {
    const Statistics* s = MissionStatistics();
    const uint64_t kills = s ? s->enemiesKilledByKillingBomber.GetValueRaw() : 0;
    return Progress(stringOptimized, kills, targetAmount);
}

std::string KillEnemiesByKillingBomberObjective::GetDescription() {
    return CountText("Blow up ", targetAmount, " enemies by killing bomber");
}

void KillWithSpecificGunObjective::OnCreate() {
    // The label is the whole description, gun title included. It is built once here, and
    // evaluations change only the numbers.
    SetLabel(stringOptimized, description());
    ObjectiveBase::OnCreate();
}

ObjectiveStatus KillWithSpecificGunObjective::Evaluate() {
    const Statistics* s = MissionStatistics();
    const uint64_t kills = s ? s->gunKills.GetGunKillsByGunType(gunType) : 0;
    return Progress(stringOptimized, kills, amount);
}

std::string KillWithSpecificGunObjective::GetDescription() {
    return "Kill " + Constants::Strings::numbers(amount) + " enemies with " + GunTypeTitle(gunType);
}

// ---------------------------------------------------------------- multi-kills and crates

void ScoreMultikillsObjective::OnCreate() {
    SetLabel(stringOptimized, "Score multi-kills");
    ObjectiveBase::OnCreate();
}

ObjectiveStatus ScoreMultikillsObjective::Evaluate() {
    const Statistics* s = MissionStatistics();
    const uint64_t chains = s ? s->multiKills.GetValueRaw() : 0;
    return Progress(stringOptimized, chains, targetAmount);
}

std::string ScoreMultikillsObjective::GetDescription() {
    return CountText("Score ", targetAmount, " multi-kills");
}

void ScoreMultikillSizeObjective::OnCreate() {
    SetLabel(stringOptimized, description());
    ObjectiveBase::OnCreate();
}

ObjectiveStatus ScoreMultikillSizeObjective::Evaluate() {
    const Statistics* s = MissionStatistics();
    const uint64_t highest = s ? s->highestMultiKill.GetValueRaw() : 0;
    // The enumerator's numeric value is the target, so each enumerator must equal the chain length
    // it names; changing those values changes what counts as success.
    return Progress(stringOptimized, highest, static_cast<int>(multikillSize));
}

std::string ScoreMultikillSizeObjective::GetDescription() {
    switch (multikillSize) {
        case MultikillSize::DoubleKill:
            return "Score double kill";
        case MultikillSize::TripleKill:
            return "Score triple kill";
        case MultikillSize::QuadraKill:
            return "Score quadra kill";
        case MultikillSize::PentaKill:
            return "Score penta kill";
        case MultikillSize::HexaKill:
            return "Score hexa kill";
        case MultikillSize::HeptaKill:
            return "Score hepta kill";
    }
    // Reached only by a value without a case above. Evaluate makes no such check and simply
    // compares the number.
    throw ArgumentOutOfRangeError("multikillSize", static_cast<long long>(multikillSize));
}

void DestroyCratesObjective::OnCreate() {
    SetLabel(stringOptimized, "Destroy supply crates");
    ObjectiveBase::OnCreate();
}

ObjectiveStatus DestroyCratesObjective::Evaluate() {
    const Statistics* s = MissionStatistics();
    const uint64_t crates = s ? s->cratesDestroyed.GetValueRaw() : 0;
    return Progress(stringOptimized, crates, targetAmount);
}

std::string DestroyCratesObjective::GetDescription() {
    return CountText("Destroy ", targetAmount, " supply crates");
}

// ---------------------------------------------------------------- accuracy

int ReachAccuracyObjective::RoundedAccuracy() const {
    const Statistics* s = MissionStatistics();
    // Accuracy is stored as a fraction, so 0.5 becomes 50 percent; without statistics it is 0.
    const double percent = s ? static_cast<double>(s->accuracy.GetValueRaw()) * 100.0 : 0.0;
    // Halves go to the even neighbour, as the platform's rounding does.
    return static_cast<int>(std::nearbyint(percent));
}

void ReachAccuracyObjective::OnCreate() {
    SetLabel(stringOptimized, description());
    ObjectiveBase::OnCreate();
}

ObjectiveStatus ReachAccuracyObjective::Evaluate() {
    const int accuracy = RoundedAccuracy();
    // A negative figure is shown as 0, because casting it to unsigned would show the largest table
    // entry.
    SetProgress(stringOptimized, static_cast<uint64_t>(std::max(accuracy, 0)), targetAccuracy);
    // The rounded percentage is judged, so the verdict agrees with the number on screen: 74.6
    // percent meets a target of 75.
    return accuracy < targetAccuracy ? ObjectiveStatus::Failure : ObjectiveStatus::Success;
}

// The achievement looks at the accuracy reached, not at the target, so a 50 percent challenge
// finished at 100 percent counts too. Rounding applies here as well: 99.6 percent passes as 100.
void ReachAccuracyObjective::OnResolved() {
    // Only a challenge met counts toward the achievement: a defeat fails every open objective,
    // and perfect accuracy in a lost mission is no achievement.
    if (status() == ObjectiveStatus::Success && RoundedAccuracy() >= 100)
        if (SocialManager* social = SocialManager::instance.get())
            social->AddProgress(AchievementType::AbsoluteAccuracy, 1);
}

std::string ReachAccuracyObjective::GetDescription() {
    return CountText("Reach ", targetAccuracy, "% accuracy");
}

// ---------------------------------------------------------------- towers

void DeploySpecificTowerObjective::OnCreate() {
    SetLabel(stringOptimized, description());
    ObjectiveBase::OnCreate();
}

ObjectiveStatus DeploySpecificTowerObjective::Evaluate() {
    const Statistics* s = MissionStatistics();
    // With the None type, or without statistics, the count is zero and no per-type lookup is made.
    const uint64_t built =
        s && towerType != TowerType::None ? s->towersBuilt.GetTowersBuiltByTowerType(towerType) : 0;
    if (specificTypeOnly) {
        // In this mode the text stays at 0 / 1 and does not follow the number of towers built.
        stringOptimized[0] = Constants::Strings::numbers(0);
        stringOptimized[2] = Constants::Strings::numbers(1);
        const uint64_t all = s ? s->towersBuilt.towersBuilt() : 0;
        // Any tower of another type makes the two counts differ: 3 of this type out of 4 in all
        // fails. With nothing built both are zero, and deployAtLeastOne decides between Unresolved
        // and Success.
        if (built != all) return ObjectiveStatus::Failure;
        if (deployAtLeastOne && built == 0) return ObjectiveStatus::Unresolved;
        return ObjectiveStatus::Success;
    }
    return Progress(stringOptimized, built, amount);
}

std::string DeploySpecificTowerObjective::GetDescription() {
    const std::string type(TowerTypeName(towerType));
    // The amount plays no part in this mode, neither here nor in Evaluate.
    if (specificTypeOnly) return "Deploy " + type + " towers only";
    return "Deploy " + Constants::Strings::numbers(amount) + " " + type + " towers";
}

// ---------------------------------------------------------------- boss

void DefeatBossInUnderSecondsObjective::OnCreate() {
    SetLabel(stringOptimized, description());
    // Blanks the slash and the target, leaving only the remaining seconds and the label. This must
    // follow SetLabel, which fills both parts.
    stringOptimized[1].clear();
    stringOptimized[2].clear();
    ObjectiveBase::OnCreate();
}

void DefeatBossInUnderSecondsObjective::OnAfterFrame() {
    IndeterminateObjectiveBase::OnAfterFrame();
    // The clock runs only between the boss's appearance and its death, so time spent before the
    // fight does not count.
    if (_bossSpawned && !_bossKilled) _timeTotal += engine::Time::deltaTime();
}

ObjectiveStatus DefeatBossInUnderSecondsObjective::Evaluate() {
    // Only whole seconds count. With a limit of 60, a total of 59.9 floors to 59, shows 1 second
    // left and is still within time; at 60.0 the display reaches 0 and a living boss means
    // Failure.
    const int elapsed = static_cast<int>(std::floor(_timeTotal));
    stringOptimized[0] = Constants::Strings::numbers(std::max(seconds - elapsed, 0));
    // Until the boss appears there is nothing to judge, and the display holds the full limit
    // because the clock has not started.
    if (!_bossSpawned) return ObjectiveStatus::Unresolved;
    if (_bossKilled) return ObjectiveStatus::Success;
    return elapsed < seconds ? ObjectiveStatus::Success : ObjectiveStatus::Failure;
}

std::string DefeatBossInUnderSecondsObjective::GetDescription() {
    return "Kill the boss in " + Constants::Strings::numbers(seconds) + " seconds";
}

}  // namespace game
