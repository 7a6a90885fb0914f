/*
 * Holds one quality index for the whole process, starting at 2, and clamps each new value to the
 * name list: 7 becomes 2 and -3 becomes 0.
 */
#include "engine/render/QualityLevels.h"

#include <algorithm>

namespace engine {

namespace {
int& Current() {
    static int level = 2;
    return level;
}
}  // namespace

const std::vector<std::string>& QualityLevels::names() {
    static const std::vector<std::string> levels{"Low", "Medium", "High"};
    return levels;
}

int QualityLevels::GetQualityLevel() {
    return Current();
}

void QualityLevels::SetQualityLevel(int index, bool) {
    Current() = std::clamp(index, 0, static_cast<int>(names().size()) - 1);
}

}  // namespace engine
