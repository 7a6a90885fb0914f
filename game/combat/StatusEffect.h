#pragma once

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The kinds of status effect; also the index of each kind's aggregator in a target's registry.
enum class StatusEffectType { SlowMovement = 0, Healing = 1, EnergyShield = 2, Corrosion = 3 };
inline constexpr int StatusEffectTypeCount = 4;

inline void DescribeEnum(engine::EnumValues<StatusEffectType>& e) {
    e.Value("SlowMovement", StatusEffectType::SlowMovement)
        .Value("Healing", StatusEffectType::Healing)
        .Value("EnergyShield", StatusEffectType::EnergyShield)
        .Value("Corrosion", StatusEffectType::Corrosion);
}
const char* ToString(StatusEffectType type);

/// How an add treats an instance of the same effect from the same source: keep it, restart it,
/// or add another beside it.
enum class StatusEffectInstanceAddMode { SingleKeep = 0, SingleReplace = 1, MultiStack = 2 };

inline void DescribeEnum(engine::EnumValues<StatusEffectInstanceAddMode>& e) {
    e.Value("SingleKeep", StatusEffectInstanceAddMode::SingleKeep)
        .Value("SingleReplace", StatusEffectInstanceAddMode::SingleReplace)
        .Value("MultiStack", StatusEffectInstanceAddMode::MultiStack);
}

/// A durations below this many seconds means "no time limit": the instance lasts until removed.
inline constexpr float StatusEffectUnlimitedDuration = 0.0001f;

/// A status effect as a configuration asset: what it does and for how long. Applying it to a
/// target makes an instance in the target's registry.
class StatusEffect : public engine::Asset {
public:
    static void Describe(engine::Fields<StatusEffect>& f) { f.Field("_duration", &StatusEffect::_duration); }

    virtual StatusEffectType statusEffectType() const = 0;
    /// Seconds of game time an instance lasts; below 0.0001 (the default -1, or 0) it lasts
    /// until it is removed.
    virtual float duration() const { return _duration; }
    bool hasTimeLimit() const { return duration() >= StatusEffectUnlimitedDuration; }

    float _duration = -1.0f;
};

/// Takes a share of the target's speed away; 1 stops it.
class StatusEffectSlowMovement : public StatusEffect {
public:
    static void Describe(engine::Fields<StatusEffectSlowMovement>& f) {
        f.Base<StatusEffect>();
        f.Field("_percentage", &StatusEffectSlowMovement::_percentage);
    }
    StatusEffectType statusEffectType() const override { return StatusEffectType::SlowMovement; }
    float percentage() const { return _percentage; }

    float _percentage = 0.0f;
};

/// Heals each health component of the target, health points per second.
class StatusEffectHealing : public StatusEffect {
public:
    static void Describe(engine::Fields<StatusEffectHealing>& f) {
        f.Base<StatusEffect>();
        f.Field("_rate", &StatusEffectHealing::_rate);
    }
    StatusEffectType statusEffectType() const override { return StatusEffectType::Healing; }
    float rate() const { return _rate; }

    float _rate = 0.0f;
};

/// Removes a share of the damage that reaches the target's health through `Health::Decrease`.
class StatusEffectEnergyShield : public StatusEffect {
public:
    static void Describe(engine::Fields<StatusEffectEnergyShield>& f) {
        f.Base<StatusEffect>();
        f.Field("_damageDeflection", &StatusEffectEnergyShield::_damageDeflection);
    }
    StatusEffectType statusEffectType() const override { return StatusEffectType::EnergyShield; }
    float damageDeflection() const { return _damageDeflection; }

    float _damageDeflection = 0.5f;
};

/// Damages each health component of the target, points per second (shields reduce it).
class StatusEffectCorrosion : public StatusEffect {
public:
    static void Describe(engine::Fields<StatusEffectCorrosion>& f) {
        f.Base<StatusEffect>();
        f.Field("_rate", &StatusEffectCorrosion::_rate);
    }
    StatusEffectType statusEffectType() const override { return StatusEffectType::Corrosion; }
    float rate() const { return _rate; }

    float _rate = 0.0f;
};

/// A source identity without fields: areas that name the same context asset count as one
/// source, so their effects replace each other instead of stacking.
class StatusEffectContext : public engine::Asset {};

}  // namespace game
