/*
 * Runs a notification line as a two-state machine keyed on _startTime: negative means idle,
 * otherwise the time elapsed since then drives the opacity of the notification on show. Enqueue
 * filters requests and then calls Step itself, so an idle line starts within that call instead of
 * waiting for OnFrame. Step takes the next queued asset when idle, fills the label, and returns to
 * idle once the duration has passed.
 */
#include "game/ui/hud/NotificationDisplay.h"

#include <algorithm>
#include <string>

#include "engine/time/Time.h"
#include "game/camera/GUICamera.h"

namespace game {

namespace {

const char* IdName(NotificationId id) {
    // Two names suffice: GetNotification has already thrown for a value outside the enumerators
    // before Enqueue asks for one.
    return id == NotificationId::AirborneEnemyInbound ? "AirborneEnemyInbound" : "UnspentBuildPoints";
}

}  // namespace

void NotificationDisplay::OnCreate() {
    _richText = gameObject().GetComponent<engine::TextLabel>();
    if (!_richText) engine::Log::Error("NotificationDisplay: no 'TextLabel' on the object.", &gameObject());
    // Capacity only, not a limit on how many may wait.
    _notificationQueue.reserve(16);
}

void NotificationDisplay::OnEnable() {
    // An idle line is never visible.
    if (_startTime < 0.0f) gameObject().SetActive(false);
}

float NotificationDisplay::Now() const {
    return engine::Time::unscaledTime();
}

void NotificationDisplay::Enqueue(NotificationId id) {
    if (!_notifications) {
        engine::Log::Error("Component 'NotificationDisplay' field '_notifications' is NULL.", &gameObject());
        return;
    }
    Notification* notification = _notifications->GetNotification(id);
    if (!notification) {
        engine::Log::Error(std::string("Notification '") + IdName(id) + "' has no asset.", &gameObject());
        return;
    }
    // A restart moves only the clock: the label keeps its text and font, the sound is not replayed
    // and the queue is untouched.
    if (notification == _currentNotification.get() && notification->restartIfPlaying()) {
        _startTime = Now();
        ++_enqueuedCount;
        return;
    }
    const int limit = notification->maxQueuedCount();
    if (limit != 0) {
        // The notification on show has already left the queue and is not counted. With a limit of
        // 1 and no restart, a first request shows, a second waits and a third is dropped.
        const auto queued = std::count_if(_notificationQueue.begin(), _notificationQueue.end(),
                                          [&](const auto& n) { return n.get() == notification; });
        if (queued >= limit) return;  // a negative limit drops every request
    }
    _notificationQueue.emplace_back(notification);
    ++_enqueuedCount;
    Step();
}

Notification* NotificationDisplay::Dequeue() {
    if (_notificationQueue.empty()) return nullptr;
    Notification* first = _notificationQueue.front().get();
    _notificationQueue.erase(_notificationQueue.begin());
    return first;
}

void NotificationDisplay::Step() {
    if (!_richText) _richText = gameObject().GetComponent<engine::TextLabel>();  // raised before created
    engine::TextLabel* label = _richText.get();
    if (_startTime < 0.0f) {
        Notification* next = nullptr;
        while (!next && !_notificationQueue.empty()) next = Dequeue();  // a destroyed asset is skipped
        if (!next) {
            _currentNotification = nullptr;
            if (label) label->text.clear();
            gameObject().SetActive(false);
            return;
        }
        // Must precede SetActive(true): OnEnable deactivates the object while the start time is
        // still negative.
        _startTime = Now();
        _currentNotification = next;
        if (label) {
            if (!next->fontMaterial().empty()) label->font = next->fontMaterial();
            label->text = next->text();
            label->color = next->color();
        }
        gameObject().SetActive(true);
        // The interface source keeps playing while the game is paused; no interface camera, no sound.
        if (engine::AudioClip* clip = next->audioClip())
            if (GUICamera* gui = GUICamera::instance.get())
                if (engine::AudioSource* source = gui->audioSourceGui()) source->PlayOneShot(clip);
    }
    Notification* current = _currentNotification.get();
    if (!current) {  // its asset went away while shown
        _startTime = -1.0f;
        return;
    }
    const float duration = current->duration();
    // With a duration of 2 s, 0.5 s elapsed gives t = 0.25. A duration of 0 or less goes straight
    // to 1, which also avoids the division.
    const float t = duration > 0.0f ? std::clamp((Now() - _startTime) / duration, 0.0f, 1.0f) : 1.0f;
    if (label) label->color.a = current->animationCurve().Evaluate(t);
    // The object stays active here; the next Step either starts a waiting notification or
    // deactivates it.
    if (t >= 1.0f) {
        _startTime = -1.0f;
        _currentNotification = nullptr;
        if (label) label->text.clear();
    }
}

}  // namespace game
