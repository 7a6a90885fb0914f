/*
 * Registers the audio types under the names that asset files give as "type", so changing a string
 * here breaks files that use it.
 */
#include "engine/audio/RegisterAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

void RegisterAudio(TypeRegistry& r) {
    r.Register<AudioSource>("AudioSource");
    r.Register<AudioListener>("AudioListener");
    r.Register<AudioClip>("AudioClip");
    r.Register<AudioMixer>("AudioMixer");
}

}  // namespace engine
