/*
 * Shares a fixed set of looping sources among the enemies near the camera. After each frame's
 * updates it collects the living enemies within their own hearing distance, ranks them, and takes
 * as many from the top as there are sources. Sources whose enemy dropped out are released before
 * new enemies capture one, so a freed source can be reused in the same frame. The remaining pass
 * makes the sources in use follow their enemies in position, clip and volume. An enemy and its
 * source point at each other, and only Capture and Release change that pair.
 */
#include "game/missions/EnemyMovementSfx.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraNavigator.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/NavigationAgentStepper.h"
#include "game/missions/MissionController.h"
#include "game/shell/SynchronizeAudioPitchWithTimeScale.h"

namespace game {

namespace {
engine::AudioClip* ClipOf(const EnemyBase& enemy) {
    // Null when the enemy has no movement sound or it is of another type; callers treat both as
    // nothing to play.
    return dynamic_cast<engine::AudioClip*>(enemy.movementSfx());
}
}  // namespace

bool EnemyMovementSfx::AudioSourceWithTarget::isAvailable() const {
    engine::AudioSource* source = _audioSource.get();
    return source && !source->gameObject().activeSelf();
}

bool EnemyMovementSfx::AudioSourceWithTarget::Capture(EnemyBase& enemy) {
    engine::AudioSource* source = _audioSource.get();
    // This check also covers a missing source, so the pointer can be used freely below.
    if (!isAvailable()) {
        engine::Log::Error("AudioSource not available.");
        return false;
    }
    _target = &enemy;
    enemy.SetAudioSourceWithTarget(this);
    // Activating the object is what marks the source as taken; the clip must be set before Play.
    source->gameObject().SetActive(true);
    SyncAudioSourceWithEnemy(*source, enemy);
    source->Play();
    return true;
}

void EnemyMovementSfx::AudioSourceWithTarget::Release() {
    if (engine::AudioSource* source = _audioSource.get()) {
        // Undoes what following an enemy changed. The volume matters most: an enemy without a
        // stepper never has it set and would inherit the last one's loudness.
        source->transform().SetLocalPosition(engine::Vector3(0.0f));
        source->SetVolume(1.0f);
        source->Stop();
        source->gameObject().SetActive(false);
    }
    if (EnemyBase* enemy = _target.get())
        if (enemy->audioSourceWithTarget() == this) enemy->SetAudioSourceWithTarget(nullptr);
    _target = nullptr;
}

engine::AudioSource* EnemyMovementSfx::CreateAndAddAudioSource(engine::GameObject& object) const {
    auto* source = object.AddComponent<engine::AudioSource>();
    source->outputAudioMixer = _audioMixerGroup;
    source->outputVolumeParameter = _audioMixerGroup ? _audioMixerGroupParameter : std::string();
    source->playOnAwake = false;
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->rolloffMode = engine::AudioRolloffMode::Linear;
    source->minDistance = 1.0f;
    source->maxDistance = 200.0f;
    if (!object.GetComponent<SynchronizeAudioPitchWithTimeScale>())
        object.AddComponent<SynchronizeAudioPitchWithTimeScale>();
    return source;
}

engine::AudioSource* EnemyMovementSfx::CreateAndAddAudioSource(engine::GameObject& object,
                                                               const EnemyBase& enemy) const {
    engine::AudioSource* source = CreateAndAddAudioSource(object);
    SyncAudioSourceWithEnemy(*source, enemy);
    return source;
}

void EnemyMovementSfx::SyncAudioSourceWithEnemy(engine::AudioSource& source, const EnemyBase& enemy) {
    source.clip = ClipOf(enemy);
    // Replaces the standard 200 with the enemy's own reach, the same distance that decides whether
    // it is heard at all.
    source.maxDistance = enemy.movementSfxMaxDistance();
}

EnemyMovementSfx::AudioSourceWithTarget* EnemyMovementSfx::GetFirstAvailableAudioSourceWithTarget() {
    for (AudioSourceWithTarget& s : _audioSourcesWithTargets)
        if (s.isAvailable()) return &s;
    return nullptr;
}

bool EnemyMovementSfx::IsSpecialEnemy(const EnemyBase& enemy) {
    return dynamic_cast<const Boss*>(&enemy) != nullptr;  // bombers are bosses too
}

bool EnemyMovementSfx::EnemyComparer(const engine::Vector3& cameraPosition, const EnemyBase& a,
                                     const EnemyBase& b) {
    const bool specialA = IsSpecialEnemy(a), specialB = IsSpecialEnemy(b);
    // Kind decides before distance: a boss 80 m away outranks an ordinary enemy at 5 m.
    if (specialA != specialB) return specialA;
    return engine::SqrMagnitude(a.transform().position() - cameraPosition) <
           engine::SqrMagnitude(b.transform().position() - cameraPosition);
}

void EnemyMovementSfx::BubbleSortEnemies(std::vector<EnemyBase*>& list, int passes,
                                         const engine::Vector3& cameraPosition) {
    const int n = static_cast<int>(list.size());
    const int count = passes < 0 ? n : std::min(passes, n);
    // Each pass settles one more place at the end, so n passes are enough to find the n best
    // without ordering the rest. With ordinary enemies at distances 5, 2, 9, one pass gives 5, 9,
    // 2 and a second 9, 5, 2.
    for (int pass = 0; pass < count; ++pass)
        for (int i = 0; i + 1 < n - pass; ++i)
            // The later one stays only when it ranks higher; ties move on.
            if (!EnemyComparer(cameraPosition, *list[i + 1], *list[i])) std::swap(list[i], list[i + 1]);
}

void EnemyMovementSfx::OnCreate() {
    // Capture hands enemies the address of an entry, so the vector must not reallocate once
    // sources are lent. The clamp keeps a negative count from becoming a huge size.
    _audioSourcesWithTargets.reserve(static_cast<size_t>(std::max(0, _maxAudioSourceCount)));
    for (int i = 0; i < _maxAudioSourceCount; ++i) {
        engine::GameObject* child =
            engine::GameObject::Create("AudioSource " + std::to_string(i), &transform());
        _audioSourcesWithTargets.emplace_back(CreateAndAddAudioSource(*child));
        // Parks the new source: its object becomes inactive, which is what makes it available.
        _audioSourcesWithTargets.back().Release();
    }
}

void EnemyMovementSfx::OnStart() {
    MissionController* mission = MissionController::instance.get();
    _hearableEnemies.reserve(mission ? mission->allEnemies.capacity() : 0);
}

void EnemyMovementSfx::OnAfterFrame() {
    // 1.
    _hearableEnemies.clear();
    CameraNavigator* navigator = CameraNavigator::instance.get();
    engine::Camera* camera = navigator ? navigator->currentCamera() : nullptr;
    MissionController* mission = MissionController::instance.get();
    if (camera && mission) {
        const engine::Vector3 at = camera->transform().position();
        // 2.
        for (const engine::Ref<EnemyBase>& ref : mission->allEnemies) {
            EnemyBase* enemy = ref.get();
            // Dead or inactive enemies drop out here, which takes their source away further down.
            if (!enemy || !enemy->gameObject().activeInHierarchy() || !enemy->isAlive()) continue;
            const float reach = enemy->movementSfxMaxDistance();
            // Squares are compared to avoid a root: a reach of 50 admits squared distances below
            // 2500.
            if (engine::SqrMagnitude(enemy->transform().position() - at) < reach * reach)
                _hearableEnemies.push_back(enemy);
        }
        // 3.
        BubbleSortEnemies(_hearableEnemies, _maxAudioSourceCount, at);
    }
    // 4. The chosen are the last of the list.
    const size_t chosenCount =
        std::min(_hearableEnemies.size(), static_cast<size_t>(std::max(0, _maxAudioSourceCount)));
    // Without a camera or mission the list is empty, this equals its end, and every bound source
    // is released below.
    const auto chosenBegin = _hearableEnemies.end() - static_cast<std::ptrdiff_t>(chosenCount);
    for (AudioSourceWithTarget& s : _audioSourcesWithTargets) {
        EnemyBase* target = s.target();
        if (target && std::find(chosenBegin, _hearableEnemies.end(), target) == _hearableEnemies.end())
            s.Release();
    }
    // 5.
    for (auto it = chosenBegin; it != _hearableEnemies.end(); ++it) {
        EnemyBase* enemy = *it;
        // Enemies that already hold a source keep it, so their loop is not restarted. One without
        // a clip still occupies a chosen place, and a source may then stay idle.
        if (enemy->audioSourceWithTarget() || !ClipOf(*enemy)) continue;
        if (AudioSourceWithTarget* free = GetFirstAvailableAudioSourceWithTarget()) free->Capture(*enemy);
    }
    // 6.
    for (AudioSourceWithTarget& s : _audioSourcesWithTargets) {
        if (s.isAvailable()) continue;
        EnemyBase* target = s.target();
        engine::AudioSource* source = s.audioSource();
        // The target may have been destroyed or deactivated since it was captured. An entry whose
        // source is gone also arrives here, because it does not count as available.
        if (!target || !target->gameObject().activeInHierarchy() || !source) {
            s.Release();
            continue;
        }
        engine::AudioClip* clip = ClipOf(*target);
        // The enemy's clip can change while it is being followed; restarting only on a difference
        // keeps the loop unbroken otherwise.
        if (clip != source->clip.get()) {
            if (!clip) {
                s.Release();
                continue;
            }
            source->clip = clip;
            source->Play();
        }
        // The source is not a child of the enemy, so its position has to be copied every frame.
        source->transform().SetPosition(target->transform().position());
        if (NavigationAgentStepper* stepper = target->navigationAgentStepper()) {
            const float initial = stepper->initialSpeed();
            // A stepper that never moved has no speed to compare with: silent, not NaN.
            source->SetVolume(initial > 0.0f ? engine::Mathf::Clamp01(stepper->velocityMagnitude() / initial)
                                             : 0.0f);
        }
    }
}

}  // namespace game
