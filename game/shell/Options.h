#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "game/shell/OptionEnumHelper.h"
#include "game/shell/Resolution.h"

namespace game {

/// The game's settings service: nine player settings kept in the player-preferences store.
/// Each setter applies the value (logging what it applies and pushing it into the mixer, the
/// screen, the frame rate, the texture detail or the mission's on-screen stick) and then stores
/// it; `Apply` applies every stored setting (the application controller does so at start-up).
///
/// The store is a file the player can edit: a stored value outside its setting's range is
/// logged and read as the setting's default, so one bad value never stops the others from
/// being applied.
class Options : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Options>& f) { f.Base<engine::Behaviour>(); }

    // Keys, defaults and mixer parameters.
    static constexpr const char* SfxVolumeKey = "sfx_volume";
    static constexpr float SfxVolumeDefaultValue = 0.9f;
    static constexpr const char* SfxVolumeParameterName = "SfxVol";
    static constexpr const char* Sfx2VolumeParameterName = "Sfx2Vol";
    static constexpr const char* MusicVolumeKey = "music_volume";
    static constexpr float MusicVolumeDefaultValue = 0.7f;
    static constexpr const char* MusicVolumeParameterName = "MusicVol";
    static constexpr const char* ResolutionTierKey = "resolution_tier";
    static constexpr ResolutionTier ResolutionTierDefaultValue = ResolutionTier::Medium;
    static constexpr const char* TextureQualityKey = "texture_quality";
    static constexpr TextureQuality TextureQualityDefaultValue = TextureQuality::High;
    static constexpr const char* PostProcessingKey = "post_processing";
    static constexpr PostProcessing PostProcessingDefaultValue = PostProcessing::Low;
    static constexpr const char* WaterReflectionsKey = "water_reflections";
    static constexpr WaterReflections WaterReflectionsDefaultValue = WaterReflections::Runtime;
    static constexpr const char* FrameRateLimitKey = "frame_rate_limit";
    static constexpr FrameRateLimit FrameRateLimitDefaultValue = FrameRateLimit::High;
    static constexpr const char* JoystickVisibilityKey = "joystick_visibility";
    static constexpr JoystickVisibility JoystickVisibilityDefaultValue = JoystickVisibility::Full;
    static constexpr const char* JoystickModeKey = "joystick_mode";
    static constexpr JoystickMode JoystickModeDefaultValue = JoystickMode::Static;
    static constexpr int LowTextureQualityMasterTextureLimit = 2;
    static constexpr int MediumTextureQualityMasterTextureLimit = 1;
    static constexpr int HighTextureQualityMasterTextureLimit = 0;
    /// What a volume of 0 sends to the mixer (20 log10(0) would be minus infinity).
    static constexpr float SilenceDecibels = -80.0f;

    /// The first `Options` component created.
    static Options* instance() { return _instance.get(); }
    /// Low, Medium and Native, indexed by `ResolutionTier`: built from the main display on
    /// first use.
    static const std::vector<Resolution>& availableResolutions();
    /// The main display's own resolution.
    static const Resolution& NativeResolution();
    /// Raised with the new tier's resolution after the player changed the tier (applied and
    /// stored); restoring the defaults raises nothing.
    static inline engine::Event<const Resolution&> OnResolutionChanged;

    static float sfxVolume();
    static void SetSfxVolume(float value);
    static float musicVolume();
    static void SetMusicVolume(float value);
    static ResolutionTier resolutionTier();
    static void SetResolutionTier(ResolutionTier value);
    static FrameRateLimit frameRateLimit();
    static void SetFrameRateLimit(FrameRateLimit value);
    static TextureQuality textureQuality();
    static void SetTextureQuality(TextureQuality value);
    static PostProcessing postProcessing();
    static void SetPostProcessing(PostProcessing value);
    static WaterReflections waterReflections();
    static void SetWaterReflections(WaterReflections value);
    static JoystickVisibility joystickVisibility();
    static void SetJoystickVisibility(JoystickVisibility value);
    static JoystickMode joystickMode();
    static void SetJoystickMode(JoystickMode value);

    // Apply steps: each logs what it applies, then pushes it where it goes.
    static void ApplySfxVolume(float value);
    static void ApplyMusicVolume(float value);
    static void ApplyAudioMixerRelated();
    static void ApplyResolutionTier(ResolutionTier resolutionTier, FrameRateLimit frameRateLimit);
    static void ApplyTextureQuality(TextureQuality textureQuality);
    static void ApplyPostProcessing(PostProcessing value);
    static void ApplyWaterReflections(WaterReflections value);
    static void ApplyFrameRateLimit(FrameRateLimit frameRateLimit, bool applyResolutionTier);
    static void ApplyJoystickVisibility(JoystickVisibility value);
    static void ApplyJoystickMode(JoystickMode value);

    /// Applies every stored setting.
    static void Apply();
    /// Deletes every key of the store (the tutorial flags too), forgets the cached values and
    /// applies the defaults.
    static void RestoreDefaults();
    /// 20 log10(volume) in decibels, and `SilenceDecibels` for a volume of 0 or less.
    static float ToDecibels(float volume);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Forgets the static state of the last run (tests run several worlds in one process).
    static void ResetStaticState();

private:
    static void Initialize();
    static inline engine::Ref<Options> _instance;
    static inline std::vector<Resolution> _availableResolutions;
    static inline std::optional<PostProcessing> _postProcessingCachedValue;
    static inline std::optional<WaterReflections> _waterReflectionsCachedValue;
    bool _initialized = false;
};

}  // namespace game
