/*
 * Gives a module its own health list and status-effect registry and ties both to its life.
 * Creation fills them, each frame updates the registry while the module lives, and death empties
 * it before the owner receives the module's parting effects.
 */
#include "game/enemies/EnemyModule.h"

namespace game {

EnemyModule::~EnemyModule() = default;

void EnemyModule::OnCreate() {
    RefillHealthComponents();
    // Both factories are virtual, so they run here and not in a constructor, where a subclass's
    // override would not be reached.
    _globalStatusEffectAggregator = GetGlobalStatusEffectAggregatorInstance();
    _statusEffectTypeBlacklist = GetStatusEffectTypeBlacklist();
}

void EnemyModule::RefillHealthComponents() {
    _healthComponents.clear();
    for (Health* h : gameObject().GetComponentsInChildren<Health>(true)) _healthComponents.emplace_back(h);
}

void EnemyModule::OnChildrenChanged() {
    RefillHealthComponents();
}

std::unique_ptr<IGlobalStatusEffectAggregator> EnemyModule::GetGlobalStatusEffectAggregatorInstance() {
    return std::make_unique<GlobalStatusEffectAggregator<EnemyModule>>(*this);
}

std::unique_ptr<StatusEffectTypeSet> EnemyModule::GetStatusEffectTypeBlacklist() {
    return std::make_unique<StatusEffectTypeSet>(StatusEffectTypeSet{
        StatusEffectType::SlowMovement, StatusEffectType::Healing, StatusEffectType::EnergyShield});
}

void EnemyModule::OnFrame() {
    ModuleBase::OnFrame();
    if (_isAlive && _globalStatusEffectAggregator) _globalStatusEffectAggregator->Update();
}

void EnemyModule::OnKilled(bool ownerIsAlive) {
    ModuleBase::OnKilled(ownerIsAlive);
    // OnFrame stops updating once _isAlive is false, so the update after Clear has to be made
    // here.
    if (_globalStatusEffectAggregator) {
        _globalStatusEffectAggregator->Clear();
        _globalStatusEffectAggregator->Update();
    }
    // With no owner left, or an owner without a registry, the effects are dropped silently.
    if (EnemyBase* owner = _owner.get())
        if (IGlobalStatusEffectAggregator* registry = owner->globalStatusEffectAggregator())
            registry->Add(ownerStatusEffectsOnKilled, this, true, StatusEffectInstanceAddMode::MultiStack);
}

}  // namespace game
