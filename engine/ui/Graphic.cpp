/*
 * Keeps the shared list of enabled graphics and answers for each one which material it draws with,
 * how its state tint fades and whether a pointer ray hits it. A fade is only recorded when
 * requested; later UpdateCrossFade calls work out the tint from the clock.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Graphic*>& Registry() {
    static std::vector<Graphic*> list = [] {
        std::vector<Graphic*> v;
        v.reserve(1024);
        return v;
    }();
    return list;
}
void Unregister(Graphic* g) {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), g), list.end());
}
}  // namespace

// This is the live list: enabling or disabling a graphic while looping over it changes it
// underfoot.
const std::vector<Graphic*>& Graphic::registered() {
    return Registry();
}

void Graphic::OnEnable() {
    auto& list = Registry();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void Graphic::OnDisable() {
    Unregister(this);
}
Graphic::~Graphic() {
    Unregister(this);
}

Material& Graphic::drawnMaterial() {
    return material ? *material : Canvas::GetDefaultCanvasMaterial();
}

Material& Graphic::MakeOwnMaterial() {
    auto copy = std::make_unique<Material>(drawnMaterial());
    // Repointed before the old copy is released on the next line, since the material just copied
    // may be that very one.
    material = copy.get();
    _ownMaterial = std::move(copy);
    return *_ownMaterial;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = target;
    if (!useAlpha) to.a = stateTint.a;
    // Also keeps a zero duration away from the division in UpdateCrossFade, and cancels a fade
    // under way.
    if (duration <= 0.0f) {
        stateTint = to;
        _fading = false;
        return;
    }
    // Starts from the tint as it is now, so a fade that interrupts another does not jump.
    _fadeFrom = stateTint;
    _fadeTo = to;
    _fadeRealTime = ignoreTimeScale;
    _fadeStart = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    _fadeDuration = duration;
    _fading = true;
}

void Graphic::UpdateCrossFade() {
    if (!_fading) return;
    const float now = _fadeRealTime ? Time::unscaledTime() : Time::time();
    // Started at 10 with duration 0.2, a call at 10.05 gives t = 0.25.
    const float t = std::clamp((now - _fadeStart) / _fadeDuration, 0.0f, 1.0f);
    stateTint = Color::Lerp(_fadeFrom, _fadeTo, t);
    _fading = t < 1.0f;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect || !rect->screenRect().Contains(screenPoint)) return false;
    bool groupsDone = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
                if (groupsDone || !group->enabled()) continue;
                if (!group->blocksRaycasts) return false;
                stop = stop || group->ignoreParentGroups;
            } else if (auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get())) {
                auto* b = dynamic_cast<const Behaviour*>(c.get());
                if (b && !b->enabled()) continue;
                if (!filter->IsRaycastLocationValid(screenPoint)) return false;
            }
        }
        // Applied only after the whole object is checked, so the order of its components does not
        // matter. From here up groups are skipped, but filters are still asked.
        groupsDone = groupsDone || stop;
    }
    return true;
}

}  // namespace engine
