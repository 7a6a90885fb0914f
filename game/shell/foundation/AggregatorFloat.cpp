/*
 * Folds the frame's live contributions into one float, starting from the state that Clear resets.
 */
#include "game/shell/foundation/AggregatorFloat.h"

#include "game/shell/foundation/Errors.h"

namespace game {

void AggregatorFloat::Clear() {
    _aggregatedValue = 0.0f;
    _anyThisFrame = false;
}

void AggregatorFloat::Aggregate(const AggregatorItemInstance& instance) {
    const float value = instance.interpolatedValue();
    switch (_aggregationType) {
        case AggregationType::None:
            _aggregatedValue = value;
            break;
        case AggregationType::Addition:
            _aggregatedValue += value;
            break;
        case AggregationType::Multiply:
            // The first value is taken as it is, because multiplying it into the 0 left by Clear
            // would keep the product at 0: 2 then 3 gives 6.
            _aggregatedValue = _anyThisFrame ? _aggregatedValue * value : value;
            break;
        default:
            throw NotSupportedError("Aggregation type '" +
                                    std::to_string(static_cast<int>(_aggregationType)) + "' unsupported.");
    }
    _anyThisFrame = true;
}

}  // namespace game
