#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "game/missions/ScoreDefinition.h"

namespace game {

enum class ObjectiveStatus { Unresolved = 0, Success = 1, Failure = 2 };

inline void DescribeEnum(engine::EnumValues<ObjectiveStatus>& e) {
    e.Value("Unresolved", ObjectiveStatus::Unresolved)
        .Value("Success", ObjectiveStatus::Success)
        .Value("Failure", ObjectiveStatus::Failure);
}

/// Sorts the objectives in the objectives panel and picks their colour.
enum class ObjectivePriority : uint8_t { Primary = 0, Secondary = 1, Optional = 2 };

/// One goal of a mission, a component on the mission definition's object. It evaluates itself
/// after every frame and keeps the first outcome it reaches (its component is then disabled);
/// the mission controller reads the outcomes each frame. An optional objective (a challenge)
/// never decides the mission's outcome but adds a star and its bonus score when it succeeds.
///
/// Without a mission controller (the definition's template on the campaign map) an objective
/// disables itself on creation and only provides its description.
class ObjectiveBase : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectiveBase>& f) {
        f.Base<engine::Behaviour>();
        f.Field("optional", &ObjectiveBase::optional);
        f.Field("optionalObjectiveScoreDefinition", &ObjectiveBase::optionalObjectiveScoreDefinition);
    }
    /// Debug controls may resolve an objective by hand.
    static void Methods(engine::MethodTable<ObjectiveBase>& m) {
        m.Method("TryFinish", static_cast<void (ObjectiveBase::*)()>(&ObjectiveBase::TryFinish))
            .Method("ResolveSuccess", &ObjectiveBase::ResolveSuccess)
            .Method("ResolveFailure", &ObjectiveBase::ResolveFailure);
    }

    // Editor-set.
    bool optional = false;  ///< a challenge: never decides the mission's outcome
    /// Bonus added at victory when this optional objective succeeded; may be empty.
    engine::Ref<ScoreDefinition> optionalObjectiveScoreDefinition;

    /// The progress text: [0] current value, [1] separator, [2] target value, [3] label. The
    /// numbers come from the shared number table, so refreshing it allocates nothing.
    std::array<std::string, 4> stringOptimized;

    ObjectiveStatus status() const { return _status; }
    /// Computed once by `GetDescription` and cached.
    const std::string& description();
    const std::string& GetOverview() { return description(); }
    std::string ToString() { return description(); }

    /// `Optional` when optional, else `Secondary` for an indeterminate objective, else `Primary`.
    ObjectivePriority priority() const;
    /// The mission controller's colour for this objective's priority (transparent black
    /// without a mission controller).
    engine::Color objectivePreviewColor() const;

    /// Resolves with `status` unless that is `Unresolved` or the objective is resolved already:
    /// stores it, calls `OnResolved` and disables the component. Returns whether it resolved.
    bool TryFinish(ObjectiveStatus status);
    /// The final evaluation at victory: the current outcome, or for an indeterminate objective
    /// whose outcome is still open, its early status. An outcome that stays open is logged and
    /// the objective stays unresolved.
    void TryFinish();
    void TryFinishDebug(ObjectiveStatus status) { TryFinish(status); }
    void ResolveSuccess() { TryFinish(ObjectiveStatus::Success); }
    void ResolveFailure() { TryFinish(ObjectiveStatus::Failure); }

    /// Subclasses fill `stringOptimized` first, then call this.
    void OnCreate() override;
    void OnAfterFrame() override;

    /// The outcome as things stand; refreshes the progress text.
    virtual ObjectiveStatus Evaluate() = 0;

protected:
    virtual void OnResolved() {}
    virtual std::string GetDescription() = 0;

private:
    std::string _description;
    bool _descriptionCached = false;
    ObjectiveStatus _status = ObjectiveStatus::Unresolved;
};

/// An objective whose outcome is provisional while the mission runs: it resolves early only on
/// the one outcome that can no longer change (`earlyResolvedObjectiveStatus`) and otherwise in
/// the final evaluation when the mission is won.
class IndeterminateObjectiveBase : public ObjectiveBase {
public:
    static void Describe(engine::Fields<IndeterminateObjectiveBase>& f) { f.Base<ObjectiveBase>(); }
    static void Methods(engine::MethodTable<IndeterminateObjectiveBase>& m) { m.Base<ObjectiveBase>(); }

    /// The outcome that resolves the objective at once; `Unresolved` never resolves early.
    virtual ObjectiveStatus earlyResolvedObjectiveStatus() const = 0;

    void OnAfterFrame() override;
};

}  // namespace game
