#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/LoadError.h"

namespace engine {

/// Decoded sound: float samples from -1 to 1, interleaved by channel (one or two).
struct AudioSamples {
    int frequency = 0;  ///< frames per second
    int channels = 0;   ///< 1 or 2
    std::vector<float> data;
    size_t frames() const { return channels > 0 ? data.size() / static_cast<size_t>(channels) : 0; }
};

/// A sound asset: a WAV file under assets/sounds/ ({"type": "AudioClip", "fields": {"file":
/// "gun_shot"}} reads sounds/gun_shot.wav; a missing, broken or too long file fails the load)
/// or, for headless use, only a length ({"fields": {"length": 1.5}}). The length is what
/// headless playback needs to know when a sound ends; the samples are what a presenter mixes.
class AudioClip : public Asset {
public:
    /// Longer files are refused: sounds are decoded whole, and the longest the game plays lasts
    /// half a minute.
    static constexpr float kMaxSeconds = 120.0f;

    static void Describe(Fields<AudioClip>& f) {
        f.Field("length", &AudioClip::length).Min(0.0);
        f.Field("file", &AudioClip::file);
    }

    AudioClip() = default;
    AudioClip(std::string clipName, float lengthSeconds) : length(lengthSeconds) {
        name = std::move(clipName);
    }

    float length = 0.0f;                          ///< seconds at pitch 1
    std::string file;                             ///< sounds/<file>.wav; empty for a clip without samples
    std::shared_ptr<const AudioSamples> samples;  ///< null without a file

    /// Takes decoded samples (from a file or made by code) and their length.
    void SetSamples(std::shared_ptr<const AudioSamples> decoded);
    void OnLoaded() override;
};

/// Reads a WAV file into float samples (through SDL, in the presenter). The error names the
/// file: missing, not a WAV SDL reads, more than two channels, longer than
/// `AudioClip::kMaxSeconds`, or over 64 MiB.
[[nodiscard]] Result<std::shared_ptr<const AudioSamples>> ReadWavFile(const std::string& file);

}  // namespace engine
