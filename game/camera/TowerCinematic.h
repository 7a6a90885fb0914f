#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Tower.h"

namespace game {

/// A scripted cinematic working on a target object of type T; plays by itself when created
/// unless `autoPlay` is off.
template <typename T>
class CinematicBase : public engine::Behaviour {
public:
    template <typename Self>
    static void DescribeBase(engine::Fields<Self>& f) {
        f.template Base<engine::Behaviour>();
        f.Field("target", &Self::target);
        f.Field("autoPlay", &Self::autoPlay);
    }

    engine::Ref<T> target;
    bool autoPlay = true;

    virtual void Play() = 0;
    virtual void Stop() = 0;

    void OnCreate() override {
        if (!target) engine::Log::Error("Cinematic 'target' parameter is null.");
        if (autoPlay) Play();
    }
};

/// Makes a tower's guns shoot at an object: every weapon slot goes to the AI, aimed at the
/// first collider under `shootAt`. Without a tower `Play` and `Stop` do nothing.
class TowerCinematic : public CinematicBase<Tower> {
public:
    static void Describe(engine::Fields<TowerCinematic>& f) {
        DescribeBase(f);
        f.Field("shootAt", &TowerCinematic::shootAt);
    }
    static void Methods(engine::MethodTable<TowerCinematic>& m) {
        m.Base<engine::Behaviour>();
        m.Method("Play", &TowerCinematic::Play).Method("Stop", &TowerCinematic::Stop);
    }

    engine::Ref<engine::Transform> shootAt;

    void Play() override { SetTowerGunsTarget(shootAt.get()); }
    /// Leaves the slots with the AI, aimed at nothing.
    void Stop() override { SetTowerGunsTarget(nullptr); }
    void SetTowerGunsTarget(engine::Transform* aimAt);

    void OnCreate() override;
};

}  // namespace game
