#include "engine/time/FramePacer.h"

#include <utility>

namespace engine {

namespace {

constexpr int kFallbackRefreshRate = 60;  // Hz, for a display that does not say
// A swap that waits makes a frame that began right after the last swap last at least about a
// refresh period; one that does not wait returns at once. Below this share of the period the
// swap is taken not to wait.
constexpr double kWaitingShare = 0.75;
// While sleeping, a frame's work no longer tells whether the swap waits (the sleep took the
// wait's place): every so many frames one is left unslept, and the next one measures.
constexpr int kProbeEvery = 30;

}  // namespace

FramePacer::FramePacer(Clock now, Sleeper sleep) : _now(std::move(now)), _sleep(std::move(sleep)) {}

double FramePacer::FrameShown(int targetFrameRate, int swapInterval, int refreshRate) {
    const double t = _now();
    if (!_started) {
        // The first frame has no start to measure from: it begins the schedule.
        _started = true;
        _frameStart = _deadline = t;
        return 0.0;
    }
    if (!_sleptLast) _work = t - _frameStart;
    const double refresh = refreshRate > 0 ? refreshRate : kFallbackRefreshRate;

    const double swapPeriod = swapInterval / refresh;
    const double period = 1.0 / (targetFrameRate > 0 ? targetFrameRate : refresh);
    // A swap that waits paces the frames unless the target is slower (a driver that refused
    // the vertical-sync count asked for waits fewer refreshes).
    _displayPaced = swapInterval > 0 && _work >= kWaitingShare * swapPeriod && period <= swapPeriod * 1.05;
    double slept = 0.0;
    if (_displayPaced) {
        _deadline = t;
    } else {
        _deadline += period;
        if (_deadline < t - period) _deadline = t;  // far behind: a new schedule, no racing
        const bool probe = swapInterval > 0 && ++_sinceProbe >= kProbeEvery;
        if (probe) {
            _sinceProbe = 0;  // the deadline stands: the next frame's sleep makes up for it
        } else if (_deadline > t) {
            slept = _deadline - t;
            _sleep(slept);
        }
    }
    _sleptLast = slept > 0.0;
    _frameStart = _sleptLast ? _now() : t;
    return slept;
}

}  // namespace engine
