#include "game/ui/hud/AbilityUI.h"

#include <cmath>
#include <string>

#include "game/shell/foundation/Constants.h"

namespace game {

IAbility* AbilityUI::ability() const {
    return dynamic_cast<IAbility*>(_ability.get());
}

void AbilityUI::SetAbility(IAbility* value) {
    IAbility* old = ability();
    _ability = dynamic_cast<engine::Behaviour*>(value);
    OnAbilityChanged(old, value);
}

void AbilityUI::OnCreate() {
    OnCreated();
}

void AbilityUI::OnCreated() {
    if (!_image) _image = gameObject().GetComponent<engine::Image>();
    if (engine::Image* i = _image.get()) {
        i->type = engine::Image::Type::Filled;
        i->fillMethod = engine::Image::FillMethod::Radial360;
        i->fillOrigin = 2;  // top
        i->fillClockwise = false;
    }
    if (!_text) _text = FirstActiveLabel();
}

engine::TextLabel* AbilityUI::FirstActiveLabel() const {
    // Active by the objects' own flags up to this one: on creation the hierarchy is still being
    // made live, so the components' own active state is not settled yet.
    for (engine::TextLabel* label : gameObject().GetComponentsInChildren<engine::TextLabel>(true)) {
        bool active = true;
        for (const engine::Transform* t = &label->transform(); t && active; t = t->parent()) {
            active = t->gameObject().activeSelf();
            if (&t->gameObject() == &gameObject()) break;
        }
        if (active) return label;
    }
    return nullptr;
}

void AbilityUI::Step() {
    engine::TextLabel* label = _text.get();
    IAbility* a = ability();
    if (!label || !a) return;
    const Cooldown& cooldown = a->currentCooldown();
    // A ready ability shows no number: a "0" on a ready fire button reads as "no shots left".
    static const std::string ready;
    const std::string& shown =
        cooldown.isRunning() ? Constants::Strings::numbers(
                                   static_cast<int>(std::ceil(cooldown.endTime() - engine::Time::time())))
                             : ready;
    if (label->text != shown) label->text = shown;
}

void AbilityImage::Step() {
    AbilityUI::Step();
    IAbility* a = ability();
    engine::Image* i = image();
    if (!a || !i) return;
    if (glowWhileAlternateAbilityAvailable && a->HasAlternateAbility() && a->alternateModeActive()) {
        i->SetFillAmount(1.0f);
        i->color = alternateAbilityGlowGradient.Evaluate(std::fmod(engine::Time::unscaledTime(), 1.0f));
        return;
    }
    const Cooldown& cooldown = a->currentCooldown();
    i->SetFillAmount(cooldown.isRunning() ? 1.0f - cooldown.t() : 0.0f);
    i->color = engine::Color::white;
}

}  // namespace game
