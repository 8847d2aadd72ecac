/*
 * Checks the event bus, which maps a number to a list of listeners. Binding adds a listener,
 * Unbinding removes it, and Trigger packs its arguments into a pooled EventArg, calls the
 * listeners in binding order and then gives the unit back. If a listener throws or changes the
 * list being dispatched, the error reaches the caller and the unit stays handed out. Because the
 * bus and its pool outlive each test, tests use separate numbers, compare the pool's state before
 * and after, and rely on the fixture to unbind what they bound.
 */
#include "core/EventManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameEvent.h"

namespace Tovrin::Core::Tests {
namespace {

// Every test uses numbers of its own: the bus is shared by the whole test binary.
constexpr std::int64_t kBase = 7'000'000;

EventManager& Bus() { return EventManager::Instance(); }

// A listener owner that records its calls and can run a step inside its handler.
struct Recorder {
    explicit Recorder(std::string rName = "", std::vector<std::string>* rCalls = nullptr)
        : name(std::move(rName)), calls(rCalls) {}

    std::string name;
    std::vector<std::string>* calls;
    std::function<void(const EventArg&)> step;
    const EventArg* lastArg = nullptr;

    // The argument's address and the name are recorded before the step runs, so both are known
    // even when the step throws. lastArg may point at a pooled unit, which a later raise can fill
    // with other arguments.
    void OnEvent(const EventArg& rEventArg) {
        lastArg = &rEventArg;
        if (calls != nullptr) {
            calls->push_back(name);
        }
        if (step) {
            step(rEventArg);
        }
    }
    // Has the same signature as OnEvent, to show that the handler counts in a listener's identity
    // as well as its owner.
    void OnOther(const EventArg&) {}
    // Builds a new Listener on each call; unbinding with another one works because equality goes
    // by owner and handler. The listener refers to this object, so a Recorder must stay in place
    // while it is bound.
    Listener Bound() { return Listener(this, &Recorder::OnEvent); }
};

struct Base {
    int hits = 0;
    void OnBase(const EventArg&) { ++hits; }
    void OnConst(const EventArg&) const { ++constHits; }
    // Mutable so that the const handler can count its calls.
    mutable int constHits = 0;
};
struct Derived : Base {};

int gFreeCalls = 0;
void FreeHandler(const EventArg&) { ++gFreeCalls; }

// Unbinds everything the test bound, so no listener outlives its owner (tests may repeat).
class EventManagerTest : public ::testing::Test {
protected:
    // Covers kBase to kBase + 99. The test's local recorders are already destroyed when this runs,
    // so listeners may be compared and removed here but not called. Raising an event at this point
    // would reach dead owners.
    void TearDown() override {
        for (std::int64_t n = kBase; n < kBase + 100; ++n) {
            if (!Bus().Contains(n)) {
                continue;
            }
            // A copy, because Unbinding changes the list that is being walked.
            const std::vector<Listener> bound = Bus().Events().at(n).ListenerActions;
            for (const Listener& listener : bound) {
                Bus().Unbinding(n, listener);
            }
        }
    }
};

} // namespace

TEST(Listener, SameOwnerAndHandlerCompareEqual) {
    Recorder a, b;
    EXPECT_EQ(Listener(&a, &Recorder::OnEvent), Listener(&a, &Recorder::OnEvent));
    EXPECT_NE(Listener(&a, &Recorder::OnEvent), Listener(&b, &Recorder::OnEvent));
    EXPECT_NE(Listener(&a, &Recorder::OnEvent), Listener(&a, &Recorder::OnOther));
    EXPECT_EQ(Listener(&FreeHandler), Listener(&FreeHandler));
    EXPECT_NE(Listener(&FreeHandler), Listener(&a, &Recorder::OnEvent));
    EXPECT_EQ(Listener(), Listener());
    EXPECT_FALSE(Listener());
    // An owner without a handler still makes an empty listener.
    EXPECT_FALSE(Listener(&a, static_cast<void (Recorder::*)(const EventArg&)>(nullptr)));

    Derived d;
    // The same object reached through Derived or through Base gives equal listeners, so code may
    // bind with one pointer type and unbind with the other. The same goes for a const and a
    // non-const pointer to the owner below.
    EXPECT_EQ(Listener(&d, &Base::OnBase), Listener(static_cast<Base*>(&d), &Base::OnBase));
    EXPECT_EQ(Listener(&d, &Derived::OnBase), Listener(&d, &Base::OnBase));
    const Derived& constD = d;
    EXPECT_EQ(Listener(&constD, &Base::OnConst), Listener(&d, &Base::OnConst));
}

TEST(Listener, CallsItsHandler) {
    Derived d;
    EventArg arg;
    Listener(&d, &Base::OnBase)(arg);
    Listener(&d, &Base::OnConst)(arg);
    gFreeCalls = 0;
    Listener{&FreeHandler}(arg);
    // The unary plus turns the captureless lambda into a plain function pointer, which is the type
    // that a free handler has.
    Listener{+[](const EventArg&) { ++gFreeCalls; }}(arg);
    EXPECT_EQ(d.hits, 1);
    EXPECT_EQ(d.constHits, 1);
    EXPECT_EQ(gFreeCalls, 2);
}

TEST_F(EventManagerTest, SameListenerTwiceIsCalledOnceAndOneUnbindRemovesIt) {
    const std::int64_t n = kBase + 1;
    std::vector<std::string> calls;
    Recorder r{"r", &calls};
    Bus().Binding(n, r.Bound());
    // A separately built listener with the same owner and handler counts as the same one, so the
    // list keeps one entry and a single Unbinding is enough.
    Bus().Binding(n, Listener(&r, &Recorder::OnEvent));
    Bus().Trigger(n);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Bus().Events().at(n).ListenerActions.size(), 1u);

