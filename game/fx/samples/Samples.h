#pragma once

#include <array>

#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Fields.h"
#include "game/fx/samples/SpringCameraShake.h"

namespace game {

/// Shakes its random shaker at each left click.
class tst0 : public engine::Behaviour {
public:
    static void Describe(engine::Fields<tst0>& f) {
        f.Base<engine::Behaviour>();
        f.Field("randomShaker", &tst0::randomShaker);
    }
    engine::Ref<SpringCameraRandomShaker> randomShaker;
    void OnStart() override;
    void OnFrame() override;
};

/// Moves its object by `nMovement` a second along its own axes.
class Movement : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Movement>& f) { f.Base<engine::Behaviour>(); }
    engine::Vector3 nMovement{};
    void OnStart() override { nMovement = {3.0f, 3.0f, 3.0f}; }
    void OnFrame() override;
};

/// A kinematic body that Space pushes up by `extendLength` and that sinks back to where it
/// started.
class Piston : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Piston>& f) {
        f.Base<engine::Behaviour>();
        f.Field("extendLength", &Piston::extendLength).Min(0.0);
        f.Field("speed", &Piston::speed).Min(0.0);
    }
    float extendLength = 1.0f;  ///< units above the start
    float speed = 6.0f;         ///< units a second
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    bool extending() const { return _extending; }

private:
    engine::Ref<engine::Rigidbody> _body;
    engine::Vector3 _start{};
    bool _extending = false;
};

/// Reads the listener's spectrum each frame (and does nothing with it).
class SpectrumAnalyzer : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpectrumAnalyzer>& f) { f.Base<engine::Behaviour>(); }
    void OnFrame() override;
    const std::array<float, 1024>& spectrum() const { return _spectrum; }

private:
    std::array<float, 1024> _spectrum{};
};

/// Sliders for its renderer's colour, gloss, specular and metalness.
class EditShaderDemo : public engine::Behaviour, public engine::GuiDrawer {
public:
    static void Describe(engine::Fields<EditShaderDemo>& f) {
        f.Base<engine::Behaviour>();
        f.Field("rVal", &EditShaderDemo::rVal);
        f.Field("gVal", &EditShaderDemo::gVal);
        f.Field("bVal", &EditShaderDemo::bVal);
    }
    float rVal = 0.5f, gVal = 0.5f, bVal = 0.5f;
    float gloss = 0.0f, specular = 0.0f, metalness = 0.0f;
    void OnEnable() override { engine::GuiSystem::Current().Add(this); }
    void OnDisable() override { engine::GuiSystem::Current().Remove(this); }
    void OnGUI(engine::Gui& gui) override;
};

}  // namespace game
