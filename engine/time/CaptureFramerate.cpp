/*
 * Holds a single process-wide rate, not one per world, that starts at 0 and stays non-negative.
 */
#include "engine/time/CaptureFramerate.h"

#include <algorithm>

namespace engine {

namespace {
int& Rate() {
    static int rate = 0;
    return rate;
}
}  // namespace

int CaptureFramerate::Get() {
    return Rate();
}

void CaptureFramerate::Set(int framesPerSecond) {
    Rate() = std::max(framesPerSecond, 0);
}

}  // namespace engine
