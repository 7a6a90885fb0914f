#pragma once

// Components for the integration stories: they live in scene and template files, so each
// has its editor-set fields, and they write what happens to them into one shared journal.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

namespace story {

/// The lines of the running story: "<object>.<Event>[:<other object>]".
inline std::vector<std::string>*& JournalLines() {
    static std::vector<std::string>* lines = nullptr;
    return lines;
}
/// `teardown`: a hook that belongs to the object's destruction (disable, destroy).
inline void Note(const engine::Component& c, const std::string& what, bool teardown = false) {
    if (auto* lines = JournalLines()) {
        // Any other hook on an object whose destruction has begun is a fault the stories look for.
        const bool dying = c.gameObject().IsDestroyPending() && !teardown;
        const std::string mark = dying ? "!dying " : "";
        lines->push_back(mark + c.gameObject().name + "." + what);
    }
}

/// Declare before the world: its teardown hooks still write here.
struct Journal {
    std::vector<std::string> lines;
    Journal() { JournalLines() = &lines; }
    ~Journal() { JournalLines() = nullptr; }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    /// The lines about one object, in order.
    std::vector<std::string> Of(const std::string& object) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(object + ".", 0) == 0 || l.rfind("!dying " + object + ".", 0) == 0) out.push_back(l);
        return out;
    }
};

/// Writes contact enters and exits (stays are counted) and its own destruction.
class Recorder : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Recorder>& f) { f.Base<engine::Behaviour>(); }
    int stays = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        Note(*this, "TriggerEnter:" + other.gameObject().name);
    }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
    void OnTriggerExit(engine::Collider& other) override {
        Note(*this, "TriggerExit:" + other.gameObject().name);
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note(*this, "CollisionEnter:" + c.gameObject->name);
    }
    void OnCollisionStay(const engine::Collision&) override { ++stays; }
    void OnCollisionExit(const engine::Collision& c) override {
        Note(*this, "CollisionExit:" + c.gameObject->name);
    }
    void OnDestroy() override { Note(*this, "OnDestroy", true); }
};

/// Writes its creation, enable, disable and destruction hooks ("Created", "Enabled", "Disabled",
/// "Destroyed").
class Witness : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Witness>& f) { f.Base<engine::Behaviour>(); }
    void OnCreate() override { Note(*this, "Created"); }
    void OnEnable() override { Note(*this, "Enabled"); }
    void OnDisable() override { Note(*this, "Disabled", true); }
    void OnDestroy() override { Note(*this, "Destroyed", true); }
};

/// Makes a copy of `leftover` where it stood when it is destroyed (debris left by a wreck).
class LeavesDebris : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LeavesDebris>& f) {
        f.Base<engine::Behaviour>();
        f.Field("leftover", &LeavesDebris::leftover);
    }
    engine::Ref<engine::GameObject> leftover;
    void OnDestroy() override {
        if (leftover) engine::Instantiate(leftover, transform().position(), transform().rotation());
    }
};

/// Counts `period`-second ticks in a routine started when it starts.
class Ticker : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Ticker>& f) {
        f.Base<engine::Behaviour>();
        f.Field("period", &Ticker::period).Min(0.0);
    }
    float period = 0.1f;
    int ticks = 0;
    void OnStart() override { StartCoroutine(Tick()); }

private:
    engine::Routine Tick() {
        for (;;) {
            engine::WaitForSeconds wait{period};
            co_await wait;
            ++ticks;
        }
    }
};

/// Keeps its object across scene loads from its creation on.
class Keep : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Keep>& f) { f.Base<engine::Behaviour>(); }
    void OnCreate() override { engine::DontDestroyOnLoad(&gameObject()); }
};

/// Drives its kinematic body at `velocity` with `MovePosition`, one physics step at a time.
class Conveyor : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Conveyor>& f) {
        f.Base<engine::Behaviour>();
        f.Field("velocity", &Conveyor::velocity);
    }
    engine::Vector3 velocity{0.0f};
    void OnPhysicsStep() override {
        if (auto* rb = gameObject().GetComponent<engine::Rigidbody>())
            rb->MovePosition(rb->position() + velocity * engine::Time::deltaTime());
    }
};

