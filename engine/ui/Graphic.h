#pragma once

#include "engine/serialize/Fields.h"

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"

namespace engine {

/// A component that can veto a pointer ray at a point of its object (the graphic's own and
/// those above it are asked).
struct ICanvasRaycastFilter {
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

/// A drawn element of the interface (an image, a label): its colour and whether pointer rays
/// stop on it. Enabled graphics are registered for the raycasters.
///
/// A ray hits it when it is active and enabled, `raycastTarget`, its rectangle contains the
/// point, every raycast filter on it and above it passes, and no enabled canvas group on it or
/// above it (up to one with `ignoreParentGroups`) has `blocksRaycasts` off. Alpha and
/// `interactable` play no part: an invisible image still blocks.
class Graphic : public Behaviour {
public:
    static void Describe(Fields<Graphic>& f) {
        f.Base<Behaviour>();
        f.Field("color", &Graphic::color);
        f.Field("raycastTarget", &Graphic::raycastTarget);
        f.Field("material", &Graphic::material);
    }
    Color color = Color::white;
    bool raycastTarget = true;  ///< catches pointer input over its rectangle
    /// Drawn with, when set. A material with the float "_MaskT" masks the graphic: it is drawn
    /// with its opacity times (1 - "_MaskT"), so a mark fades in as "_MaskT" falls from 1 to 0.
    Ref<Material> material;
    /// Multiplies `color` when drawn: a selectable's state tint (run-time only).
    Color stateTint = Color::white;

    /// The rule above, for a point in screen pixels.
    bool Raycast(Vector2 screenPoint) const;

    /// Fades `stateTint` to `target` over `duration` seconds (real time when
    /// `ignoreTimeScale`, else game time; 0: at once); without `useAlpha` the tint's alpha is
    /// kept. The interface's update of each frame moves it on.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    /// Moves a running cross-fade to now (the interface's update calls it).
    void UpdateCrossFade();

    /// The material it is drawn with: `material` when set, else the interface's shared default.
    Material& drawnMaterial();
    bool hasOwnMaterial() const { return _ownMaterial && material.get() == _ownMaterial.get(); }
    /// Gives the graphic its own copy of the material it is drawn with now (as `material`), and
    /// returns it.
    Material& MakeOwnMaterial();

    /// The enabled graphics of every world, in the order they were enabled.
    static const std::vector<Graphic*>& registered();

    void OnEnable() override;
    void OnDisable() override;
    ~Graphic() override;

private:
    std::unique_ptr<Material> _ownMaterial;
    Color _fadeFrom, _fadeTo;
    float _fadeStart = 0.0f, _fadeDuration = 0.0f;
    bool _fading = false, _fadeRealTime = true;
};

}  // namespace engine
