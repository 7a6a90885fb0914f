#pragma once

#include "engine/serialize/Fields.h"

#include "game/fx/Uber.h"
#include "game/shell/foundation/AggregatorFloat.h"

namespace game {

/// Turns the gunner camera's summed shot kicks into the stack's colour drift.
class AggregatorToUberBinding : public AggregatorItemBindingBase<AggregatorFloat, Uber> {
public:
    static void Describe(engine::Fields<AggregatorToUberBinding>& f) { DescribeBinding(f); }

protected:
    void Evaluate(AggregatorFloat& aggregator, Uber& target) override {
        target.colorDrift = aggregator.resultValue();
    }
};

}  // namespace game
