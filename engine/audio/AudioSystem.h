#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {

class AudioListener;
class AudioSource;

/// The world's audio state: the listener settings and the sources that are playing. Added to
/// the world on first use; advances playback at the start of each frame.
class AudioSystem : public WorldService {
public:
    ~AudioSystem() override;

    /// The current world's audio system, created on first use.
    static AudioSystem& Of(World& world);
    static AudioSystem& Current() { return Of(World::Current()); }

    bool listenerPaused = false;
    float listenerVolume = 1.0f;

    void OnFrameBegin() override;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    size_t playingCount() const { return _count; }
    /// The sources playing (paused ones included); entries may be null during a frame's pass.
    const std::vector<AudioSource*>& sources() const { return _sources; }

    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    /// The first enabled listener, or null.
    AudioListener* listener() const { return _listeners.empty() ? nullptr : _listeners.front(); }

private:
    std::vector<AudioSource*> _sources;  // playing sources; nulled on removal, compacted after a pass
    std::vector<AudioListener*> _listeners;
    size_t _count = 0;
    bool _advancing = false;
    World* _world = nullptr;
    void Compact();
};

}  // namespace engine
