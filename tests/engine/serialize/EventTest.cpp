/*
 * Runs engine::Event through adds, removes, invokes and copies, and compares the names its
 * listeners push into one vector with the expected order. The scripted cases replay their steps on
 * a fresh event and invoke it once at the end. The two tests after them cover changes made while
 * an invoke is running, and a copy that is changed apart from its source.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/serialize/PersistentEvent.h"

namespace {

// A listener's room is reused once it is removed, in the event itself for the first few and
// in kept room after them: whatever the mix of adds and removes, the listeners left are called
// in the order they were added.
struct Script {
    // Becomes the gtest case name through the suite's name generator, so it must be unique and
    // hold only letters, digits and underscores.
    const char* name;
    std::vector<std::string> steps;  // "+x" adds listener x, "-x" removes it
    std::vector<std::string> called;
};

class EventOrder : public testing::TestWithParam<Script> {};

TEST_P(EventOrder, ListenersLeftAreCalledInTheOrderAdded) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    std::map<std::string, engine::ListenerId> ids;
    for (const std::string& step : GetParam().steps) {
        const std::string who = step.substr(1);
        // ids.at() throws for a name that was never added, so a script may remove only what an
        // earlier step added. Adding a name again overwrites its id and puts it last: "-b", "+b",
        // "-a", "+a" on a, b, c ends as c, b, a.
        if (step[0] == '+')
            ids[who] = e.AddListener([&calls, who](int) { calls.push_back(who); });
        else
            ASSERT_TRUE(e.RemoveListener(ids.at(who))) << step;
    }
    e.Invoke(0);
    EXPECT_EQ(calls, GetParam().called);
    EXPECT_EQ(e.listenerCount(), GetParam().called.size());
}

INSTANTIATE_TEST_SUITE_P(
    AddsAndRemoves, EventOrder,
    testing::Values(
        Script{"FirstRemovedThenAnotherAdded", {"+a", "+b", "-a", "+c"}, {"b", "c"}},
        Script{
            "AllRemovedThenNewOnes", {"+a", "+b", "+c", "-a", "-b", "-c", "+d", "+e", "+f"}, {"d", "e", "f"}},
        Script{"EarlyOnesRemovedWhileLaterOnesStay",
               {"+a", "+b", "+c", "+d", "-a", "-b", "+e"},
               {"c", "d", "e"}},
        Script{"LateOneRemovedAndReplaced",
               {"+a", "+b", "+c", "+d", "-c", "+e", "-d", "+f"},
               {"a", "b", "e", "f"}},
        Script{"SameListenerComingAndGoing", {"+a", "+b", "+c", "-b", "+b", "-a", "+a"}, {"c", "b", "a"}}),
    [](const testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

TEST(Event, AListenerAddedDuringInvokeIntoReusedRoomWaitsForTheNextInvoke) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    // Room kept from removed listeners, both in the event and after it.
    std::vector<engine::ListenerId> gone;
    for (int i = 0; i < 4; ++i) gone.push_back(e.AddListener([](int) {}));
    for (engine::ListenerId id : gone) e.RemoveListener(id);
    // Declared ahead of the listener, which captures it by reference and reads the id only once
    // AddListener has returned it.
    engine::ListenerId adder = 0;
    adder = e.AddListener([&](int v) {
        calls.push_back("adder" + std::to_string(v));
        e.RemoveListener(adder);
        e.AddListener([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    e.AddListener([&](int v) { calls.push_back("second" + std::to_string(v)); });
    e.AddListener([&](int v) { calls.push_back("third" + std::to_string(v)); });
    // The adder removes itself and adds "late" in the middle of this call, yet second and third
    // still run and late does not. The second call then gives second2, third2, late2.
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder1", "second1", "third1", "second2", "third2", "late2"}));
}

TEST(Event, ACopyKeepsTheListenersInOrderUnderTheirIds) {
    engine::Event<> e;
    std::vector<std::string> calls;
    std::vector<engine::ListenerId> ids;
    for (const char* name : {"a", "b", "c", "d"})
        ids.push_back(e.AddListener([&calls, name] { calls.emplace_back(name); }));
    e.RemoveListener(ids[1]);
    engine::Event<> copy = e;
    EXPECT_TRUE(copy.RemoveListener(ids[2]));
    // ids[1] was removed before the copy was made, so the copy never had it.
    EXPECT_FALSE(copy.RemoveListener(ids[1]));
    copy.AddListener([&calls] { calls.emplace_back("e"); });
    copy.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "d", "e"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "d"})) << "the original is untouched";
}

}  // namespace
