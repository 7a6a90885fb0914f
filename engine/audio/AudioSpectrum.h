#pragma once

namespace engine {

/// The listener's spectrum. The mixer computes none yet: every band reads 0.
class AudioSpectrum {
public:
    /// Fills `bands` values of channel `channel` (any window).
    static void GetSpectrumData(float* out, int bands, int channel);
};

}  // namespace engine
