/*
 * Plays the feedback of a shot on one muzzle. Initialize must run first, since OnShot and Update
 * use only the kickbacks it made.
 */
#include "game/combat/Barrel.h"

namespace game {

void Barrel::Initialize(const KickbackConfiguration& barrelConfiguration,
                        const KickbackConfiguration& additiveConfiguration) {
    _kickbackBarrelConfiguration = barrelConfiguration;
    _kickbackAdditiveConfiguration = additiveConfiguration;
    // Dropping the old kickbacks lets Initialize run again without leaving duplicates.
    _kickback.reset();
    _kickbacksAdditive.clear();
    if (kickbackBarrelTarget) _kickback.emplace(std::vector{kickbackBarrelTarget}, _kickbackBarrelConfiguration);
    if (!kickbackAdditiveTargets.empty()) {
        _kickbacksAdditive.reserve(8);
        _kickbacksAdditive.emplace_back(kickbackAdditiveTargets, _kickbackAdditiveConfiguration);
    }
}

void Barrel::OnShot() {
    if (_kickback) _kickback->Play();
    if (!_kickbacksAdditive.empty()) {
        bool played = false;
        for (Kickback& k : _kickbacksAdditive) {
            // Brings the kickback up to date before the test, so one that has just finished can be
            // reused for this shot.
            k.Update();
            if (!k.isPlaying()) {
                k.Play();
                played = true;
                break;
            }
        }
        // Every kickback is still running, so another is added: three overlapping shots end up
        // with three, which later shots reuse.
        if (!played) {
            _kickbacksAdditive.emplace_back(kickbackAdditiveTargets, _kickbackAdditiveConfiguration);
            _kickbacksAdditive.back().Play();
        }
    }
    if (ProjectileShellEjector* ejector = projectileShellEjector.get()) ejector->InvokeEject();
    if (ReloadAnimation* reload = reloadAnimation.get()) reload->Reload(1);
}

void Barrel::Update() {
    if (_kickback) _kickback->Update();
    for (Kickback& k : _kickbacksAdditive) k.Update();
}

}  // namespace game
