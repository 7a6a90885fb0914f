#pragma once

namespace engine {

class TypeRegistry;

/// Audio types by name: AudioSource, AudioListener, AudioClip (an asset).
void RegisterAudio(TypeRegistry& registry);

}  // namespace engine
