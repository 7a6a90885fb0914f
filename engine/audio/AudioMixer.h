#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// A mixer with named parameters exposed to code, in decibels (volumes). Loaded as a
/// configuration asset ({"type": "AudioMixer", "fields": {"exposedParameters": ["MusicVol"]}}).
/// Headless nothing is mixed; the values set are kept. A value below -80 dB is stored as -80
/// (silence), so minus infinity never reaches the mix.
class AudioMixer : public Asset {
public:
    static void Describe(Fields<AudioMixer>& f) {
        f.Field("exposedParameters", &AudioMixer::exposedParameters);
    }
    static constexpr float MinimumDecibels = -80.0f;
    std::vector<std::string> exposedParameters;

    /// False, changing nothing, for a name that is not exposed (or a NaN value).
    bool SetFloat(std::string_view name, float value);
    /// False when the name is not exposed; an exposed parameter never set reads 0 dB.
    bool GetFloat(std::string_view name, float& value) const;

private:
    bool Exposed(std::string_view name) const;
    std::unordered_map<std::string, float> _values;
};

}  // namespace engine
