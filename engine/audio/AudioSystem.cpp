/*
 * Advances the registered sources once per frame and holds the pause, volume and listener list
 * behind AudioListener's calls. Each source stores its system and its index in the list, so it can
 * be removed without a search. The list holds plain pointers, which is why a source unregisters in
 * its destructor.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EnabledList.h"

namespace engine {

AudioSystem::~AudioSystem() {
    // A source may outlive the system; clearing its back pointer keeps its destructor from calling
    // into a dead one.
    for (AudioSource* s : _sources)
        if (s) {
            s->_system = nullptr;
            s->_systemSlot = -1;
        }
}

AudioSystem& AudioSystem::Of(World& world) {
    if (auto* s = world.GetService<AudioSystem>()) return *s;
    auto owned = std::make_unique<AudioSystem>();
    AudioSystem* s = owned.get();
    s->_world = &world;
    world.AddService(std::move(owned));
    return *s;
}

void AudioSystem::Register(AudioSource& source) {
    if (source._system == this) return;
    source._system = this;
    source._systemSlot = static_cast<int>(_sources.size());
    _sources.push_back(&source);
    ++_count;
}

void AudioSystem::Unregister(AudioSource& source) {
    if (source._system != this) return;
    _sources[static_cast<size_t>(source._systemSlot)] = nullptr;
    source._system = nullptr;
    source._systemSlot = -1;
    --_count;
    // During a pass the entry is only nulled, since closing the gap would shift sources under the
    // loop in OnFrameBegin and make it skip one.
    if (!_advancing) Compact();
}

void AudioSystem::Compact() {
    size_t out = 0;
    for (AudioSource* s : _sources)
        if (s) {
            // Packs in place, as out never passes the entry being read: [A, null, C] becomes [A,
            // C], and C's slot changes from 2 to 1.
            s->_systemSlot = static_cast<int>(out);
            _sources[out++] = s;
        }
    _sources.resize(out);
}

void AudioSystem::OnFrameBegin() {
    const float dt = _world->clock().unscaledDeltaTime;
    _advancing = true;
    const size_t n = _sources.size();
    for (size_t i = 0; i < n; ++i)
        if (AudioSource* s = _sources[i]) s->Advance(dt, listenerPaused);
    _advancing = false;
    // The sizes differ only when the pass left nulls behind.
    if (_count != _sources.size()) Compact();
}

void AudioSystem::AddListener(AudioListener& l) {
    AddEnabled(_listeners, l);
}

void AudioSystem::RemoveListener(AudioListener& l) {
    RemoveEnabled(_listeners, l);
}

void AudioListener::OnEnable() {
    AudioSystem::Current().AddListener(*this);
}
void AudioListener::OnDisable() {
    AudioSystem::Current().RemoveListener(*this);
}

bool AudioListener::pause() {
    return AudioSystem::Current().listenerPaused;
}
void AudioListener::SetPause(bool paused) {
    AudioSystem::Current().listenerPaused = paused;
}
float AudioListener::volume() {
    return AudioSystem::Current().listenerVolume;
}
void AudioListener::SetVolume(float v) {
    AudioSystem::Current().listenerVolume = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace engine
