#include "engine/present/AudioOut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include <SDL.h>
#include <glm/geometric.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct Voice {
    int64_t source = 0;
    uint32_t play = 0;  // the source's play count: a new value starts the clip over
    uint32_t seek = 0;  // the source's seek count: a jump (`SetTime`) starts the voice there
    std::shared_ptr<const AudioSamples> samples;
    double start = 0.0;  // clip frames
    double step = 0.0;   // clip frames per output frame
    float gainLeft = 0.0f, gainRight = 0.0f;
    bool loop = false;
    bool held = false;
};

// Where the mixer is in a voice's clip.
struct Cursor {
    int64_t source = 0;
    uint32_t play = 0;
    uint32_t seek = 0;
    const AudioSamples* samples = nullptr;  // another clip on the same source is another voice
    double position = 0.0;
    bool ended = false;
};

using Voices = std::array<Voice, AudioOut::kMaxVoices>;

// One voice of `clip` at `seconds` into it, with the source's gains.
void AddVoice(Voice& v, const AudioSource& s, const AudioClip& clip, uint32_t play, uint32_t seek,
              float seconds, bool loop, const AudioSystem& audio, const AudioListener* listener,
              float master) {
    v.source = s.GetInstanceID();
    v.play = play;
    v.seek = seek;
    v.samples = clip.samples;
    const int frequency = clip.samples ? clip.samples->frequency : AudioOut::kFrequency;
    v.start = static_cast<double>(std::max(0.0f, seconds)) * frequency;
    v.step = std::fabs(s.pitch) * frequency / static_cast<double>(AudioOut::kFrequency);
    v.loop = loop;
    v.held = audio.listenerPaused && !s.ignoreListenerPause;
    float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * master * s.mixerGain();
    float pan = 0.0f;  // -1 left .. 1 right
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f && listener) {
        const Transform& ear = listener->transform();
        const Vector3 offset = s.transform().position() - ear.position();
        const float distance = glm::length(offset);
        gain *= 1.0f + (s.RolloffGain(distance) - 1.0f) * blend;
        if (distance > 1e-4f) pan = glm::dot(offset / distance, ear.right()) * blend;
    }
    // Equal power, both sides at full gain in the middle and the far side silent at an end.
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    v.gainLeft = std::min(gain * std::cos(angle) * 1.41421356f, gain);
    v.gainRight = std::min(gain * std::sin(angle) * 1.41421356f, gain);
}

}  // namespace

struct AudioOut::Impl {
    SDL_AudioDeviceID device = 0;
    bool started = false;
    // Written by the world's thread under `lock`, read by the callback under it.
    std::mutex lock;
    Voices pending;
    int pendingCount = 0;
    uint64_t pendingSerial = 0;
    // The callback's own copy and cursors.
    Voices voices;
    int voiceCount = 0;
    uint64_t serial = 0;
    std::array<Cursor, kMaxVoices> cursors{};
    std::array<Cursor, kMaxVoices> nextCursors{};
    // The world's side, reused every frame.
    Voices building;

    ~Impl() {
        if (device) SDL_CloseAudioDevice(device);
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static void Callback(void* self, Uint8* stream, int bytes) {
        static_cast<Impl*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      static_cast<size_t>(bytes) / (2 * sizeof(float)));
    }
    void Mix(float* out, size_t frames);
};

std::unique_ptr<AudioOut> AudioOut::Open(std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    impl->started = true;
    SDL_AudioSpec want{}, have{};
    want.freq = kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::Callback;
    want.userdata = impl.get();
    // No changes allowed: SDL converts to whatever the device takes.
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!impl->device) {
        error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    SDL_PauseAudioDevice(impl->device, 0);
    return std::unique_ptr<AudioOut>(new AudioOut(std::move(impl)));
}