/// What a `Hazard` or a `Fuse` does to the object it acts on.
enum class Act { Destroy, DestroyImmediate, Recycle };
inline void DescribeEnum(engine::EnumValues<Act>& e) {
    e.Value("Destroy", Act::Destroy)
        .Value("DestroyImmediate", Act::DestroyImmediate)
        .Value("Recycle", Act::Recycle);
}

/// Acts on an object the way game code does with a pooled one: destroys it, or sends it back to
/// the pool (deactivated, moved to `recyclePosition`, activated again).
inline void ActOn(engine::GameObject& go, Act act, const engine::Vector3& recyclePosition) {
    switch (act) {
        case Act::Destroy:
            engine::Destroy(&go);
            break;
        case Act::DestroyImmediate:
            engine::DestroyImmediate(&go);
            break;
        case Act::Recycle:
            go.SetActive(false);
            go.transform().SetPosition(recyclePosition);
            go.SetActive(true);
            break;
    }
}

/// A trigger that acts on the body (or object) entering it, on its enter or its first stay.
class Hazard : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Hazard>& f) {
        f.Base<engine::Behaviour>();
        f.Field("act", &Hazard::act);
        f.Field("onStay", &Hazard::onStay);
        f.Field("recyclePosition", &Hazard::recyclePosition);
    }
    Act act = Act::Destroy;
    bool onStay = false;
    engine::Vector3 recyclePosition{0.0f};
    int hits = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        if (!onStay) Hit(other);
    }
    void OnTriggerStay(engine::Collider& other) override {
        if (onStay) Hit(other);
    }

private:
    void Hit(engine::Collider& other) {
        ++hits;
        engine::Rigidbody* rb = other.attachedRigidbody();
        ActOn(rb ? rb->gameObject() : other.gameObject(), act, recyclePosition);
    }
};

/// Starts a routine when enabled that acts on its own object after `lifetime` seconds.
class Fuse : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Fuse>& f) {
        f.Base<engine::Behaviour>();
        f.Field("lifetime", &Fuse::lifetime).Min(0.0);
        f.Field("act", &Fuse::act);
        f.Field("recyclePosition", &Fuse::recyclePosition);
    }
    float lifetime = 1.0f;
    Act act = Act::Destroy;
    engine::Vector3 recyclePosition{0.0f};
    void OnEnable() override {
        Note(*this, "Lit");
        StartCoroutine(Burn());
    }

private:
    engine::Routine Burn() {
        engine::WaitForSeconds wait{lifetime};
        co_await wait;
        Note(*this, "Burnt");
        ActOn(gameObject(), act, recyclePosition);
        // Whatever the act did, the routine goes on to its next wait as game code would.
        engine::NextFrame next;
        co_await next;
        Note(*this, "AfterBurn");
    }
};

inline void RegisterStoryTypes(engine::TypeRegistry& types) {
    engine::RegisterEngine(types);
    types.Register<Recorder>("Recorder");
    types.Register<Ticker>("Ticker");
    types.Register<Keep>("Keep");
    types.Register<Conveyor>("Conveyor");
    types.Register<Hazard>("Hazard");
    types.Register<Witness>("Witness");
    types.Register<LeavesDebris>("LeavesDebris");
    types.Register<Fuse>("Fuse");
}

/// The game's physics settings (layer names, matrix, tags) for one story; the built-in ones
/// come back afterwards.
struct ShippedPhysicsSettings {
    ShippedPhysicsSettings() : _before(engine::PhysicsSettings::Current()) {
        engine::LoadPhysicsSettings(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/config/physics.json");
    }
    ~ShippedPhysicsSettings() { engine::ApplyPhysicsSettings(_before); }

private:
    engine::PhysicsSettings _before;
};

}  // namespace story
