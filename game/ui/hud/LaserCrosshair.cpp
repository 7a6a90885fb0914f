/*
 * Shows laser heat as a masked foreground image over a background. The heat, held within 0 to 1,
 * sets the material's mask and decides whether the foreground is enabled. Blink only stamps a
 * start time; OnFrame then colours the foreground from the gradient on unscaled time, so it also
 * runs while game time stands still.
 */
#include "game/ui/hud/LaserCrosshair.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value. Its tiny floor makes two zeros compare equal, as
    // the strict test would otherwise ask for 0 < 0.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * 1.4e-45f);
}
}  // namespace

void LaserCrosshair::OnCreated() {
    Crosshair::OnCreated();
    // A copy of its own, so the mask belongs to this gauge alone.
    if (engine::Image* fg = _overheatImageForeground.get()) {
        _foregroundMaterial = &fg->MakeOwnMaterial();
        // Applies heat that was set before the material existed; heat 0.25 gives a mask of 0.75.
        _foregroundMaterial->SetFloat("_MaskT", 1.0f - _overheatT);
    }
}

void LaserCrosshair::SetOverheatT(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    const bool changed = !Approximately(clamped, _overheatT);
    _overheatT = clamped;
    if (changed && _foregroundMaterial) _foregroundMaterial->SetFloat("_MaskT", 1.0f - _overheatT);
    if (engine::Image* fg = _overheatImageForeground.get()) fg->SetEnabled(_overheatT > 0.0f);
}

void LaserCrosshair::Blink() {
    _overheatedBlinkStartTime = engine::Time::unscaledTime();
}

void LaserCrosshair::Show() {
    Crosshair::Show();
    if (engine::Image* bg = _overheatImageBackground.get()) bg->SetEnabled(true);
    if (engine::Image* fg = _overheatImageForeground.get()) fg->SetEnabled(_overheatT > 0.0f);
}

void LaserCrosshair::Hide() {
    Crosshair::Hide();
    if (engine::Image* bg = _overheatImageBackground.get()) bg->SetEnabled(false);
    if (engine::Image* fg = _overheatImageForeground.get()) fg->SetEnabled(false);
}

void LaserCrosshair::OnFrame() {
    if (_overheatedBlinkStartTime < 0.0f) return;
    // A blink of no length ends at once rather than dividing by zero.
    const float t = _overheatedBlinkDuration > 0.0f
                        ? std::clamp((engine::Time::unscaledTime() - _overheatedBlinkStartTime) /
                                         _overheatedBlinkDuration,
                                     0.0f, 1.0f)
                        : 1.0f;
    if (engine::Image* fg = _overheatImageForeground.get()) fg->color = _overheatedBlinkGradient.Evaluate(t);
    // A negative start time means no blink; the gradient's end colour has been applied by now and
    // stays.
    if (t >= 1.0f) _overheatedBlinkStartTime = -1.0f;
}

}  // namespace game
