#pragma once

#include "engine/core/Component.h"

namespace game {

/// A marker an editor would hide; no behaviour at run time.
class DummyCanvas : public engine::Behaviour {};

}  // namespace game
