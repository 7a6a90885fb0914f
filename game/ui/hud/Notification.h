#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

enum class NotificationId { AirborneEnemyInbound = 0, UnspentBuildPoints = 1 };

inline void DescribeEnum(engine::EnumValues<NotificationId>& e) {
    e.Value("AirborneEnemyInbound", NotificationId::AirborneEnemyInbound)
        .Value("UnspentBuildPoints", NotificationId::UnspentBuildPoints);
}

/// What one notification looks like: its text, colour, font, sound, how long it shows and how
/// its opacity runs over that time, and how many copies of it may wait in a line's queue.
class Notification : public engine::Asset {
public:
    static void Describe(engine::Fields<Notification>& f) {
        f.Field("_fontMaterial", &Notification::_fontMaterial);
        f.Field("_text", &Notification::_text);
        f.Field("_color", &Notification::_color);
        f.Field("_duration", &Notification::_duration);
        f.Field("_animationCurve", &Notification::_animationCurve);
        f.Field("_audioClip", &Notification::_audioClip);
        f.Field("_maxQueuedCount", &Notification::_maxQueuedCount);
        f.Field("_restartIfPlaying", &Notification::_restartIfPlaying);
    }

    /// The font the label takes (assets/fonts/<name>.ttf); empty keeps the label's.
    const std::string& fontMaterial() const { return _fontMaterial; }
    const std::string& text() const { return _text; }
    /// Its alpha is replaced by the curve while shown.
    const engine::Color& color() const { return _color; }
    /// Seconds of real time; 0 or less ends the notification in the frame it starts.
    float duration() const { return _duration; }
    const engine::AnimationCurve& animationCurve() const { return _animationCurve; }
    engine::AudioClip* audioClip() const { return _audioClip.get(); }
    /// Copies that may wait in one line's queue; 0: no limit, below 0: none.
    int maxQueuedCount() const { return _maxQueuedCount; }
    /// Raising it again while it shows restarts it: only with a queue limit of 1.
    bool restartIfPlaying() const { return _restartIfPlaying && _maxQueuedCount == 1; }

    std::string _fontMaterial;
    std::string _text;
    engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    float _duration = 1.0f;
    engine::AnimationCurve _animationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f},
                                           {1.0f, 0.0f, 0.0f, 0.0f}};
    engine::Ref<engine::AudioClip> _audioClip;
    int _maxQueuedCount = 0;
    bool _restartIfPlaying = false;
};

/// The notification of each identifier, for one notification line.
class Notifications : public engine::Asset {
public:
    static void Describe(engine::Fields<Notifications>& f) {
        f.Field("_airborneEnemyInbound", &Notifications::_airborneEnemyInbound);
        f.Field("_unspentBuildPoints", &Notifications::_unspentBuildPoints);
    }
    Notification* airborneEnemyInbound() const { return _airborneEnemyInbound.get(); }
    Notification* unspentBuildPoints() const { return _unspentBuildPoints.get(); }

    /// The asset of `id` (null when the field is empty); any other value throws
    /// `ArgumentOutOfRangeError` naming "id".
    Notification* GetNotification(NotificationId id) const;

    engine::Ref<Notification> _airborneEnemyInbound;
    engine::Ref<Notification> _unspentBuildPoints;
};

}  // namespace game
