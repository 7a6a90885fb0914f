// Component and service lookups answer from a cast kept per dynamic type: each must find what
// `dynamic_cast` finds, at the same address, for a class, its bases, interfaces behind other
// bases (whose subobject sits at an offset), unrelated classes, and components that are
// disabled, inactive or being destroyed.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/CachedCast.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Behaviour;
using engine::Component;
using engine::GameObject;

struct IAimable {
    virtual ~IAimable() = default;
    virtual int aim() const = 0;
};
struct IScored {
    virtual ~IScored() = default;
    int points = 7;
};

class Turret : public Behaviour {};
// The interfaces come after the component base, so their subobjects are at offsets.
class HeavyTurret : public Turret, public IAimable, public IScored {
public:
    int aim() const override { return 3; }
};
class Crate : public Behaviour, public IScored {};
class Unrelated : public Behaviour {};

template <typename T>
void ExpectSameAsDynamicCast(GameObject& go, const char* what) {
    SCOPED_TRACE(what);
    T* expected = nullptr;
    std::vector<T*> all;
    for (const auto& c : go.components())
        if (T* t = dynamic_cast<T*>(c.get())) {
            if (!expected) expected = t;
            all.push_back(t);
        }
    // Twice: the first lookup fills the kept casts, the second answers from them.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(go.GetComponent<T>(), expected);
        EXPECT_EQ(go.GetComponents<T>(), all);
    }
}

TEST(CachedCast, LookupsFindWhatDynamicCastFindsAtTheSameAddress) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Tower");
    auto* crate = go->AddComponent<Crate>();
    auto* heavy = go->AddComponent<HeavyTurret>();
    go->AddComponent<Turret>()->SetEnabled(false);
    for (int pass = 0; pass < 2; ++pass) {
        ExpectSameAsDynamicCast<HeavyTurret>(*go, "the class");
        ExpectSameAsDynamicCast<Turret>(*go, "its base");
        ExpectSameAsDynamicCast<Behaviour>(*go, "a base of all");
        ExpectSameAsDynamicCast<Component>(*go, "the root");
        ExpectSameAsDynamicCast<IAimable>(*go, "an interface at an offset");
        ExpectSameAsDynamicCast<IScored>(*go, "an interface at two offsets");
        ExpectSameAsDynamicCast<Unrelated>(*go, "an unrelated class");
    }
    ASSERT_NE(go->GetComponent<IAimable>(), nullptr);
    EXPECT_EQ(go->GetComponent<IAimable>()->aim(), 3);
    EXPECT_EQ(static_cast<void*>(go->GetComponent<IScored>()),
              static_cast<void*>(static_cast<IScored*>(crate)));
    EXPECT_EQ(go->GetComponents<IScored>().at(1), static_cast<IScored*>(heavy));

    // In the hierarchy, inactive children are skipped unless asked for; a destroyed component
    // is gone from every lookup.
    GameObject* child = GameObject::Create("Barrel", &go->transform());
    auto* childAim = child->AddComponent<HeavyTurret>();
    child->SetActive(false);
    EXPECT_EQ(go->GetComponentsInChildren<IAimable>().size(), 1u);
    EXPECT_EQ(go->GetComponentsInChildren<IAimable>(true).at(1), static_cast<IAimable*>(childAim));
    EXPECT_EQ(child->GetComponentInParent<IScored>(true), static_cast<IScored*>(childAim));
    engine::DestroyImmediate(heavy);
    ExpectSameAsDynamicCast<IAimable>(*go, "after a destroy");
    EXPECT_EQ(go->GetComponent<IAimable>(), nullptr);
}

struct CounterService : engine::WorldService {
    int count = 0;
};
struct NamedService : engine::WorldService, IScored {};

TEST(CachedCast, ServicesAreFoundByTheirClassOrAnInterface) {
    test::TestWorld tw;
    EXPECT_EQ(tw.world().GetService<CounterService>(), nullptr);
    auto named = std::make_unique<NamedService>();
    NamedService* n = named.get();
    tw.world().AddService(std::move(named));
    auto counter = std::make_unique<CounterService>();
    CounterService* c = counter.get();
    tw.world().AddService(std::move(counter));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(tw.world().GetService<CounterService>(), c);
        EXPECT_EQ(tw.world().GetService<NamedService>(), n);
        EXPECT_EQ(tw.world().GetService<IScored>(), static_cast<IScored*>(n));
        EXPECT_EQ(tw.world().GetService<IScored>()->points, 7);
    }
    // A null source casts to null.
    EXPECT_EQ(engine::CachedCast<CounterService>(static_cast<engine::WorldService*>(nullptr)), nullptr);
}

// Many dynamic types, every third with an interface at an offset: the kept casts outgrow their
// first room several times, and each type keeps its own answer through the regrowths.
template <int N>
class Numbered : public Behaviour {};
template <int N>
class NumberedScored : public Behaviour, public IScored {};

template <int... N>
void AddNumbered(GameObject& go, std::integer_sequence<int, N...>) {
    ((N % 3 == 0 ? static_cast<Component*>(go.AddComponent<NumberedScored<N>>())
                 : static_cast<Component*>(go.AddComponent<Numbered<N>>())),
     ...);
}

TEST(CachedCast, ManyTypesKeepTheirOwnAnswersAsTheKeptCastsGrow) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Crowd");
    AddNumbered(*go, std::make_integer_sequence<int, 150>{});
    for (int pass = 0; pass < 2; ++pass) {
        ExpectSameAsDynamicCast<IScored>(*go, "an interface on every third");
        ExpectSameAsDynamicCast<Behaviour>(*go, "a base of all");
        ExpectSameAsDynamicCast<NumberedScored<99>>(*go, "one class among many");
        ExpectSameAsDynamicCast<Unrelated>(*go, "none of them");
        // One by one, so that each answer is read back from the table, not from the first hit.
        for (const auto& c : go->components())
            EXPECT_EQ(engine::CachedCast<IScored>(c.get()), dynamic_cast<IScored*>(c.get()));
    }
}

}  // namespace
