/*
 * Casts a ray straight down each frame and eases the object's y toward the hit plus the hover
 * height. A miss travels as NaN, which both callers test before using the value.
 */
#include "game/camera/CameraSmoothHover.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace game {

float CameraSmoothHover::GetTerrainHitY() const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().position(), engine::Vector3(0.0f, -1.0f, 0.0f), hit,
                                  raycastMaxDistance, layerMask))
        return std::numeric_limits<float>::quiet_NaN();
    return hit.point.y;
}

void CameraSmoothHover::OnCreate() {
    if (!autoHoverHeight) return;
    const float y = transform().position().y;
    const float hitY = GetTerrainHitY();
    // At y 60 over terrain at 10 the height becomes 50; with no terrain, y itself serves.
    hoverHeight = std::isnan(hitY) ? y : std::fabs(hitY - y);
}

void CameraSmoothHover::OnFrame() {
    const float hitY = GetTerrainHitY();
    if (std::isnan(hitY)) return;
    engine::Vector3 p = transform().position();
    p.y = engine::Mathf::Lerp(p.y, hitY + hoverHeight, engine::Time::deltaTime() * hoverSpeed);
    transform().SetPosition(p);
}

}  // namespace game
