/*
 * Records camera pictures as numbered PNG files. `Dumper` fixes the capture frame rate, counts
 * frames in `OnFrame` and ends the recording; each `Capture` points its camera at its own texture
 * and offers that to `Dumper::Dump` in `OnAfterFrame`. The recording state is static, so a
 * `Capture` needs no reference to the dumper. A `Dumper` must have started before the first
 * `OnAfterFrame`, because a `Capture` disables itself as soon as `Dump` returns false.
 */
#include "game/fx/devtools/FrameDump.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PngFile.h"
#include "engine/time/CaptureFramerate.h"

namespace game::FrameDump {

namespace fs = std::filesystem;

namespace {
constexpr size_t kMaxNameLength = 64;
constexpr int kMaxSuffix = 999;  // "_1" .. "_999" after a name already taken

fs::path CaptureFolder() {
    return engine::Paths::persistentDataPath() / "Capture";
}
}  // namespace

// --- Dumper ---

void Dumper::ResetStaticState() {
    _recording = false;
    _frameCount = 0;
    _failed = false;
    engine::CaptureFramerate::Set(0);
}

std::string Dumper::SafeName(std::string_view name) {
    std::string safe;
    // The limit counts bytes, and a character of several bytes gives one "_" for each: "Main
    // Camera" becomes "Main_Camera", while a two-byte letter becomes "__".
    for (char c : name.substr(0, kMaxNameLength)) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-';
        safe += keep ? c : '_';
    }
    return safe.empty() ? "Camera" : safe;
}

void Dumper::OnStart() {
    std::error_code error;
    fs::create_directories(CaptureFolder(), error);
    // A folder that cannot be made shows as the first write's failure.
    engine::CaptureFramerate::Set(_frameRate);
    // Marks this dumper as the one that changed the rate, so `OnDestroy` resets it only while that
    // change still stands.
    _setRate = true;
    _recording = true;
}

void Dumper::OnFrame() {
    if (!_recording) return;
    ++_frameCount;
    // With 5 s at 30 frames a second the limit is 150: frame 150 is still written, and frame 151
    // ends the recording before its `OnAfterFrame`.
    if (_recordLength * static_cast<float>(_frameRate) < static_cast<float>(_frameCount)) {
        engine::CaptureFramerate::Set(0);
        _setRate = false;
        _recording = false;
    }
}

void Dumper::OnDestroy() {
    // A scene left while recording gives normal time back.
    if (_setRate) engine::CaptureFramerate::Set(0);
    _setRate = false;
}

bool Dumper::Dump(std::string_view name, engine::RenderTexture& texture) {
    if (!_recording || _failed) return false;
    char number[16];
    std::snprintf(number, sizeof number, "%04d", _frameCount);
    const std::string base = SafeName(name) + "_" + number;
    std::string file = base + ".png";
    std::error_code error;
    // Tries suffixes until a name is free, so two cameras called "Main Camera" give
    // `Main_Camera_0012.png` and `Main_Camera_0012_1.png` in the same frame.
    for (int i = 1; fs::exists(CaptureFolder() / file, error) && i <= kMaxSuffix; ++i)
        file = base + "_" + std::to_string(i) + ".png";
    // A camera not drawn yet (the first frame, or no presenter) is written black.
    const size_t bytes = static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
    if (texture.pixels.size() != bytes) texture.pixels.assign(bytes, 0);
    std::string why;
    if (!engine::WritePng((CaptureFolder() / file).string(), texture.width(), texture.height(),
                          texture.pixels, why)) {
        engine::Log::Error("FrameDump: " + why + "; the capture stops");
        // Shared by all captures: after one failed write each later `Dump` returns false, though
        // the dumper counts on to the end of its length.
        _failed = true;
        return false;
    }
    engine::Log::Info("FrameDump: Capture/" + file);
    return true;
}

// --- Capture ---

void Capture::Describe(engine::Fields<Capture>& f) {
    f.Base<engine::Behaviour>();
    f.Field("_width", &Capture::_width);
    f.Field("_height", &Capture::_height);
    f.Field("_superSampling", &Capture::_superSampling);
}

void Capture::OnCreate() {
    _camera = gameObject().GetComponent<engine::Camera>();
}

void Capture::OnEnable() {
    if (!_camera) {
        engine::Log::Error("Capture needs a camera on its object", &gameObject());
        SetEnabled(false);
        return;
    }
    const int w = std::clamp(_width, 1, engine::RenderTexture::kMaxSide);
    const int h = std::clamp(_height, 1, engine::RenderTexture::kMaxSide);
    std::string error;
    // The enum holds a power of two: `X4` is 2, and 1 << 2 asks for 4 samples.
    _renderTexture = engine::RenderTexture::Create(w, h, 24, 1 << static_cast<int>(_superSampling), error);
    if (!_renderTexture) {
        engine::Log::Error("Capture: " + error, &gameObject());
        SetEnabled(false);
        return;
    }
    // `Dump` writes the file from `pixels`, so the drawn picture has to come back to memory.
    _renderTexture->readBack = true;
    _camera->targetTexture = _renderTexture.get();
}

void Capture::OnDisable() {
    // Released at once; the camera draws to the screen again unless another target was set.
    if (_camera && _camera->targetTexture.get() == _renderTexture.get()) _camera->targetTexture = nullptr;
    _renderTexture.reset();
}

void Capture::OnAfterFrame() {
    if (!_renderTexture) return;
    if (!Dumper::Dump(gameObject().name, *_renderTexture)) SetEnabled(false);
}

}  // namespace game::FrameDump
