/*
 * Defines the choices a player can make in the options and turns them into text in two ways. The
 * DescribeEnum overloads register each value's identifier, which NameOf looks up for log lines,
 * while GetPresentation gives the wording shown on labels. The two can differ: the low frame rate
 * limit is "Low" to NameOf and "30 FPS" to GetPresentation. The numbers matter too, because
 * Options stores settings as integers.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/serialize/Fields.h"

namespace game {

// The setting enumerations of the options, with their display texts.

enum class ResolutionTier { Low = 0, Medium = 1, Native = 2 };
// Like the other setting enumerations here it uses exactly 0, 1 and 2, the range Options accepts
// when it reads or checks a setting. A fourth value would be refused there until that range is
// widened, and renumbering would change the meaning of choices already stored.
enum class TextureQuality { Low = 0, Medium = 1, High = 2 };
enum class PostProcessing { Off = 0, Low = 1, High = 2 };
enum class WaterReflections { Off = 0, Skybox = 1, Runtime = 2 };
enum class FrameRateLimit { Low = 0, High = 1, Unlimited = 2 };
enum class JoystickVisibility { None = 0, Partial = 1, Full = 2 };
enum class JoystickMode { Static = 0, SpawnOnFinger = 1, SnapToFinger = 2 };
/// The setting an option label shows.
enum class Option : uint8_t {
    // Marks a label whose setting was not chosen; OptionUiBase logs an error for it.
    None = 0,
    VolumeSfx = 1,
    VolumeMusic = 2,
    Resolution = 3,
    TextureQuality = 4,
    PostProcessing = 5,
    FrameRateLimit = 6,
    JoystickVisibility = 7,
    JoystickMode = 8,
    WaterReflections = 9,
};

// NameOf finds these overloads by the enumeration's type, so a new setting enumeration needs its
// own. A value left out of the list still works there, but is written as its number.
inline void DescribeEnum(engine::EnumValues<ResolutionTier>& e) {
    e.Value("Low", ResolutionTier::Low)
        .Value("Medium", ResolutionTier::Medium)
        .Value("Native", ResolutionTier::Native);
}
inline void DescribeEnum(engine::EnumValues<TextureQuality>& e) {
    e.Value("Low", TextureQuality::Low)
        .Value("Medium", TextureQuality::Medium)
        .Value("High", TextureQuality::High);
}
inline void DescribeEnum(engine::EnumValues<PostProcessing>& e) {
    e.Value("Off", PostProcessing::Off).Value("Low", PostProcessing::Low).Value("High", PostProcessing::High);
}
inline void DescribeEnum(engine::EnumValues<WaterReflections>& e) {
    e.Value("Off", WaterReflections::Off)
        .Value("Skybox", WaterReflections::Skybox)
        .Value("Runtime", WaterReflections::Runtime);
}
inline void DescribeEnum(engine::EnumValues<FrameRateLimit>& e) {
    e.Value("Low", FrameRateLimit::Low)
        .Value("High", FrameRateLimit::High)
        .Value("Unlimited", FrameRateLimit::Unlimited);
}
inline void DescribeEnum(engine::EnumValues<JoystickVisibility>& e) {
    e.Value("None", JoystickVisibility::None)
        .Value("Partial", JoystickVisibility::Partial)
        .Value("Full", JoystickVisibility::Full);
}
inline void DescribeEnum(engine::EnumValues<JoystickMode>& e) {
    e.Value("Static", JoystickMode::Static)
        .Value("SpawnOnFinger", JoystickMode::SpawnOnFinger)
        .Value("SnapToFinger", JoystickMode::SnapToFinger);
}
inline void DescribeEnum(engine::EnumValues<Option>& e) {
    e.Value("None", Option::None)
        .Value("VolumeSfx", Option::VolumeSfx)
        .Value("VolumeMusic", Option::VolumeMusic)
        .Value("Resolution", Option::Resolution)
        .Value("TextureQuality", Option::TextureQuality)
        .Value("PostProcessing", Option::PostProcessing)
        .Value("FrameRateLimit", Option::FrameRateLimit)
        .Value("JoystickVisibility", Option::JoystickVisibility)
        .Value("JoystickMode", Option::JoystickMode)
        .Value("WaterReflections", Option::WaterReflections);
}

/// The names of the setting values (as the log lines write them) and their display texts.
class OptionEnumHelper {
public:
    /// The resolution's name of that tier in `Options::availableResolutions`, or "N/A".
    static std::string GetPresentation(ResolutionTier value);
    // The overloads from here on throw ArgumentOutOfRangeError for a value outside the
    // enumeration, unlike the resolution one, which answers "N/A".
    static std::string GetPresentation(TextureQuality value);
    static std::string GetPresentation(PostProcessing value);
    static std::string GetPresentation(WaterReflections value);
    static std::string GetPresentation(FrameRateLimit value);
    static std::string GetPresentation(JoystickVisibility value);
    static std::string GetPresentation(JoystickMode value);
    /// The value's name in the enumeration ("Medium", "SpawnOnFinger"), or its number.
    template <typename E>
    static std::string NameOf(E value) {
        // One table for each enumeration type, built on the first call and kept; initialisation of
        // a local static runs once even with several threads.
        static const engine::EnumNames names = [] {
            engine::EnumNames n;
            engine::EnumValues<E> v(n);
            DescribeEnum(v);
            return n;
        }();
        if (const std::string* name = names.NameOf(static_cast<int64_t>(value))) return *name;
        // For example a value of 7 cast to TextureQuality gives "7", so logging a bad value does
        // not throw.
        return std::to_string(static_cast<int64_t>(value));
    }
};

}  // namespace game
