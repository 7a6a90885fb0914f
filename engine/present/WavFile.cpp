/*
 * Turns a WAV file on disk into shared, immutable float samples at the file's own rate and channel
 * count. The bytes are read whole, parsed by SDL into a buffer, checked for channels, rate, frame
 * size and length, then converted in a scratch vector and copied out. Each failure returns a
 * `LoadError` naming the file, and the checks come before the conversion so that rejected sounds
 * cost no further buffers.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include "engine/platform/Files.h"

namespace engine {

namespace {
// Two minutes of 48 kHz stereo take 23 MB; decoding holds a few copies of the file at once.
constexpr std::size_t kMaxFileBytes = 64u << 20;
}

Result<std::shared_ptr<const AudioSamples>> ReadWavFile(const std::string& file) {
    auto read = ReadFile(file, kMaxFileBytes);
    if (!read) return LoadError{file, "", "", read.error()};
    const Bytes& bytes = read.value();
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // SDL reads these bytes in place, so `read` must outlive the load.
    SDL_RWops* from = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL close `from` itself, on failure too.
    if (!from || !SDL_LoadWAV_RW(from, 1, &wavFormat, &buffer, &length))
        return LoadError{file, "", "", std::string("not a readable WAV file: ") + SDL_GetError()};
    // Frees SDL's buffer on every return from here on.
    struct Free {
        Uint8* p;
        ~Free() { SDL_FreeWAV(p); }
    } owned{buffer};
    if (wavFormat.channels < 1 || wavFormat.channels > 2)
        return LoadError{file, "", "",
                         "a sound has one or two channels, not " + std::to_string(wavFormat.channels)};
    if (wavFormat.freq < 1000 || wavFormat.freq > 192000)
        return LoadError{file, "", "",
                         "sample rate " + std::to_string(wavFormat.freq) + " Hz (1000 to 192000)"};
    const int frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
    if (frameBytes <= 0) return LoadError{file, "", "", "unknown sample format"};
    if (length < static_cast<Uint32>(frameBytes)) return LoadError{file, "", "", "the sound has no samples"};
    // The integer division drops a partial last frame: 10 bytes of 16-bit stereo (4 per frame)
    // count as 2 frames.
    const double seconds = static_cast<double>(length / static_cast<Uint32>(frameBytes)) / wavFormat.freq;
    if (seconds > AudioClip::kMaxSeconds)
        return LoadError{file, "", "",
                         "sound of " + std::to_string(static_cast<int>(seconds)) + " s (at most " +
                             std::to_string(static_cast<int>(AudioClip::kMaxSeconds)) + " s)"};
    SDL_AudioCVT cvt;
    // Rate and channels are the same on both sides, so only the sample format changes.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          wavFormat.channels, wavFormat.freq) < 0)
        return LoadError{file, "", "", std::string("cannot convert the samples: ") + SDL_GetError()};
    auto samples = std::make_shared<AudioSamples>();
    samples->frequency = wavFormat.freq;
    samples->channels = wavFormat.channels;
    // SDL converts in place, so the buffer needs room for the largest intermediate size,
    // `len_mult` times the input.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    SDL_memcpy(work.data(), buffer, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return LoadError{file, "", "", std::string("cannot convert the samples: ") + SDL_GetError()};
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    // Rounds down to whole frames: 44 bytes of stereo are 11 floats, of which 10 are kept.
    const size_t count = converted / sizeof(float) / static_cast<size_t>(wavFormat.channels) *
                         static_cast<size_t>(wavFormat.channels);
    samples->data.resize(count);
    SDL_memcpy(samples->data.data(), work.data(), count * sizeof(float));
    return std::shared_ptr<const AudioSamples>(std::move(samples));
}

}  // namespace engine
