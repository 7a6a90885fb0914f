#pragma once

#include <string>
#include <vector>

namespace engine {

/// The named quality levels of the rendering, lowest first, and the one in use (the highest
/// at the start). A state the developer tools switch; the presenter draws the same at each.
class QualityLevels {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    /// Out-of-range levels are clamped. `applyExpensiveChanges` is accepted for callers that
    /// ask for it; every change applies at once here.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
};

}  // namespace engine