    Bus().Unbinding(n, Listener(&r, &Recorder::OnEvent));
    Bus().Trigger(n);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventManagerTest, ListenersRunInBindingOrderAndRebindingMovesToTheEnd) {
    const std::int64_t n = kBase + 2;
    std::vector<std::string> calls;
    Recorder a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
    Bus().Binding(n, a.Bound());
    Bus().Binding(n, b.Bound());
    Bus().Binding(n, c.Bound());
    Bus().Binding(n, a.Bound());  // already bound: keeps its place
    Bus().Trigger(n);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

    calls.clear();
    // Unbinding gives up the place in the order: a, b, c becomes b, c, and binding a again puts it
    // last.
    Bus().Unbinding(n, a.Bound());
    Bus().Binding(n, a.Bound());
    Bus().Trigger(n);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(Bus().Events().at(n).MsgCode, n);
}

TEST_F(EventManagerTest, NeverBoundNumberDoesNothingAndContainsOnlyAfterBinding) {
    // Entries are never removed: a repeated run needs a number never used before.
    static std::int64_t sRuns = 0;
    // Lies outside the range that TearDown cleans, so this test unbinds its listener itself.
    const std::int64_t n = kBase + 1000 + sRuns++;
    EXPECT_FALSE(Bus().Contains(n));
    // Compared with the later size and not with zero, since tests that end a dispatch with an
    // error leave units in this list.
    const auto inUse = Bus().EventArgPool().UseList().size();
    EXPECT_NO_THROW(Bus().Trigger(n, 1, true));
    EXPECT_EQ(Bus().EventArgPool().UseList().size(), inUse);
    EXPECT_FALSE(Bus().Contains(n));

    Recorder r;
    Bus().Unbinding(n, r.Bound());  // no entry: nothing happens
    EXPECT_FALSE(Bus().Contains(n));
    Bus().Binding(n, r.Bound());
    Bus().Unbinding(n, r.Bound());
    // Removing the last listener leaves the entry with an empty list, so Contains tells whether a
    // number was ever bound, not whether anyone is listening.
    EXPECT_TRUE(Bus().Contains(n));
    EXPECT_TRUE(Bus().Events().at(n).ListenerActions.empty());
    Bus().Unbinding(n, r.Bound());  // not bound: nothing happens
    EXPECT_NO_THROW(Bus().Trigger(n));
}

