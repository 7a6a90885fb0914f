#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/serialize/Fields.h"

namespace game::FrameDump {

/// Records every frame of a set length at a fixed capture frame rate: while it records, each
/// `Capture` in the scene writes its camera's picture to "Capture/{name}_{nnnn}.png" in the
/// data folder, numbered by the frame from 0001.
class Dumper : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Dumper>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_frameRate", &Dumper::_frameRate).Min(1).Max(1000);
        f.Field("_recordLength", &Dumper::_recordLength).Min(0.0);
    }
    int _frameRate = 30;         ///< frames a second of game time while recording
    float _recordLength = 5.0f;  ///< seconds

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Writes `texture`'s picture under `name` while recording; false when not recording (or
    /// after a write failed, which is logged once).
    static bool Dump(std::string_view name, engine::RenderTexture& texture);
    /// The file name part made of an object's name: only A-Z, a-z, 0-9, "_" and "-" are kept
    /// (any other byte becomes "_"), at most 64 of them, "Camera" for none.
    static std::string SafeName(std::string_view name);

    static bool recording() { return _recording; }
    static int frameCount() { return _frameCount; }
    /// Tests start each world from the state of a fresh run.
    static void ResetStaticState();

private:
    static inline bool _recording = false;
    static inline int _frameCount = 0;
    static inline bool _failed = false;
    bool _setRate = false;
};

/// Draws its camera into an off-screen picture of `_width` x `_height` and hands it to `Dumper`
/// after every frame's updates; disables itself once the recording is over.
class Capture : public engine::Behaviour {
public:
    enum class SuperSampling { None = 0, X2 = 1, X4 = 2, X8 = 3 };

    static void Describe(engine::Fields<Capture>& f);
    int _width = 1280;  ///< pixels, clamped to 1..8192
    int _height = 720;
    SuperSampling _superSampling = SuperSampling::None;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// After the updates, so the dumper has counted this frame: the first file is 0001.
    void OnAfterFrame() override;

    engine::RenderTexture* renderTexture() const { return _renderTexture.get(); }

private:
    engine::Ref<engine::Camera> _camera;
    std::unique_ptr<engine::RenderTexture> _renderTexture;
};

inline void DescribeEnum(engine::EnumValues<Capture::SuperSampling>& e) {
    e.Value("None", Capture::SuperSampling::None)
        .Value("X2", Capture::SuperSampling::X2)
        .Value("X4", Capture::SuperSampling::X4)
        .Value("X8", Capture::SuperSampling::X8);
}

}  // namespace game::FrameDump
