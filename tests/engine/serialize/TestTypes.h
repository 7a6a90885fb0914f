/*
 * Supplies the reflected types that content tests build from JSON and inspect afterwards. Each
 * described type lists its fields, and Target its callable methods, under string names;
 * RegisterTestTypes then ties the components and the asset to the names that content uses for
 * them. Members left out of Describe hold state that tests read directly. AllKinds brings the
 * other types together, as enum values, nested structs, lists and references.
 */
#pragma once

// Component and asset types with one field of every kind, for the content tests.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/serialize/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace test {

enum class Mode { Idle, Run, Jump };
// An enum can't hold a static Describe, so its names come from a free function beside it.
inline void DescribeEnum(engine::EnumValues<Mode>& e) {
    e.Value("Idle", Mode::Idle).Value("Run", Mode::Run).Value("Jump", Mode::Jump);
}
// Has no DescribeEnum, so it covers an enum without listed names. Its values start at 1, so zero
// is not one of its enumerators.
enum class Unnamed : uint8_t { A = 1, B = 2 };

// Neither a component nor an asset: AllKinds holds it by value, singly and in a list, which puts a
// reference inside a nested struct.
struct Wave {
    int count = 1;
    float delay = 0.5f;
    engine::Ref<engine::GameObject> spawn;
    static void Describe(engine::Fields<Wave>& f) {
        // The bound belongs to the field's description; C++ code that assigns count directly is
        // not checked.
        f.Field("count", &Wave::count).Min(0);
        f.Field("delay", &Wave::delay);
        f.Field("spawn", &Wave::spawn);
    }
};

/// A target for events and references.
class Target : public engine::Behaviour {
public:
    // Just hits is described; scale, said and flag change through the methods below.
    static void Describe(engine::Fields<Target>& f) { f.Field("hits", &Target::hits); }
    // One method per signature: no argument, int, float, string and bool.
    static void Methods(engine::MethodTable<Target>& m) {
        m.Method("Hit", &Target::Hit).Method("Add", &Target::Add).Method("Scale", &Target::Scale);
        m.Method("Say", &Target::Say).Method("Flag", &Target::Flag);
    }
    void Hit() { ++hits; }
    void Add(int n) { hits += n; }
    void Scale(float k) { scale = k; }
    // Appends, as Add accumulates, so a repeated call shows in the result; Scale and Flag
    // overwrite.
    void Say(const std::string& s) { said += s; }
    void Flag(bool b) { flag = b; }

    int hits = 0;
    float scale = 1.0f;
    std::string said;
    bool flag = false;
};

class Settings : public engine::Asset {
public:
    static void Describe(engine::Fields<Settings>& f) {
        f.Field("level", &Settings::level).Min(1);
        // Refers to its own type, so one Settings can point to another.
        f.Field("other", &Settings::other);
        f.Field("prefab", &Settings::prefab);
        f.Field("names", &Settings::names);
    }
    // Counts instead of setting a flag, so that a second call can be told from the first.
    void OnLoaded() override { ++loadedCalls; }

    int level = 1;
    engine::Ref<Settings> other;
    engine::Ref<engine::GameObject> prefab;
    std::vector<std::string> names;
    int loadedCalls = 0;  // run-time state
};

class AllKinds : public engine::Behaviour {
public:
    // The strings are the keys that content uses, independent of the member names. Changing
    // "object" or "s", for example, breaks the JSON in the template tests even though the C++
    // still compiles.
    static void Describe(engine::Fields<AllKinds>& f) {
        f.Field("b", &AllKinds::b);
        f.Field("i", &AllKinds::i);
        f.Field("u8", &AllKinds::u8);
        f.Field("i64", &AllKinds::i64);
        f.Field("f", &AllKinds::f);
        f.Field("speed", &AllKinds::speed).Min(0.0f).Max(10.0f);
        f.Field("d", &AllKinds::d);
        f.Field("s", &AllKinds::s);
        f.Field("mode", &AllKinds::mode);
        f.Field("unnamed", &AllKinds::unnamed);
        f.Field("v2", &AllKinds::v2);
        f.Field("v3", &AllKinds::v3);
        f.Field("v4", &AllKinds::v4);
        f.Field("v2i", &AllKinds::v2i);
        f.Field("v3i", &AllKinds::v3i);
        f.Field("q", &AllKinds::q);
        f.Field("color", &AllKinds::color);
        f.Field("curve", &AllKinds::curve);
        f.Field("gradient", &AllKinds::gradient);
        f.Field("mask", &AllKinds::mask);
        f.Field("object", &AllKinds::object);
        f.Field("component", &AllKinds::component);
        f.Field("prefab", &AllKinds::prefab);
        f.Field("settings", &AllKinds::settings);
        f.Field("wave", &AllKinds::wave);
        f.Field("ints", &AllKinds::ints).Min(-5).Max(5);
        f.Field("waves", &AllKinds::waves);
        f.Field("targets", &AllKinds::targets);
        f.Field("onFire", &AllKinds::onFire);
        f.Field("onValue", &AllKinds::onValue);
        f.Field("type", &AllKinds::type);
    }

    bool b = false;
    int i = 0;
    uint8_t u8 = 0;
    int64_t i64 = 0;
    float f = 0.0f;
    float speed = 1.0f;
    double d = 0.0;
    std::string s;
    Mode mode = Mode::Idle;
    // Starts at A because a zero value would match no enumerator.
    Unnamed unnamed = Unnamed::A;
    engine::Vector2 v2{0.0f};
    engine::Vector3 v3{0.0f};
    engine::Vector4 v4{0.0f};
    engine::Vector2Int v2i{0};
    engine::Vector3Int v3i{0};
    // The identity is a valid rotation; four zeros would not be.
    engine::Quaternion q = engine::QuaternionIdentity();
    engine::Color color;
    engine::AnimationCurve curve;
    engine::Gradient gradient;
    engine::LayerMask mask;
    engine::Ref<engine::GameObject> object;
    // Content names an object, and the reference resolves to the Target on it.
    engine::Ref<Target> component;
    // Has the same C++ type as object; the content decides what it points to, by a "ref" path or a
    // "template" name.
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<Settings> settings;
    Wave wave;
    std::vector<int> ints;
    std::vector<Wave> waves;
    std::vector<engine::Ref<Target>> targets;
    engine::PersistentEvent<> onFire;
    engine::PersistentEvent<float> onValue;
    std::string type;  // a field whose name is also a key of component entries
    int runtime = 0;   // not a field
};

// Call this before building content that uses these names. Wave is not registered because it is a
// value inside AllKinds, not a component or asset.
inline void RegisterTestTypes(engine::TypeRegistry& r) {
    r.Register<Target>("Target");
    r.Register<Settings>("Settings");
    r.Register<AllKinds>("AllKinds");
    r.Register<LifecycleProbe>("LifecycleProbe");
}

}  // namespace test
