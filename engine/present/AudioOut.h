#pragma once

#include <memory>
#include <string>

namespace engine {

class World;

/// Plays a world's sounds on SDL's audio device: the only code that talks to SDL's audio.
///
/// After each frame `Update` reads the playing `AudioSource`s and hands the mixer one voice per
/// source (its clip's samples, position when it started, pitch, gains, loop and whether the
/// listener's pause holds it) through a short-locked exchange; the device's callback runs on
/// SDL's thread, mixes from its own copy and never touches the world. Voices of sources that
/// stopped are dropped; a source that was played again starts over, and one given another clip
/// or moved (`SetTime`) while playing goes on from its new clip and position.
class AudioOut {
public:
    static constexpr int kMaxVoices = 64;  ///< sources beyond these are not heard
    static constexpr int kFrequency = 48000;

    /// Opens the default output device (float stereo at 48 kHz); null with the reason when
    /// there is none.
    static std::unique_ptr<AudioOut> Open(std::string& error);
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    /// Publishes the world's playing sources to the mixer (call after `World::RunFrame`).
    void Update(World& world);

    struct Impl;

private:
    explicit AudioOut(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
