#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/hud/Notification.h"

namespace game {

/// One notification line of the heads-up display: it queues the notifications raised on it and
/// shows one at a time with its own text, colour, font and sound, its opacity following the
/// notification's curve over its duration in real time (so it runs while the game is paused),
/// then the next one a frame later. An idle line keeps its object inactive and its label empty.
///
/// Needs a `TextLabel` on its object.
class NotificationDisplay : public engine::Behaviour {
public:
    static void Describe(engine::Fields<NotificationDisplay>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_notifications", &NotificationDisplay::_notifications);
    }

    engine::Ref<Notifications> _notifications;  ///< editor-set: the assets of the identifiers

    Notifications* notifications() const { return _notifications.get(); }
    Notification* currentNotification() const { return _currentNotification.get(); }
    const std::vector<engine::Ref<Notification>>& queue() const { return _notificationQueue; }
    /// Requests taken (queued or restarting the shown one) since the line was created.
    int enqueuedCount() const { return _enqueuedCount; }

    /// Raises the notification of `id`: a shown one with a limit of 1 and restart set starts
    /// its curve again; otherwise it is queued unless as many copies as its limit already wait,
    /// and an idle line shows it at once. A line without notifications, or an identifier whose
    /// asset is missing, logs an error and drops the request.
    void Enqueue(NotificationId id);
    /// Removes and returns the oldest queued notification; null when none waits.
    Notification* Dequeue();

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override { Step(); }

private:
    void Step();
    float Now() const;

    engine::Ref<engine::TextLabel> _richText;
    std::vector<engine::Ref<Notification>> _notificationQueue;
    float _startTime = -1.0f;  ///< real seconds; below 0: idle
    engine::Ref<Notification> _currentNotification;
    int _enqueuedCount = 0;
};

}  // namespace game
