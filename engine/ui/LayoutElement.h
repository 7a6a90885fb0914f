#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"

namespace engine {

/// Overrides the sizes a layout group reads from an element (a value below 0 is unset and
/// leaves the element's own), or takes the element out of its group's layout.
class LayoutElement : public Behaviour {
public:
    static void Describe(Fields<LayoutElement>& f) {
        f.Base<Behaviour>();
        f.Field("ignoreLayout", &LayoutElement::ignoreLayout);
        f.Field("minWidth", &LayoutElement::minWidth);
        f.Field("minHeight", &LayoutElement::minHeight);
        f.Field("preferredWidth", &LayoutElement::preferredWidth);
        f.Field("preferredHeight", &LayoutElement::preferredHeight);
        f.Field("flexibleWidth", &LayoutElement::flexibleWidth);
        f.Field("flexibleHeight", &LayoutElement::flexibleHeight);
    }
    bool ignoreLayout = false;
    float minWidth = -1.0f, minHeight = -1.0f;              ///< canvas units; < 0 unset
    float preferredWidth = -1.0f, preferredHeight = -1.0f;  ///< canvas units; < 0 unset
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;    ///< shares of the surplus; < 0 unset
};

}  // namespace engine
