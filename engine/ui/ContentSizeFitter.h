#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

/// Sizes its own rectangle to its content's minimum or preferred size (that of a layout group
/// or a label on the object) on the chosen axes, in the interface's layout pass.
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    friend void DescribeEnum(EnumValues<FitMode>& e) {
        e.Value("Unconstrained", FitMode::Unconstrained)
            .Value("MinSize", FitMode::MinSize)
            .Value("PreferredSize", FitMode::PreferredSize);
    }
    static void Describe(Fields<ContentSizeFitter>& f) {
        f.Base<Behaviour>();
        f.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
        f.Field("verticalFit", &ContentSizeFitter::verticalFit);
    }
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void OnEnable() override {
        LayoutRebuilder::Enrol(*this);
        CanvasUpdate::Ensure(World::Current());
    }
    void OnDisable() override { LayoutRebuilder::Leave(*this); }
    ~ContentSizeFitter() override { LayoutRebuilder::Leave(*this); }
};

}  // namespace engine
