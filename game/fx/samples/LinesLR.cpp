/*
 * Draws strokes with the mouse as child line objects and turns them with the arrow keys. OnFrame
 * converts the mouse position into the object's local space, links it to the previous point
 * through AddLine and remembers it for later links. AddLine creates one object per segment and
 * stops at the line limit, while ClearLines drops both lines and points.
 */
#include "game/fx/samples/LinesLR.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"

namespace game {

void LinesLR::OnFrame() {
    using engine::Input;
    const bool slow = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
    // At speed 100 and a 0.02 s frame this is 2 degrees, or 0.2 with Shift held.
    const float turn = speed * (slow ? 0.1f : 1.0f) * engine::Time::deltaTime();
    engine::Transform& t = transform();
    if (Input::GetKey("Left")) t.Rotate({0.0f, 1.0f, 0.0f}, turn, engine::Space::World);
    if (Input::GetKey("Right")) t.Rotate({0.0f, 1.0f, 0.0f}, -turn, engine::Space::World);
    if (Input::GetKey("Up")) t.Rotate({1.0f, 0.0f, 0.0f}, turn, engine::Space::World);
    if (Input::GetKey("Down")) t.Rotate({1.0f, 0.0f, 0.0f}, -turn, engine::Space::World);
    if (Input::GetKeyDown("C")) ClearLines();

    if (Input::GetMouseButton(0)) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        const engine::Vector3 mouse = Input::mousePosition();
        // For a camera looking along +z this depth reaches the plane z = 0: a camera at z = -10
        // gives 10.
        const float depth = -camera->transform().position().z;
        const engine::Vector3 p =
            t.InverseTransformPoint(camera->ScreenToWorldPoint({mouse.x, mouse.y, depth}));
        // The first point of a stroke has nothing to connect to and is only stored.
        if (_hasLast) {
            AddLine(_last, p, true);
            // The new point is added after this loop, so it is not linked to itself. Earlier
            // points less than 1 unit away each have about a one in ten chance of a thin line.
            for (const engine::Vector3& q : _points)
                if (engine::Magnitude(q - p) < 1.0f && engine::Random::value() < 0.1f) AddLine(q, p, false);
        }
        _points.push_back(p);
        _last = p;
        _hasLast = true;
    } else if (Input::GetMouseButtonUp(0)) {
        _hasLast = false;
    }
}

void LinesLR::AddLine(const engine::Vector3& a, const engine::Vector3& b, bool large) {
    // Bounded: a held button would otherwise make objects without end.
    if (static_cast<int>(_lines.size()) >= kMaxLines) return;
    // Each material is made on first use and then shared by its lines, so later changes to the
    // colour fields do not reach it.
    std::unique_ptr<engine::Material>& material = large ? _largeMaterial : _smallMaterial;
    if (!material) {
        material = std::make_unique<engine::Material>(large ? "LinesLarge" : "LinesSmall");
        material->shader = shader;
        material->SetColor(large ? lineColorLarge : lineColorSmall);
    }
    engine::GameObject* o =
        engine::GameObject::Create("canvas" + std::to_string(_canvasIndex++), &transform());
    auto* line = o->AddComponent<engine::LineRenderer>();
    // Local positions make the lines turn with the parent object.
    line->useWorldSpace = false;
    line->SetPositionCount(2);
    line->SetPosition(0, a);
    line->SetPosition(1, b);
    line->startWidth = line->endWidth = large ? lineSizeLarge : lineSizeSmall;
    line->startColor = line->endColor = large ? lineColorLarge : lineColorSmall;
    line->SetSharedMaterial(material.get());
    _lines.push_back(o);
}

void LinesLR::ClearLines() {
    for (auto& line : _lines)
        if (line) engine::Destroy(line.get());
    _lines.clear();
    _points.clear();
    // Ends the stroke, so a button still held does not draw a line from an erased point.
    _hasLast = false;
}

void LinesLR::OnGUI(engine::Gui& gui) {
    gui.Label({10.0f, 10.0f, 400.0f, 20.0f}, "LR. Cursor keys to rotate (with Shift for slow)");
    char text[64];
    std::snprintf(text, sizeof text, "Drawin %d lines. 'C' to clear",
                  _canvasIndex + static_cast<int>(_points.size()));
    gui.Label({10.0f, 30.0f, 400.0f, 20.0f}, text);
}

}  // namespace game
