#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "game/shell/foundation/FadeInOutBase.h"

namespace game {

/// The health bar's icon of one kind of status effect. It fades in and out in real time by
/// changing its layout element's preferred width, so its neighbours in the row slide together;
/// a completed fade-out deactivates it and, when it came from a pool, puts it back there.
class StatusEffectIcon final : public FadeInOutBase {
public:
    StatusEffectIcon() { duration = 0.5f; }
    static void Describe(engine::Fields<StatusEffectIcon>& f) { f.Base<FadeInOutBase>(); }
    TimeKind timeKind() const override { return TimeKind::Unscaled; }

    engine::Image* image() const { return _image.get(); }
    float initialPreferredWidth() const { return _initialPreferredWidth; }

    void OnCreate() override;

protected:
    void Lerp(float t) override;
    void OnFaded(FadeDirection direction) override;

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::LayoutElement> _layoutElement;
    float _initialPreferredWidth = 0.0f;
};

}  // namespace game
