/*
 * Stores the player's settings, applies them to the engine and mission, and words them for labels.
 * A setter applies its value first and writes it to PlayerPrefs afterwards; a getter reads it back
 * and falls back to a default when the stored value is not usable. Apply pushes all stored
 * settings out again, and RestoreDefaults empties the store before doing so. Post-processing and
 * water reflections are also cached in static state, which must be reset whenever the store is
 * changed by other means than their setters. The resolution list is built on demand from the
 * display size and indexed by tier.
 */
#include "game/shell/Options.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/input/InputMapping.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "game/missions/MissionController.h"
#include "game/shell/GameController.h"
#include "game/shell/StabilityAPI.h"
#include "game/shell/foundation/Errors.h"

namespace game {

namespace {

void Info(const std::string& message) {
    StabilityAPI::Log(LogEntrySeverity::Info, message);
}

// A stored enumeration value, or the default when the store holds something else.
template <typename E>
E ReadEnum(const char* key, E defaultValue) {
    const int stored = engine::PlayerPrefs::GetInt(key, static_cast<int>(defaultValue));
    // The range fits every enumeration read through here, as each has the values 0 to 2. A stored
    // 5 gives the default and a warning; the store itself is not corrected, so the next read warns
    // again.
    if (stored >= 0 && stored <= 2) return static_cast<E>(stored);
    engine::Log::Warning(std::string("Options: stored '") + key + "' is " + std::to_string(stored) +
                         ", not a value of the setting; the default " +
                         OptionEnumHelper::NameOf(defaultValue) + " is used");
    return defaultValue;
}

// A stored volume, or the default when the store holds something outside 0..1.
float ReadVolume(const char* key, float defaultValue) {
    const float stored = engine::PlayerPrefs::GetFloat(key, defaultValue);
    // Written as a positive test so that NaN, for which both comparisons are false, also falls
    // through to the default.
    if (stored >= 0.0f && stored <= 1.0f) return stored;
    engine::Log::Warning(std::string("Options: stored '") + key + "' is " + std::to_string(stored) +
                         ", not a volume of 0 to 1; the default " + std::to_string(defaultValue) +
                         " is used");
    return defaultValue;
}

// Guards a value before it is used as an index into the resolution list.
template <typename E>
void CheckEnum(E value, const char* paramName) {
    if (static_cast<int>(value) < 0 || static_cast<int>(value) > 2)
        throw ArgumentOutOfRangeError(paramName, static_cast<long long>(value));
}

// The shortest text that reads back as the same float ("0.9", "-0.91515").
std::string Number(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Null when there is no mission controller, for instance in the menu; the joystick settings are
// then stored and logged without being applied.
VirtualJoystick* MissionJoystick() {
    MissionController* mission = MissionController::instance.get();
    return mission ? mission->joystick.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- resolutions

Resolution Resolution::Scale(float scalar, ResolutionTier resolutionTier) const {
    // A 1920x1080 display gives 960x540 at 0.5 and 1440x810 at 0.75. In the default rounding mode
    // nearbyint takes halves to the even number, so a height of 1125 at 0.5 is 562, not 563.
    const float w = static_cast<float>(_width) * scalar;
    const float h = static_cast<float>(_height) * scalar;
    return Resolution(resolutionTier, static_cast<int>(std::nearbyint(w)),
                      static_cast<int>(std::nearbyint(h)));
}

const Resolution& Options::NativeResolution() {
    return availableResolutions()[static_cast<size_t>(ResolutionTier::Native)];
}

const std::vector<Resolution>& Options::availableResolutions() {
    // Filled on first use, so callers need not wait for OnCreate. The returned reference follows
    // the static list: entries obtained from it do not survive ResetStaticState or another
    // Initialize.
    if (_availableResolutions.empty()) Initialize();
    return _availableResolutions;
}

void Options::Initialize() {
    const Resolution native(ResolutionTier::Native, engine::Display::systemWidth(),
                            engine::Display::systemHeight());
    _availableResolutions.clear();
    // The order must match the numbers of ResolutionTier, because the tier is used directly as the
    // index.
    _availableResolutions.push_back(native.Scale(0.5f, ResolutionTier::Low));
    _availableResolutions.push_back(native.Scale(0.75f, ResolutionTier::Medium));
    _availableResolutions.push_back(native);
}

void Options::OnCreate() {
    // The first instance stays; a later one leaves the static state alone, and the checks in
    // OnStart and OnDestroy keep it from acting as the instance.
    if (_instance) return;
    _instance = this;
    availableResolutions();
    _initialized = true;
}

void Options::OnStart() {
    if (_instance == this) ApplyAudioMixerRelated();
}

void Options::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// Brings static state back to empty, since it outlives the objects. The list and the two cached
// settings are read anew on next use, while listeners have to subscribe again.
void Options::ResetStaticState() {
    _instance = nullptr;
    _availableResolutions.clear();
    _postProcessingCachedValue.reset();
    _waterReflectionsCachedValue.reset();
    OnResolutionChanged.RemoveAllListeners();
}

// ---------------------------------------------------------------- settings

float Options::sfxVolume() {
    return ReadVolume(SfxVolumeKey, SfxVolumeDefaultValue);
}
// The value must lie in 0 to 1: sfxVolume reads anything else back as the default.
void Options::SetSfxVolume(float value) {
    ApplySfxVolume(value);
    engine::PlayerPrefs::SetFloat(SfxVolumeKey, value);
}
float Options::musicVolume() {
    return ReadVolume(MusicVolumeKey, MusicVolumeDefaultValue);
}
void Options::SetMusicVolume(float value) {
    ApplyMusicVolume(value);
    engine::PlayerPrefs::SetFloat(MusicVolumeKey, value);
}
ResolutionTier Options::resolutionTier() {
    return ReadEnum(ResolutionTierKey, ResolutionTierDefaultValue);
}
void Options::SetResolutionTier(ResolutionTier value) {
    // Throws for a tier outside the enumeration before anything is stored, which also protects the
    // index two lines below. Listeners are called last, so they already read the new tier from the
    // store.
    ApplyResolutionTier(value, frameRateLimit());
    engine::PlayerPrefs::SetInt(ResolutionTierKey, static_cast<int>(value));
    OnResolutionChanged.Invoke(availableResolutions()[static_cast<size_t>(value)]);
}
FrameRateLimit Options::frameRateLimit() {
    return ReadEnum(FrameRateLimitKey, FrameRateLimitDefaultValue);
}
void Options::SetFrameRateLimit(FrameRateLimit value) {
    // The new limit is handed on to the resolution step as an argument, because the store still
    // holds the old one at this point.
    ApplyFrameRateLimit(value, true);
    engine::PlayerPrefs::SetInt(FrameRateLimitKey, static_cast<int>(value));
}
TextureQuality Options::textureQuality() {
    return ReadEnum(TextureQualityKey, TextureQualityDefaultValue);
}
void Options::SetTextureQuality(TextureQuality value) {
    // After a low-memory signal this changes nothing in the engine, yet the choice is still stored
    // and is tried again by a later Apply.
    ApplyTextureQuality(value);
    engine::PlayerPrefs::SetInt(TextureQualityKey, static_cast<int>(value));
}
PostProcessing Options::postProcessing() {
    // Read from the store once and then served from memory, so an unusable stored value is also
    // warned about just once. RestoreDefaults has to drop this copy to make the default show.
    if (!_postProcessingCachedValue)
        _postProcessingCachedValue = ReadEnum(PostProcessingKey, PostProcessingDefaultValue);
    return *_postProcessingCachedValue;
}
void Options::SetPostProcessing(PostProcessing value) {
    ApplyPostProcessing(value);
    engine::PlayerPrefs::SetInt(PostProcessingKey, static_cast<int>(value));
    // Updated together with the store, so the getter returns the new value without another read.
    _postProcessingCachedValue = value;
}
WaterReflections Options::waterReflections() {
    if (!_waterReflectionsCachedValue)
        _waterReflectionsCachedValue = ReadEnum(WaterReflectionsKey, WaterReflectionsDefaultValue);
    return *_waterReflectionsCachedValue;
}
void Options::SetWaterReflections(WaterReflections value) {
    ApplyWaterReflections(value);
    engine::PlayerPrefs::SetInt(WaterReflectionsKey, static_cast<int>(value));
    _waterReflectionsCachedValue = value;
}
JoystickVisibility Options::joystickVisibility() {
    return ReadEnum(JoystickVisibilityKey, JoystickVisibilityDefaultValue);
}
void Options::SetJoystickVisibility(JoystickVisibility value) {
    ApplyJoystickVisibility(value);
    engine::PlayerPrefs::SetInt(JoystickVisibilityKey, static_cast<int>(value));
}
JoystickMode Options::joystickMode() {
    return ReadEnum(JoystickModeKey, JoystickModeDefaultValue);
}
void Options::SetJoystickMode(JoystickMode value) {
    ApplyJoystickMode(value);
    engine::PlayerPrefs::SetInt(JoystickModeKey, static_cast<int>(value));
}

// ---------------------------------------------------------------- apply steps

float Options::ToDecibels(float volume) {
    // Volume is an amplitude, so 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. Zero has no
    // logarithm and goes straight to the floor, and very small volumes are held at that floor too.
    return volume > 0.0f ? std::max(20.0f * std::log10(volume), SilenceDecibels) : SilenceDecibels;
}

void Options::ApplySfxVolume(float value) {
    const float d = ToDecibels(value);
    // The second effects parameter sits 4 dB below the first: full volume gives 0 dB and -4 dB.
    // The cap at 0 matters only for volumes above 1.
    const float d2 = std::min(d - 4.0f, 0.0f);
    Info("Applying SFX Volume '" + Number(value) + " (" + Number(d) + " dB; " + Number(d2) + " dB)'");
    GameController* controller = GameController::instance.get();
    // Without a controller or mixer the volume is only logged, so it takes effect when it is
    // applied again later.
    if (engine::AudioMixer* mixer = controller ? controller->audioMixer() : nullptr) {
        mixer->SetFloat(SfxVolumeParameterName, d);
        mixer->SetFloat(Sfx2VolumeParameterName, d2);
    }
}

void Options::ApplyMusicVolume(float value) {
    const float d = ToDecibels(value);
    Info("Applying Music Volume '" + Number(value) + " (" + Number(d) + " dB)'");
    GameController* controller = GameController::instance.get();
    if (engine::AudioMixer* mixer = controller ? controller->audioMixer() : nullptr)
        mixer->SetFloat(MusicVolumeParameterName, d);
}

void Options::ApplyAudioMixerRelated() {
    ApplySfxVolume(sfxVolume());
    ApplyMusicVolume(musicVolume());
}

// Takes the frame rate limit as an argument instead of reading it, so SetFrameRateLimit can pass
// one that is not stored yet. Low asks for 30 Hz, High for 60 and Unlimited passes 0.
void Options::ApplyResolutionTier(ResolutionTier tier, FrameRateLimit limit) {
    CheckEnum(tier, "resolutionTier");
    const Resolution& r = availableResolutions()[static_cast<size_t>(tier)];
    int refreshRate = 0;
    switch (limit) {
        case FrameRateLimit::Low:
            refreshRate = 30;
            break;
        case FrameRateLimit::High:
            refreshRate = 60;
            break;
        case FrameRateLimit::Unlimited:
            refreshRate = 0;
            break;
        default:
            throw ArgumentOutOfRangeError("frameRateLimit", static_cast<long long>(limit));
    }
    Info("Applying Resolution '" + std::to_string(r.width()) + "x" + std::to_string(r.height()) + "' (" +
         std::to_string(refreshRate) + "Hz)");
    engine::Screen::SetResolution(r.width(), r.height(), true, refreshRate);
}

void Options::ApplyTextureQuality(TextureQuality value) {
    const std::string name = OptionEnumHelper::NameOf(value);
    Info("Applying Texture Quality '" + name + "'");
    // Once memory has run low the texture limit is left as it is, whichever quality was asked for,
    // and the log gives the reason.
    if (GameController::LowMemorySignalReceived()) {
        Info("Applying Texture Quality '" + name + "' failed (Reason: LowMemorySignalReceived).");
        return;
    }
    switch (value) {
        case TextureQuality::High:
            engine::QualitySettings::SetMasterTextureLimit(HighTextureQualityMasterTextureLimit);
            return;
        case TextureQuality::Medium:
            engine::QualitySettings::SetMasterTextureLimit(MediumTextureQualityMasterTextureLimit);
            return;
        case TextureQuality::Low:
            engine::QualitySettings::SetMasterTextureLimit(LowTextureQualityMasterTextureLimit);
            return;
    }
    throw ArgumentOutOfRangeError("textureQuality", static_cast<long long>(value));
}

// Writes the log line only; the choice itself is kept by the setter, in the store and in the
// cached value.
void Options::ApplyPostProcessing(PostProcessing value) {
    Info("Applying Post-Processing '" + OptionEnumHelper::NameOf(value) + "'");
}

void Options::ApplyWaterReflections(WaterReflections value) {
    Info("Applying Water Reflections '" + OptionEnumHelper::NameOf(value) + "'");
}

void Options::ApplyFrameRateLimit(FrameRateLimit value, bool applyResolutionTier) {
    Info("Applying Frame Rate Limit '" + OptionEnumHelper::NameOf(value) + "'");
    // On a 60 Hz display a vSync count of 1 allows 60 frames per second and a count of 2 allows
    // 30, which agrees with the targets beside them. Unlimited turns vSync off and still passes a
    // target of 120.
    int vSync = 0, target = 0;
    switch (value) {
        case FrameRateLimit::Unlimited:
            vSync = 0;
            target = 120;
            break;
        case FrameRateLimit::High:
            vSync = 1;
            target = 60;
            break;
        case FrameRateLimit::Low:
            vSync = 2;
            target = 30;
            break;
        default:
            throw ArgumentOutOfRangeError("frameRateLimit", static_cast<long long>(value));
    }
    engine::Application::SetVSyncCount(vSync);
    engine::Application::SetTargetFrameRate(target);
    // The refresh rate is part of the resolution request, so a new limit needs the resolution set
    // again. Apply passes false because it has just done that with the same limit.
    if (applyResolutionTier) ApplyResolutionTier(resolutionTier(), value);
}

void Options::ApplyJoystickVisibility(JoystickVisibility value) {
    Info("Applying Joystick Visibility '" + OptionEnumHelper::NameOf(value) + "'");
    if (VirtualJoystick* joystick = MissionJoystick()) joystick->SetJoystickVisibility(value);
}

void Options::ApplyJoystickMode(JoystickMode value) {
    Info("Applying Joystick Mode '" + OptionEnumHelper::NameOf(value) + "'");
    if (VirtualJoystick* joystick = MissionJoystick()) joystick->SetJoystickMode(value);
}

// Reads each setting through its getter, so missing or unusable stored values are applied as their
// defaults.
void Options::Apply() {
    ApplyAudioMixerRelated();
    ApplyResolutionTier(resolutionTier(), frameRateLimit());
    ApplyTextureQuality(textureQuality());
    ApplyPostProcessing(postProcessing());
    ApplyWaterReflections(waterReflections());
    ApplyFrameRateLimit(frameRateLimit(), false);
    ApplyJoystickVisibility(joystickVisibility());
    ApplyJoystickMode(joystickMode());
}

void Options::RestoreDefaults() {
    // Empties the whole store, including keys that do not belong to the options.
    engine::PlayerPrefs::DeleteAll();
    // The player's rebound controller maps go with the other settings.
    if (auto* mapping = engine::World::HasCurrent()
                            ? engine::World::Current().GetService<engine::InputMapping>()
                            : nullptr)
        mapping->RestoreDefaultJoystickMaps();
    // Must come before Apply, which would otherwise read the old cached choices and apply them
    // instead of the defaults.
    _postProcessingCachedValue.reset();
    _waterReflectionsCachedValue.reset();
    Apply();
}

// ---------------------------------------------------------------- presentation

std::string OptionEnumHelper::GetPresentation(ResolutionTier value) {
    const auto& list = Options::availableResolutions();
    const auto i = static_cast<size_t>(value);
    // A number outside the list, including a negative one, which becomes very large as size_t,
    // gives "N/A" instead of an exception.
    return i < list.size() ? list[i].name() : "N/A";
}
std::string OptionEnumHelper::GetPresentation(TextureQuality value) {
    switch (value) {
        case TextureQuality::Low:
            return "Low";
        case TextureQuality::Medium:
            return "Medium";
        case TextureQuality::High:
            return "High";
    }
    throw ArgumentOutOfRangeError("value", static_cast<long long>(value));
}
std::string OptionEnumHelper::GetPresentation(PostProcessing value) {
    switch (value) {
        case PostProcessing::Off:
            return "Off";
        case PostProcessing::Low:
            return "Low";
        case PostProcessing::High:
            return "High";
    }
    throw ArgumentOutOfRangeError("value", static_cast<long long>(value));
}
std::string OptionEnumHelper::GetPresentation(WaterReflections value) {
    switch (value) {
        case WaterReflections::Off:
            return "Off";
        case WaterReflections::Skybox:
            return "Skybox";
        case WaterReflections::Runtime:
            return "Runtime";
    }
    throw ArgumentOutOfRangeError("value", static_cast<long long>(value));
}
std::string OptionEnumHelper::GetPresentation(FrameRateLimit value) {
    switch (value) {
        case FrameRateLimit::Low:
            // The texts repeat the 30 and 60 used when the limit is applied, so a change to those
            // numbers has to be made here as well.
            return "30 FPS";
        case FrameRateLimit::High:
            return "60 FPS";
        case FrameRateLimit::Unlimited:
            return "Unlimited";
    }
    throw ArgumentOutOfRangeError("value", static_cast<long long>(value));
}
std::string OptionEnumHelper::GetPresentation(JoystickVisibility value) {
    switch (value) {
        case JoystickVisibility::None:
            return "None";
        case JoystickVisibility::Partial:
            return "Partial";
        case JoystickVisibility::Full:
            return "Full";
    }
    throw ArgumentOutOfRangeError("value", static_cast<long long>(value));
}
std::string OptionEnumHelper::GetPresentation(JoystickMode value) {
    switch (value) {
        case JoystickMode::Static:
            return "Static";
        case JoystickMode::SpawnOnFinger:
            // Spaced for the label, where NameOf gives "SpawnOnFinger" for the log.
            return "Spawn On Finger";
        case JoystickMode::SnapToFinger:
            return "Snap To Finger";
    }
    throw ArgumentOutOfRangeError("value", static_cast<long long>(value));
}

}  // namespace game
