#include "game/combat/AbilityGroup.h"

namespace game {

namespace {

/// The abilities on an object and on its descendants that are active themselves, judged by
/// their own flags: while a tree is made live, the children's hierarchy flags are set only
/// after this object's creation hooks have run.
void CollectAbilities(const engine::GameObject& object, std::vector<engine::Ref<IAbility>>& out) {
    for (const auto& c : object.components())
        if (auto* ability = dynamic_cast<IAbility*>(c.get())) out.emplace_back(ability);
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (const engine::GameObject& child = t.GetChild(i)->gameObject(); child.activeSelf())
            CollectAbilities(child, out);
}

}  // namespace

Cooldown& AbilityGroup::globalCooldown() {
    if (!_globalCooldown) _globalCooldown.emplace(_config ? _config->globalCooldown() : 0.0f);
    return *_globalCooldown;
}

void AbilityGroup::OnCreate() {
    globalCooldown();
    _abilities.clear();
    CollectAbilities(gameObject(), _abilities);
    if (!_config) {
        engine::Log::Error("AbilityGroup '_config' is not set.", &gameObject());
        SetEnabled(false);
    }
}

}  // namespace game
