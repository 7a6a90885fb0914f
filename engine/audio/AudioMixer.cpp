/*
 * Stores decibel values by parameter name, and refuses reads and writes of names missing from the
 * exposed list.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioMixer::Exposed(std::string_view name) const {
    return std::find(exposedParameters.begin(), exposedParameters.end(), name) != exposedParameters.end();
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    // NaN has to be caught first, because the std::max below would return it unchanged and store
    // it.
    if (!Exposed(name) || std::isnan(value)) return false;
    _values[std::string(name)] = std::max(value, MinimumDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    if (!Exposed(name)) return false;
    auto it = _values.find(std::string(name));
    value = it == _values.end() ? 0.0f : it->second;
    return true;
}

}  // namespace engine
