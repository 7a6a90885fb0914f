#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The modal cloud save and load dialog. So far only the component exists (the per-scene
/// companion creates it); its dialog comes with the cloud saved games.
class CloudSavedGamesDialogController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CloudSavedGamesDialogController>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
