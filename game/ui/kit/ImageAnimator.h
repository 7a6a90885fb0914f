#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "game/ui/kit/UIAnimator.h"

namespace game {

/// An image's animator: its own configurations and those of the image. Binding gives the
/// image its own material.
class ImageAnimator : public UIAnimator {
public:
    static void Describe(engine::Fields<ImageAnimator>& f) {
        f.Base<UIAnimator>();
        f.Field("_image", &ImageAnimator::_image);
        f.Field("_animationConfigurationsImage", &ImageAnimator::_animationConfigurationsImage);
    }
    engine::Ref<engine::Image> _image;
    std::vector<engine::Ref<AnimationImageBase>> _animationConfigurationsImage;

    engine::Image* image() const { return _image.get(); }

    void Initialize() override {
        UIAnimator::Initialize();
        if (_image) _image->MakeOwnMaterial();
        InstantiateAnimations(_animationConfigurationsImage, _image.get());
    }
    int GetAnimationConfigurationsCount() const override {
        return UIAnimator::GetAnimationConfigurationsCount() +
               static_cast<int>(_animationConfigurationsImage.size());
    }

    /// Restarts, shows `sprite`, and lets the instances read it.
    void Play(const std::string& sprite) {
        Restart();
        if (_image) _image->sprite = sprite;
        OnTargetStateRestarted();
    }
    using UIAnimator::Play;
    const std::string& Get() const {
        static const std::string none;
        return _image ? _image->sprite : none;
    }
};

}  // namespace game
