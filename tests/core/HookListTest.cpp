// The hook's listener list: order, tokens, and changes made from inside a call.
// SPDX-License-Identifier: MIT
#include "core/HookList.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tovrin::Core::Tests {

// A hook of ints whose listeners write "name:value" into one log.
class HookListTest : public ::testing::Test {
protected:
    // Adds a listener that writes its log line first and then runs the optional action. A
    // listener's own line is therefore already in the log when its action changes the hook or
    // looks at log.size().
    HookToken Listen(const std::string& name, std::function<void()> then = {}) {
        return hook.Add([this, name, then](int value) {
            log.push_back(name + ":" + std::to_string(value));
            if (then) then();
        });
    }

    HookList<int> hook;
    std::vector<std::string> log;
};

TEST_F(HookListTest, EveryListenerHearsEachCallInTheOrderAdded) {
    hook.Call(0); // no listener: nothing happens
    const HookToken a = Listen("a");
    const HookToken b = Listen("b");
    EXPECT_NE(a, b);
    EXPECT_EQ(hook.Count(), 2u);
    hook.Call(1);
    hook.Call(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2"}));
}

// Removal depends on the token belonging to this hook and still being registered. A foreign, empty
// or already used token returns false and leaves both hooks as they were.
TEST_F(HookListTest, ATokenRemovesItsOwnListenerOnce) {
    const HookToken a = Listen("a");
    Listen("b");
    HookList<int> other;
    const HookToken foreign = other.Add([](int) {});
    EXPECT_FALSE(hook.Remove(foreign)) << "a token of another hook";
    EXPECT_FALSE(hook.Remove(HookToken{}));
    EXPECT_TRUE(hook.Remove(a));
    EXPECT_FALSE(hook.Remove(a)) << "removed twice";
    hook.Call(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1"}));
    EXPECT_EQ(other.Count(), 1u);
}

// The refusal comes when adding, not at the next call, and nothing is stored.
TEST_F(HookListTest, AnEmptyListenerIsRefused) {
    EXPECT_THROW(hook.Add(nullptr), std::invalid_argument);
    EXPECT_TRUE(hook.Empty());
}

// Which listener the middle one ("b", of a, b, c) removes while it is being called.
struct RemovalCase {
    // Used as the test's name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    // One of 'a', 'b' or 'c'; the test subtracts 'a' to get the token's index, so 'c' gives 2.
    char removes;
    std::vector<std::string> firstCall;
    std::vector<std::string> secondCall;
};

class HookListRemovalTest : public HookListTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(HookListRemovalTest, RemovingDuringACallIsSafeAndTakesEffectAtOnce) {
    HookToken tokens[3];
    bool removed = false;
    tokens[0] = Listen("a");
    // The action captures the tokens by reference because c's token is assigned only after this
    // listener is added; it is read when the hook is called.
    tokens[1] = Listen("b", [&] {
        // Without this guard b would try the removal again in the second call, where Remove
        // returns false and the check would fail.
        if (removed) return;
        removed = true;
        EXPECT_TRUE(hook.Remove(tokens[GetParam().removes - 'a']));
    });
    tokens[2] = Listen("c");
    hook.Call(1);
    EXPECT_EQ(log, GetParam().firstCall);
    EXPECT_EQ(hook.Count(), 2u);
    log.clear();
    hook.Call(2);
    EXPECT_EQ(log, GetParam().secondCall);
}

// The first log differs only when c is removed, since its turn had not come: it ends at "b:1".
// Removing a or b leaves all three lines, because both had already run. The second log lacks the
// removed listener in each case.
INSTANTIATE_TEST_SUITE_P(
    WhichOne, HookListRemovalTest,
    ::testing::Values(RemovalCase{"Itself", 'b', {"a:1", "b:1", "c:1"}, {"a:2", "c:2"}},
                      RemovalCase{"OneAlreadyCalled", 'a', {"a:1", "b:1", "c:1"}, {"b:2", "c:2"}},
                      RemovalCase{"OneStillToCome", 'c', {"a:1", "b:1"}, {"a:2", "b:2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HookListTest, AListenerAddedDuringACallIsFirstHeardAtTheNextCall) {
    HookToken late;
    Listen("a", [&] {
        // An empty token converts to false, so the listener is added in the first call only.
        if (!late) late = Listen("late");
    });
    hook.Call(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
    EXPECT_EQ(hook.Count(), 2u);
    hook.Call(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "late:2"}));
    // A listener added and removed within one call never runs.
    log.clear();
    Listen("b", [&] { EXPECT_TRUE(hook.Remove(Listen("never"))); });
    hook.Call(3);
    hook.Call(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3", "late:3", "b:3", "a:4", "late:4", "b:4"}));
}

// Call(1) logs a:1 and a calls the hook with 9, which logs a:9 and b:9. That third line makes b
// remove a while a's outer call is still running. The outer call then goes on to b:1, the fourth
// line, so no second removal is tried.
TEST_F(HookListTest, ANestedCallAndAThrowingListenerLeaveTheListTidy) {
    bool nested = false;
    const HookToken a = Listen("a", [&] {
        if (nested) return;
        nested = true;
        hook.Call(9); // the hook calls back into itself
    });
    Listen("b", [&] {
        if (log.size() == 3) {
            EXPECT_TRUE(hook.Remove(a)); // inside the nested call
        }
    });
    hook.Call(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:9", "b:9", "b:1"}));
    EXPECT_EQ(hook.Count(), 1u);

    log.clear();
    // It sits between b and c, so the exception reaches the caller after b:2 and before c is
    // heard.
    const HookToken thrower = hook.Add([](int) { throw std::runtime_error("listener failed"); });
    Listen("c");
    EXPECT_THROW(hook.Call(2), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2"}));
    // After the failed call the list takes changes at once again.
    EXPECT_TRUE(hook.Remove(thrower));
    hook.Call(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "b:3", "c:3"}));
}

} // namespace Tovrin::Core::Tests
