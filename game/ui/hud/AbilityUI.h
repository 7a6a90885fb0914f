#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Gradient.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/IAbility.h"

namespace game {

/// The cooldown presentation of one ability: a label with the whole seconds left (from the
/// shared number table, so nothing is formatted per frame) and a radial fill. The ability is
/// held weakly: one destroyed reads as none. Refreshed every frame and once when enabled.
class AbilityUI : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AbilityUI>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_image", &AbilityUI::_image);
        f.Field("_text", &AbilityUI::_text);
    }

    /// The image set in content, else the one on this object.
    engine::Image* image() const { return _image.get(); }
    engine::TextLabel* text() const { return _text.get(); }
    /// The bound ability, or null (none bound, or its component is gone).
    IAbility* ability() const;
    /// Binds a new ability (null unbinds), then `OnAbilityChanged(old, new)`.
    void SetAbility(IAbility* value);

    void OnCreate() final;
    void OnEnable() override { Step(); }
    void OnFrame() override { Step(); }

protected:
    /// On creation: the image made a radial fill from the top, counter-clockwise, so the
    /// sector shrinks as the cooldown runs out; the label is the first active one under it.
    virtual void OnCreated();
    /// One refresh of the label (and, in subclasses, the fill and the button).
    virtual void Step();
    virtual void OnAbilityChanged(IAbility* oldValue, IAbility* newValue) {}

private:
    engine::TextLabel* FirstActiveLabel() const;

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::TextLabel> _text;
    engine::Ref<engine::Behaviour> _ability;  // the ability's component: a weak handle
};

/// An ability's cooldown fill, glowing while an alternate ability is available.
class AbilityImage : public AbilityUI {
public:
    static void Describe(engine::Fields<AbilityImage>& f) {
        f.Base<AbilityUI>();
        f.Field("glowWhileAlternateAbilityAvailable", &AbilityImage::glowWhileAlternateAbilityAvailable);
        f.Field("alternateAbilityGlowGradient", &AbilityImage::alternateAbilityGlowGradient);
    }
    bool glowWhileAlternateAbilityAvailable = false;
    engine::Gradient alternateAbilityGlowGradient;

protected:
    /// The fill: 1 in the glow's colour while the alternate mode is on (with the glow set),
    /// else 1 - the cooldown's t while it runs (0 when ready) in white.
    void Step() override;
};

}  // namespace game
