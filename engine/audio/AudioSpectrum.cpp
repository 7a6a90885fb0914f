/*
 * Writes zeros to the caller's array, and nothing for a null array or a count below 1.
 */
#include "engine/audio/AudioSpectrum.h"

#include <algorithm>

namespace engine {

void AudioSpectrum::GetSpectrumData(float* out, int bands, int) {
    if (out && bands > 0) std::fill(out, out + bands, 0.0f);
}

}  // namespace engine
