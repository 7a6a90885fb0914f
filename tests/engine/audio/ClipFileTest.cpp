// Sound files as clips: WAV files under assets/sounds read through SDL, and the ones refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RegisterAudio.h"
#include "tests/support/ContentWorld.h"

using namespace engine;

namespace {

/// A PCM WAV file of `frames` frames of `channels` channels of `bits` bits, all at half scale.
std::string Wav(int frequency, int channels, int bits, size_t frames) {
    // A frame holds one sample per channel, so 11025 frames of two 16-bit channels take 11025 * 4
    // = 44100 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(frames * static_cast<size_t>(channels * bits / 8));
    std::string out;
    // Both helpers copy the value's bytes as they lie in memory, which on a little-endian machine
    // is the order WAV asks for.
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field: the 44 header bytes less those 8 give
    // 36, plus the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    out += "data";
    u32(dataBytes);
    // 8-bit WAV samples are unsigned around 128, so 192 is (192 - 128) / 128 = 0.5. 16-bit ones
    // are signed, and two bytes of 0x40 make 0x4040, 16448 / 32768 or about 0.502, hence the
    // tolerance where the first sample is checked.
    out.append(dataBytes, bits == 8 ? static_cast<char>(192) : static_cast<char>(0x40));
    return out;
}

class ClipFiles : public ::testing::Test {
protected:
    ClipFiles() { RegisterAudio(cw.types()); }
    void Clip(const std::string& name, const std::string& file) {
        // `file` goes in without folder or extension: "beep" stands for sounds/beep.wav.
        cw.Write("config/" + name + ".json",
                 R"({"type": "AudioClip", "fields": {"file": ")" + file + R"("}})");
    }
    test::ContentWorld cw;
};

TEST_F(ClipFiles, AWavFileGivesTheClipItsSamplesAndLength) {
    // 11025 frames at 22050 per second last 0.5 s, the length expected below.
    cw.Write("sounds/beep.wav", Wav(22050, 2, 16, 11025));
    Clip("Beep", "beep");
    Result<AudioClip*> clip = cw.content().LoadAsset<AudioClip>("Beep");
    ASSERT_TRUE(clip) << clip.error().ToString();
    ASSERT_TRUE(clip.value()->samples);
    EXPECT_EQ(clip.value()->samples->frequency, 22050);
    EXPECT_EQ(clip.value()->samples->channels, 2);
    EXPECT_EQ(clip.value()->samples->frames(), 11025u);
    EXPECT_FLOAT_EQ(clip.value()->length, 0.5f);
    EXPECT_NEAR(clip.value()->samples->data[0], 0.5f, 0.01f);  // 0x4040 of 0x8000
}

TEST_F(ClipFiles, MissingBrokenAndOutOfRangeFilesFailTheLoadNamingTheFile) {
    cw.Write("sounds/garbage.wav", "RIFF but nothing more");
    cw.Write("sounds/surround.wav", Wav(8000, 6, 16, 10));
    cw.Write("sounds/long.wav", Wav(1000, 1, 8, 121000));  // two minutes and one second
    cw.Write("sounds/empty.wav", Wav(22050, 1, 16, 0));    // a header and nothing more
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"nothing", "no sound 'nothing' (no file sounds/nothing.wav)"},
        {"garbage", "garbage.wav: not a readable WAV file"},
        {"surround", "surround.wav: a sound has one or two channels, not 6"},
        {"long", "long.wav: sound of 121 s (at most 120 s)"},
        {"empty", "empty.wav: the sound has no samples"},
    };
    for (const Case& c : cases) {
        // Clip and sound share a name, so the config is there in every case and the failure comes
        // from the sound it points to.
        Clip(c.file, c.file);
        Result<AudioClip*> clip = cw.content().LoadAsset<AudioClip>(c.file);
        ASSERT_FALSE(clip) << c.file;
        EXPECT_NE(clip.error().ToString().find(c.says), std::string::npos) << clip.error().ToString();
    }
}

}  // namespace
