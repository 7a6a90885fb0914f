/*
 * Maps each notification identifier to its asset field through a switch.
 */
#include "game/ui/hud/Notification.h"

#include "game/shell/foundation/Errors.h"

namespace game {

Notification* Notifications::GetNotification(NotificationId id) const {
    switch (id) {
        case NotificationId::AirborneEnemyInbound:
            return _airborneEnemyInbound.get();
        case NotificationId::UnspentBuildPoints:
            return _unspentBuildPoints.get();
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    throw ArgumentOutOfRangeError("id", static_cast<long long>(id));
}

}  // namespace game