AudioOut::AudioOut(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
AudioOut::~AudioOut() = default;

void AudioOut::Update(World& world) {
    Impl& m = *_impl;
    const AudioSystem& audio = AudioSystem::Of(world);
    const AudioListener* listener = audio.listener();
    const float master = std::clamp(audio.listenerVolume, 0.0f, 1.0f);
    int count = 0;
    for (const AudioSource* s : audio.sources()) {
        if (!s) continue;
        // The clip from the source's position, and the latest one-shot from its start.
        if (s->isClipSounding() && s->clip && count < kMaxVoices)
            AddVoice(m.building[static_cast<size_t>(count++)], *s, *s->clip, s->playCount(), s->seekCount(),
                     s->time(), s->loop, audio, listener, master);
        const AudioClip* shot = s->lastOneShot();
        if (s->oneShotLeft() > 0.0f && shot && count < kMaxVoices)
            AddVoice(m.building[static_cast<size_t>(count++)], *s, *shot,
                     0x80000000u | static_cast<uint32_t>(s->oneShotCount()), 0,
                     shot->length - s->oneShotLeft(), false, audio, listener, master);
    }
    // A voice without samples is silent: drop those (headless-only clips).
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (m.building[static_cast<size_t>(i)].samples &&
            m.building[static_cast<size_t>(i)].samples->frames() > 0)
            std::swap(m.building[static_cast<size_t>(kept++)], m.building[static_cast<size_t>(i)]);
    count = kept;
    for (int i = count; i < kMaxVoices; ++i) m.building[static_cast<size_t>(i)].samples.reset();
    std::lock_guard<std::mutex> guard(m.lock);
    for (int i = 0; i < count; ++i) m.pending[static_cast<size_t>(i)] = m.building[static_cast<size_t>(i)];
    for (int i = count; i < m.pendingCount; ++i) m.pending[static_cast<size_t>(i)].samples.reset();
    m.pendingCount = count;
    ++m.pendingSerial;
}

void AudioOut::Impl::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    {
        std::lock_guard<std::mutex> guard(lock);
        if (pendingSerial != serial) {
            for (int i = 0; i < pendingCount; ++i)
                voices[static_cast<size_t>(i)] = pending[static_cast<size_t>(i)];
            for (int i = pendingCount; i < voiceCount; ++i) voices[static_cast<size_t>(i)].samples.reset();
            // Keep the cursor of every voice that goes on; a new one starts where its source is.
            // A source that was played again, given another clip or moved (`SetTime`) while
            // playing is a new voice, so a handed-over clip goes on from the position handed over.
            for (int i = 0; i < pendingCount; ++i) {
                const Voice& v = voices[static_cast<size_t>(i)];
                Cursor c{v.source, v.play, v.seek, v.samples.get(), v.start, false};
                for (int k = 0; k < voiceCount; ++k) {
                    const Cursor& old = cursors[static_cast<size_t>(k)];
                    if (old.source == v.source && old.play == v.play && old.seek == v.seek &&
                        old.samples == v.samples.get())
                        c = old;
                }
                nextCursors[static_cast<size_t>(i)] = c;
            }
            voiceCount = pendingCount;
            cursors = nextCursors;
            serial = pendingSerial;
        }
    }
    for (int i = 0; i < voiceCount; ++i) {
        const Voice& v = voices[static_cast<size_t>(i)];
        Cursor& c = cursors[static_cast<size_t>(i)];
        if (v.held || c.ended || v.step <= 0.0) continue;
        const AudioSamples& s = *v.samples;
        const size_t length = s.frames();
        const double end = static_cast<double>(length);
        for (size_t f = 0; f < frames; ++f) {
            if (c.position >= end) {
                if (!v.loop) {
                    c.ended = true;
                    break;
                }
                c.position = std::fmod(c.position, end);
            }
            // Linear interpolation between neighbouring frames (wrapping when looped).
            const size_t a = static_cast<size_t>(c.position);
            const size_t b = a + 1 < length ? a + 1 : (v.loop ? 0 : a);
            const float t = static_cast<float>(c.position - static_cast<double>(a));
            const size_t ch = static_cast<size_t>(s.channels);
            const float left0 = s.data[a * ch], left1 = s.data[b * ch];
            const float right0 = s.data[a * ch + ch - 1], right1 = s.data[b * ch + ch - 1];
            out[f * 2] += (left0 + (left1 - left0) * t) * v.gainLeft;
            out[f * 2 + 1] += (right0 + (right1 - right0) * t) * v.gainRight;
            c.position += v.step;
        }
    }
    for (size_t k = 0; k < frames * 2; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

}  // namespace engine
