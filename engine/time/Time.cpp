/*
 * Forwards reads and writes to the clock of whichever world is current at the call, holding no
 * state of its own. While that clock's inFixedStep is set, time and deltaTime switch to their
 * fixed counterparts; the unscaled and realtime readings do not.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
Clock& C() { return World::Current().clock(); }
}  // namespace

float Time::time() { return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time); }
double Time::timeAsDouble() { return C().inFixedStep ? C().fixedTime : C().time; }
float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtimeSinceStartup); }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
float Time::timeScale() { return C().timeScale; }
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }
int64_t Time::frameCount() { return C().frameCount; }

// The order of the arguments matters: with 0 first, a NaN scale compares false and is stored as 0.
void Time::SetTimeScale(float scale) { C().timeScale = std::max(0.0f, scale); }
void Time::SetFixedDeltaTime(float step) { C().fixedDeltaTime = std::max(0.0f, step); }
void Time::SetMaximumDeltaTime(float step) { C().maximumDeltaTime = std::max(0.0f, step); }

}  // namespace engine