TEST_F(EventManagerTest, EventWithoutArgumentsGetsAnEmptyListFromAReusedUnit) {
    const std::int64_t n = kBase + 4;
    std::vector<const EventArg*> units;
    std::vector<std::size_t> counts;
    bool outOfRange = false;
    Recorder r;
    // Notes the unit's address and count during the call, because the unit goes back to the pool
    // once the dispatch ends.
    r.step = [&](const EventArg& a) {
        units.push_back(&a);
        counts.push_back(a.Count());
        if (a.Count() == 0) {
            try {
                a.Get<std::int32_t>(0);
            } catch (const std::out_of_range&) {
                outOfRange = true;
            }
        }
    };
    Bus().Binding(n, r.Bound());
    Bus().Trigger(n, 1, std::string("two"));
    Bus().Trigger(n);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0], units[1]);  // the pool handed the same unit out again
    // The first raise stored two arguments in the unit. The second raise passes none and must see
    // 0, not the two left from before.
    EXPECT_EQ(counts, (std::vector<std::size_t>{2, 0}));
    EXPECT_TRUE(outOfRange);
    EXPECT_FALSE(units[1]->IsUsed());
}

TEST_F(EventManagerTest, NestedTriggerLeavesTheOuterArgumentsUnchanged) {
    const std::int64_t n = kBase + 5;
    const std::int64_t other = kBase + 6;
    int depth = 0;
    std::vector<std::string> seenAfterNested;
    Recorder outer, inner;
    outer.step = [&](const EventArg& a) {
        // The nested raise on n comes back to this same listener. At depth 1 it returns at once,
        // which ends the recursion after one level.
        if (depth > 0) {
            return;
        }
        ++depth;
        Bus().Trigger(n, 2, std::string("inner"));  // the same number
        Bus().Trigger(other, 3, std::string("other"));
        --depth;
        // Read after both nested raises. Had they filled the same unit, this would give the inner
        // or the other values; with units of their own, the outer 1 and "outer" still form
        // "1outer".
        seenAfterNested.push_back(std::to_string(a.Get<std::int32_t>(0)) + a.Get<std::string>(1));
    };
    Bus().Binding(n, outer.Bound());
    Bus().Binding(other, inner.Bound());
    Bus().Trigger(n, 1, std::string("outer"));
    EXPECT_EQ(seenAfterNested, (std::vector<std::string>{"1outer"}));
}

TEST_F(EventManagerTest, SelfUnbindDuringDispatchStopsWithAnError) {
    const std::int64_t n = kBase + 7;
    std::vector<std::string> calls;
    Recorder first{"first", &calls}, second{"second", &calls};
    // Removing itself changes the list under dispatch, so Trigger throws after this call and
    // second is not reached.
    first.step = [&](const EventArg&) { Bus().Unbinding(n, first.Bound()); };
    Bus().Binding(n, first.Bound());
    Bus().Binding(n, second.Bound());
    EXPECT_THROW(Bus().Trigger(n, 5), std::logic_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    ASSERT_NE(first.lastArg, nullptr);
    EXPECT_TRUE(first.lastArg->IsUsed());  // the unit was not given back

    // The change is caught even when the last listener makes it.
    calls.clear();
    // first has already removed itself, so second is now the only listener. Its removal empties
    // the list, and the raise still has to end with the error.
    second.step = [&](const EventArg&) { Bus().Unbinding(n, second.Bound()); };
    EXPECT_THROW(Bus().Trigger(n), std::logic_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(EventManagerTest, BindingDuringDispatchIsAnErrorOnlyWhenItChangesTheList) {
    const std::int64_t n = kBase + 8;
    const std::int64_t other = kBase + 9;
    std::vector<std::string> calls;
    Recorder a{"a", &calls}, b{"b", &calls}, late{"late", &calls}, elsewhere{"elsewhere", &calls};
    a.step = [&](const EventArg&) {
        Bus().Binding(n, a.Bound());            // already bound: harmless
        Bus().Unbinding(n, late.Bound());       // not bound: harmless
        Bus().Binding(other, elsewhere.Bound());  // another number: allowed
    };
    Bus().Binding(n, a.Bound());
    Bus().Binding(n, b.Bound());
    EXPECT_NO_THROW(Bus().Trigger(n));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    // late is new to the list, so this binding does change it: the raise stops after a, and b is
    // not called.
    a.step = [&](const EventArg&) { Bus().Binding(n, late.Bound()); };
    EXPECT_THROW(Bus().Trigger(n), std::logic_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, ListenerErrorReachesTheCallerAndLeavesTheUnitHandedOut) {
    const std::int64_t n = kBase + 10;
    std::vector<std::string> calls;
    Recorder thrower{"thrower", &calls}, after{"after", &calls};
    thrower.step = [](const EventArg&) { throw std::runtime_error("listener failed"); };
    Bus().Binding(n, thrower.Bound());
    Bus().Binding(n, after.Bound());
    try {
        Bus().Trigger(n, true);
        FAIL() << "the listener's error did not reach the caller";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "listener failed");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"thrower"}));
    // Kept apart because the next raise overwrites lastArg. The unit of the failed raise stays
    // marked as used and in the use list, so the pool cannot hand it out again and the next raise
    // gets a different one.
    const EventArg* kept = thrower.lastArg;
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsUsed());
    const auto& inUse = Bus().EventArgPool().UseList();
    EXPECT_NE(std::find(inUse.begin(), inUse.end(), kept), inUse.end());

    // The next raise takes another unit.
    thrower.step = nullptr;
    Bus().Trigger(n, false);
    EXPECT_NE(thrower.lastArg, kept);
}

