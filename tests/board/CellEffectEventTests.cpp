// Effect-end events: handlers called in subscription order, one per owner, and a raise that
// walks what was subscribed when it began.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/CellEffectEvent.h"

namespace {

// Owners are told apart by address; each appends its letter when called.
const char kOwners[] = "ABCD";
// Gives each letter from A to D an address of its own inside a static array. The events under test
// identify a subscriber by this pointer, so the same letter has to give the same address every
// time, and no owner objects are needed. Letters outside that range would index past the owners.
const void* Owner(char letter) { return &kOwners[letter - 'A']; }

struct Step {
    char op; // '+' subscribe, '-' unsubscribe, '=' subscribe again with a handler writing lower case
    char owner;
};

struct OrderCase {
    const char* name;
    std::vector<Step> steps;
    const char* called; // what one raise calls, in order
};

// Adds nothing of its own; it ties the table of cases to the test below.
class CellEffectEventOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Plays the steps on a fresh event and raises it once. Handlers append to one string, so it
// records both who was called and in what order.
TEST_P(CellEffectEventOrderTest, RaiseCallsEachOwnersHandlerInSubscriptionOrder) {
    const OrderCase& c = GetParam();
    CellEffectEvent event;
    std::string calls;
    for (const Step& step : c.steps) {
        // Copied into the handlers by value, because they run at the raise, after this variable is
        // gone.
        const char letter = step.owner;
        if (step.op == '-')
            event.Unsubscribe(Owner(letter));
        else if (step.op == '+')
            event.Subscribe(Owner(letter), [&calls, letter] { calls += letter; });
        else
            event.Subscribe(Owner(letter), [&calls, letter] { calls += static_cast<char>(letter - 'A' + 'a'); });
    }
    event.Raise();
    EXPECT_EQ(calls, c.called);
    // An event has subscribers exactly when the raise was expected to call someone.
    EXPECT_EQ(event.HasSubscribers(), !std::string(c.called).empty());
}

// Subscribing again replaces the handler in place: A, B, C and then B again gives "AbC". Leaving
// first gives up the place, so A comes back last in "BCA". The case names become test names, so
// they must be unique and use letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Orders, CellEffectEventOrderTest,
    ::testing::Values(
        OrderCase{"None", {}, ""}, OrderCase{"One", {{'+', 'A'}}, "A"},
        OrderCase{"Three", {{'+', 'A'}, {'+', 'B'}, {'+', 'C'}}, "ABC"},
        OrderCase{"FirstLeavesTheNextMovesUp", {{'+', 'A'}, {'+', 'B'}, {'+', 'C'}, {'-', 'A'}}, "BC"},
        OrderCase{"FirstLeavesAndComesBackLast", {{'+', 'A'}, {'+', 'B'}, {'+', 'C'}, {'-', 'A'}, {'+', 'A'}}, "BCA"},
        OrderCase{"MiddleLeaves", {{'+', 'A'}, {'+', 'B'}, {'+', 'C'}, {'-', 'B'}}, "AC"},
        OrderCase{"AllLeave", {{'+', 'A'}, {'+', 'B'}, {'-', 'B'}, {'-', 'A'}}, ""},
        OrderCase{"EmptiedThenNew", {{'+', 'A'}, {'-', 'A'}, {'+', 'B'}}, "B"},
        OrderCase{"ReplacedFirstKeepsItsPlace", {{'+', 'A'}, {'+', 'B'}, {'=', 'A'}}, "aB"},
        OrderCase{"ReplacedLaterKeepsItsPlace", {{'+', 'A'}, {'+', 'B'}, {'+', 'C'}, {'=', 'B'}}, "AbC"},
        OrderCase{"UnknownOwnerLeavingChangesNothing", {{'+', 'A'}, {'+', 'B'}, {'-', 'D'}}, "AB"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// The first raise began with A and B, so B is still called although A has just removed it, and C,
// added during the raise, waits for the next one.
TEST(CellEffectEventTest, AHandlerMayUnsubscribeAnyoneWhileTheRaiseStillCallsThemOnce) {
    CellEffectEvent event;
    std::string calls;
    event.Subscribe(Owner('A'), [&] {
        calls += 'A';
        // The handler goes on using its captures after removing itself, so the raise must keep the
        // running function alive until it returns.
        event.Unsubscribe(Owner('A'));
        event.Unsubscribe(Owner('B'));
        event.Subscribe(Owner('C'), [&] { calls += 'C'; });
    });
    event.Subscribe(Owner('B'), [&] { calls += 'B'; });
    event.Raise();
    EXPECT_EQ(calls, "AB") << "the raise walks the handlers it began with";
    // Cleared so that the second raise is judged alone: A and B are gone and C remains.
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, "C");
}

} // namespace
