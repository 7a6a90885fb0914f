#pragma once

#include "engine/serialize/Fields.h"

#include "game/shell/foundation/AggregatorBase.h"

namespace game {

/// A float contribution: from + (to - from) * curve value, not clamped.
class AggregatorItemFloat : public AggregatorItemBase<float> {
public:
    using AggregatorItemBase<float>::AggregatorItemBase;
    static void Describe(engine::Fields<AggregatorItemFloat>& f) { DescribeItem(f); }
    float Interpolate(float t) const override { return _from + (_to - _from) * t; }
};

/// Combines float contributions by replacing (the last live one wins), adding or multiplying.
/// With no live contribution the result is 0 in every mode.
class AggregatorFloat : public AggregatorBase<AggregatorItemFloat, float> {
public:
    enum class AggregationType { None = 0, Addition = 1, Multiply = 2 };
    friend void DescribeEnum(engine::EnumValues<AggregationType>& e) {
        e.Value("None", AggregationType::None)
            .Value("Addition", AggregationType::Addition)
            .Value("Multiply", AggregationType::Multiply);
    }

    static void Describe(engine::Fields<AggregatorFloat>& f) {
        DescribeAggregator(f);
        f.Field("_aggregationType", &AggregatorFloat::_aggregationType);
    }

    AggregationType _aggregationType = AggregationType::None;  ///< editor-set

protected:
    void Clear() override;
    /// Throws `NotSupportedError` for a type outside None, Addition and Multiply.
    void Aggregate(const AggregatorItemInstance& instance) override;
    float Evaluate() override { return _aggregatedValue; }

private:
    float _aggregatedValue = 0.0f;
    bool _anyThisFrame = false;
};

}  // namespace game