TEST_F(EventManagerTest, AbsentListenerIsSkipped) {
    const std::int64_t n = kBase + 11;
    std::vector<std::string> calls;
    Recorder r{"r", &calls};
    // An empty listener bound ahead of r must neither throw when the event is raised nor keep r
    // from being called.
    Bus().Binding(n, Listener());
    Bus().Binding(n, r.Bound());
    EXPECT_NO_THROW(Bus().Trigger(n));
    EXPECT_EQ(calls, (std::vector<std::string>{"r"}));
}

TEST_F(EventManagerTest, TriggerCarriesUpToEightArgumentsInOrder) {
    const std::int64_t n = kBase + 12;
    enum class Colour { Red, Blue };
    int cell = 0;
    std::vector<std::string> seen;
    Recorder r;
    r.step = [&](const EventArg& a) {
        // A failed ASSERT inside the lambda leaves only the lambda. The list then stays empty, and
        // the comparison after the raise fails too.
        ASSERT_EQ(a.Count(), 8u);
        seen.push_back(std::to_string(a.Get<std::int32_t>(0)));
        seen.push_back(a.Get<bool>(1) ? "true" : "false");
        seen.push_back(a.Get<std::string>(2));
        seen.push_back(a.Get<Colour>(3) == Colour::Blue ? "Blue" : "Red");
        seen.push_back(a.Get<int*>(4) == &cell ? "cell" : "?");
        seen.push_back(a.Get<int*>(5) == nullptr ? "null" : "?");
        seen.push_back(std::to_string(a.Get<std::int64_t>(6)));
        seen.push_back(std::string(a.Get<std::string_view>(7)));
    };
    Bus().Binding(n, r.Bound());
    // 1 << 40 is 1099511627776, which needs more than 32 bits, so it shows that the 64-bit value
    // is not cut. The bare nullptr in slot 5 is read back as a null int*.
    Bus().Trigger(n, 7, true, "label", Colour::Blue, &cell, nullptr, std::int64_t{1} << 40, std::string("last"));
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "true", "label", "Blue", "cell", "null", "1099511627776", "last"}));
}

TEST_F(EventManagerTest, TriggerArgDispatchesTheCallersList) {
    const std::int64_t n = kBase + 13;
    EventArg mine;
    mine.SetParams(std::string("1-3"));
    Recorder r;
    Bus().Binding(n, r.Bound());
    Bus().TriggerArg(n, mine);
    // The listener gets the caller's own object, not a pooled copy, and its arguments are still
    // there after the dispatch.
    EXPECT_EQ(r.lastArg, &mine);
    EXPECT_EQ(mine.Get<std::string>(0), "1-3");
}

// Pins the event numbers and their 64-bit type, so renumbering a constant shows up here.
TEST(GameEvent, Numbers) {
    EXPECT_EQ(GameEvent::kEventNodePressDown, 100001);
    EXPECT_EQ(GameEvent::kEventNodePressUp, 100002);
    EXPECT_EQ(GameEvent::kEventRunNodeBehaviour, 200001);
    EXPECT_EQ(GameEvent::kEventChapterSeleted, 300001);
    EXPECT_EQ(GameEvent::kEventGoNextLevel, 300002);
    EXPECT_EQ(GameEvent::kEventLevelName, 400001);
    EXPECT_EQ(GameEvent::kEventGamePlayMask, 400002);
    static_assert(std::is_same_v<decltype(GameEvent::kEventNodePressDown), const std::int64_t>);
}

} // namespace Tovrin::Core::Tests
