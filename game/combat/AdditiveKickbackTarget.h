#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A moving part that recoils: the offsets added during a frame are summed and applied once
/// after it, from the part's start position; the frame after the last addition puts it back.
/// Enabled only while offsets arrive.
class AdditiveKickbackTarget : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AdditiveKickbackTarget>& f) { f.Base<engine::Behaviour>(); }

    void AddOffset(const engine::Vector3& offset);
    const engine::Vector3& startPosition() const { return _startPosition; }

    void OnCreate() override;
    void OnAfterFrame() override;

private:
    int64_t _lastAddOffsetFrameIndex = 0;
    engine::Vector3 _startPosition{0.0f};
    engine::Vector3 _offset{0.0f};
};

}  // namespace game
