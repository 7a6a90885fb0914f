#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"
#include "game/combat/StatusEffect.h"

namespace game {

/// A sprite and the tint it is drawn with.
class SpriteWithInfo {
public:
    static void Describe(engine::Fields<SpriteWithInfo>& f) {
        f.Field("_sprite", &SpriteWithInfo::_sprite);
        f.Field("_color", &SpriteWithInfo::_color);
    }
    const std::string& sprite() const { return _sprite; }
    const engine::Color& color() const { return _color; }

    std::string _sprite;  ///< texture name under assets/textures
    engine::Color _color = engine::Color::white;
};

/// The icon and tint the health bars show for each kind of status effect.
class StatusEffectIcons : public engine::Asset {
public:
    static void Describe(engine::Fields<StatusEffectIcons>& f) {
        f.Field("_slowMovementIcon", &StatusEffectIcons::_slowMovementIcon);
        f.Field("_healingIcon", &StatusEffectIcons::_healingIcon);
        f.Field("_energyShieldIcon", &StatusEffectIcons::_energyShieldIcon);
        f.Field("_corrosionIcon", &StatusEffectIcons::_corrosionIcon);
    }

    /// The entry of the type; null for a value outside the four kinds.
    const SpriteWithInfo* GetIcon(StatusEffectType statusEffectType) const {
        switch (statusEffectType) {
            case StatusEffectType::SlowMovement:
                return &_slowMovementIcon;
            case StatusEffectType::Healing:
                return &_healingIcon;
            case StatusEffectType::EnergyShield:
                return &_energyShieldIcon;
            case StatusEffectType::Corrosion:
                return &_corrosionIcon;
        }
        return nullptr;
    }

    SpriteWithInfo _slowMovementIcon;
    SpriteWithInfo _healingIcon;
    SpriteWithInfo _energyShieldIcon;
    SpriteWithInfo _corrosionIcon;
};

}  // namespace game
