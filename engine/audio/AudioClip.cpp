/*
 * Loads a clip's samples from its WAV file and derives its length from them.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include "engine/serialize/Content.h"

namespace engine {

void AudioClip::SetSamples(std::shared_ptr<const AudioSamples> decoded) {
    samples = std::move(decoded);
    // Dividing in double keeps long clips exact: 66150 frames at 44100 per second give 1.5. Null
    // samples or a zero frequency give length 0.
    length = samples && samples->frequency > 0
                 ? static_cast<float>(static_cast<double>(samples->frames()) / samples->frequency)
                 : 0.0f;
}

void AudioClip::OnLoaded() {
    // A clip without a file keeps the length from its fields.
    if (file.empty()) return;
    const Content& content = Content::Current();
    auto path = content.MediaFile("sounds", ".wav", file);
    if (!path) throw std::runtime_error("file: no sound '" + file + "' (no file sounds/" + file + ".wav)");
    auto read = ReadWavFile(path->string());
    if (!read) throw std::runtime_error("file: " + read.error().ToString());
    SetSamples(std::move(read.value()));
}

}  // namespace engine
