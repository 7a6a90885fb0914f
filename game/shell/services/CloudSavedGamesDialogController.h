#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

enum class CloudSavedGamesDialogDesignation { CloudSaving = 0, CloudLoading = 1 };

/// The modal cloud save and load dialog. Members so far: the per-scene companion creates it and
/// the menu opens it for saving or loading (`ShowDialog` shows its object and remembers which);
/// its pages come with the cloud saved games.
class CloudSavedGamesDialogController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CloudSavedGamesDialogController>& f) { f.Base<engine::Behaviour>(); }

    void ShowDialog(CloudSavedGamesDialogDesignation designation) {
        _designation = designation;
        gameObject().SetActive(true);
    }
    CloudSavedGamesDialogDesignation designation() const { return _designation; }

private:
    CloudSavedGamesDialogDesignation _designation = CloudSavedGamesDialogDesignation::CloudSaving;
};

}  // namespace game
