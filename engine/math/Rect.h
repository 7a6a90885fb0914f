/*
 * A plain rectangle value stored as corner and size, with the far corner and centre computed on
 * request.
 */
#pragma once

#include "engine/serialize/Fields.h"

#include "engine/math/Types.h"

namespace engine {

/// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // Pairs each name with its member; a member added to the struct is not described until it is
    // listed here.
    static void Describe(Fields<Rect>& f) {
        f.Field("x", &Rect::x);
        f.Field("y", &Rect::y);
        f.Field("width", &Rect::width);
        f.Field("height", &Rect::height);
    }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included.
    bool Contains(const Vector2& p) const {
        // A zero size still contains its corner. A width of -2 at x = 0 would need p.x >= 0 and
        // p.x <= -2, so nothing is inside.
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

}  // namespace engine
