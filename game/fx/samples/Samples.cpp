/*
 * Small sample components driven by the engine's callbacks: start hooks fetch references, frame
 * hooks read input, move objects or sample audio, and a GUI hook draws sliders. The piston divides
 * its work between two callbacks, with the frame hook only setting a flag that the physics step
 * acts on and clears. The shader demo keeps the slider values in its own fields and writes them to
 * the material on every GUI call.
 */
#include "game/fx/samples/Samples.h"

#include <algorithm>

#include "engine/audio/AudioSpectrum.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace game {

void tst0::OnStart() {
    // A shaker set through the serialized field wins; the lookup on this object is only the
    // fallback.
    if (!randomShaker) randomShaker = gameObject().GetComponent<SpringCameraRandomShaker>();
}

void tst0::OnFrame() {
    if (engine::Input::GetMouseButtonDown(0) && randomShaker) randomShaker->doRandomShake();
}

void Movement::OnFrame() {
    // Scaling by the frame time makes this a speed: 3 units a second over a 0.02 s frame moves
    // 0.06 along each local axis.
    transform().Translate(nMovement * engine::Time::deltaTime(), engine::Space::Self);
}

void Piston::OnStart() {
    _body = gameObject().GetComponent<engine::Rigidbody>();
    _start = transform().position();
}

void Piston::OnFrame() {
    if (engine::Input::GetKeyDown("Space")) _extending = true;
}

void Piston::OnPhysicsStep() {
    if (!_body) return;
    const float step = speed * engine::Time::fixedDeltaTime();
    const engine::Vector3 p = _body->position();
    const float height = p.y - _start.y;
    if (_extending && height < extendLength) {
        // Clamped so the last step cannot overshoot. With the defaults and a 0.02 s step, step is
        // 0.12, so height 0.96 gives min(1.08, 1.0) = 1.0 and the flag clears.
        const float to = std::min(height + step, extendLength);
        // x and z come from the body's current position, so only the height is driven from here.
        _body->MovePosition({p.x, _start.y + to, p.z});
        if (to >= extendLength) _extending = false;
    } else if (!_extending && height > 0.0f) {
        // Back down, and no lower than where it started.
        _body->MovePosition({p.x, _start.y + std::max(height - step, 0.0f), p.z});
    }
}

void SpectrumAnalyzer::OnFrame() {
    // Only a raw pointer is passed, so the count must not exceed the array's 1024 floats.
    engine::AudioSpectrum::GetSpectrumData(_spectrum.data(), 1024, 0);
}

void EditShaderDemo::OnGUI(engine::Gui& gui) {
    rVal = gui.VerticalSlider({10.0f, 10.0f, 10.0f, 100.0f}, rVal, 1.0f, 0.0f);
    gVal = gui.VerticalSlider({30.0f, 10.0f, 10.0f, 100.0f}, gVal, 1.0f, 0.0f);
    bVal = gui.VerticalSlider({50.0f, 10.0f, 10.0f, 100.0f}, bVal, 1.0f, 0.0f);
    gui.Box({10.0f, 115.0f, 50.0f, 22.0f}, "R G B");
    gui.Label({10.0f, 145.0f, 80.0f, 20.0f}, "Gloss");
    gloss = gui.HorizontalSlider({90.0f, 150.0f, 150.0f, 10.0f}, gloss, 0.0f, 4.0f);
    gui.Label({10.0f, 170.0f, 80.0f, 20.0f}, "Specular");
    specular = gui.HorizontalSlider({90.0f, 175.0f, 150.0f, 10.0f}, specular, 0.0f, 1.0f);
    gui.Label({10.0f, 195.0f, 80.0f, 20.0f}, "Metalness");
    metalness = gui.HorizontalSlider({90.0f, 200.0f, 150.0f, 10.0f}, metalness, 0.0f, 1.0f);
    auto* renderer = gameObject().GetComponent<engine::Renderer>();
    // Without a renderer or material the sliders still work and keep their values; only the writes
    // are skipped.
    if (engine::Material* m = renderer ? renderer->material() : nullptr) {
        m->SetColor("_Color", engine::Color(rVal, gVal, bVal, 1.0f));
        m->SetFloat("_Gloss", gloss);
        m->SetFloat("_Specular", specular);
        m->SetFloat("_Metalness", metalness);
    }
}

}  // namespace game
