#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/shell/SingletonComponent.h"

namespace game {

/// A queue of timed slow-motion requests placed in scenes: each request sets the engine's time
/// scale directly for a hold of real time, then restores its end scale (unless someone changed
/// the scale meanwhile) and starts the next. The requests run on the component made last.
///
/// A request whose component goes away while it waits or holds (its scene unloads) is dropped
/// with it, and the queue takes requests again.
class SlowMotionController1 : public SingletonComponent<SlowMotionController1> {
public:
    static void Describe(engine::Fields<SlowMotionController1>& f) {
        f.Base<SingletonComponent<SlowMotionController1>>();
    }

    /// One request.
    struct SlowMotionClass {
        SlowMotionClass(float desiredFreezeDuration, float desiredTimeScale, std::string identifier = {},
                        std::function<void()> callback = {}, float delay = 0.0f,
                        float desiredEndTimeScale = 1.0f)
            : identifier(std::move(identifier)),
              delay(delay),
              desiredFreezeDuration(desiredFreezeDuration),
              desiredTimeScale(desiredTimeScale),
              desiredEndTimeScale(desiredEndTimeScale),
              callback(std::move(callback)) {}
        std::string identifier;
        float delay = 0.0f;                  ///< seconds of game time before it starts
        float desiredFreezeDuration = 0.0f;  ///< seconds of real time it holds
        float desiredTimeScale = 1.0f;
        float desiredEndTimeScale = 1.0f;
        std::function<void()> callback;
    };

    static inline engine::Ref<SlowMotionController1> that;
    static inline bool canSlowMotion = true;
    static inline std::vector<SlowMotionClass> slowMotionList;

    static void AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale);
    static void AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale, std::string identifier);
    static void AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale, float delay);
    static void AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale,
                              std::function<void()> callback);
    static void AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale,
                              std::function<void()> callback, float delay);
    static void AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale,
                              std::function<void()> callback, float delay, float desiredEndTimeScale);
    /// Starts the head of the queue (now, or after its delay in game time) unless one runs.
    static void TestNextSlowMotion();
    /// Ends the head: its callback, then the next request.
    void FinishSlowMotion();

    void OnCreate() override;

private:
    static void Enqueue(SlowMotionClass request);
    engine::Routine DelayedSlowMotion(float delay);
    engine::Routine SlowMotion();
};

/// Places one slow-motion request when the scene starts.
class ApplyingSlowMotion : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ApplyingSlowMotion>& f) {
        f.Base<engine::Behaviour>();
        f.Field("identifier", &ApplyingSlowMotion::identifier);
        f.Field("delay", &ApplyingSlowMotion::delay).Min(0.0);
        f.Field("desiredFreezeDuration", &ApplyingSlowMotion::desiredFreezeDuration).Min(0.0);
        f.Field("desiredTimeScale", &ApplyingSlowMotion::desiredTimeScale).Min(0.0);
        f.Field("desiredEndTimeScale", &ApplyingSlowMotion::desiredEndTimeScale).Min(0.0);
        f.Field("callback", &ApplyingSlowMotion::callback);
    }
    std::string identifier;              ///< does not reach the request
    float delay = 1.0f;                  ///< seconds of game time
    float desiredFreezeDuration = 5.0f;  ///< seconds of real time
    float desiredTimeScale = 0.5f;
    float desiredEndTimeScale = 1.0f;    ///< does not reach the request
    engine::PersistentEvent<> callback;  ///< does not reach the request

    void OnStart() override {
        SlowMotionController1::AddSlowMotion(desiredFreezeDuration, desiredTimeScale, delay);
    }
};

}  // namespace game
