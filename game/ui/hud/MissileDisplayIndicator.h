#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/RawImage.h"

namespace game {

/// A raw image of the steerable-missile display that shows the missile camera's orientation by
/// scrolling its repeating texture after every frame: the common part of `HorizontalCompass`
/// and `VerticalAttitudeIndicator`. It takes the raw image on its own object on creation and
/// the missile camera (`CameraNavigator.instance.tvMissileCameraInstance`) before its first
/// frame; lacking either, it logs the error and disables itself.
class MissileDisplayIndicator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MissileDisplayIndicator>& f) { f.Base<engine::Behaviour>(); }

    engine::RawImage* rawImage() const { return _rawImage.get(); }
    /// The transform whose orientation it shows; none before its first frame.
    engine::Transform* target() const { return _target.get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnAfterFrame() override;

protected:
    /// The on-creation step, once the raw image is known.
    virtual void OnCreated(engine::RawImage& rawImage) { (void)rawImage; }
    /// Writes the target's orientation into the image (after every frame).
    virtual void Present(engine::RawImage& rawImage, const engine::Transform& target) = 0;

private:
    engine::Ref<engine::RawImage> _rawImage;
    engine::Ref<engine::Transform> _target;
};

}  // namespace game
