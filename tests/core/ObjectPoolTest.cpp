/*
 * Checks how a pool moves units between its free stack and its list of units in use. Allocate
 * takes the top of the stack, or makes a unit when the stack is empty, and appends it to the use
 * list; Free and ResetFrame move units back. The tests compare addresses, since identity is what
 * shows reuse. They also fix the order of both lists, because that order decides which unit is
 * handed out next and in what order the callbacks run.
 */
#include "core/ObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tovrin::Core::Tests {
namespace {

// The smallest unit the pool can hold: it stores the flag that the pool sets and does nothing
// else.
class Unit : public IObjectUnit {
public:
    bool IsUsed() const override { return mIsUsed; }
    void SetIsUsed(bool bIsUsed) override { mIsUsed = bIsUsed; }

private:
    bool mIsUsed = false;
};

} // namespace

TEST(ObjectPool, CountConstructorPreparesFreeUnitsHandedOutLastMadeFirst) {
    ObjectPool<Unit> pool(3);
    ASSERT_EQ(pool.FreeStack().size(), 3u);
    EXPECT_TRUE(pool.UseList().empty());
    // A copy, because each Allocate below takes a unit off the live stack.
    const std::vector<Unit*> prepared = pool.FreeStack();
    for (const Unit* unit : prepared) {
        EXPECT_FALSE(unit->IsUsed());
    }
    EXPECT_EQ(&pool.Allocate(), prepared[2]);
    EXPECT_EQ(&pool.Allocate(), prepared[1]);
    EXPECT_EQ(&pool.Allocate(), prepared[0]);
    // The three prepared units are out, so the fourth request has to make a new one.
    Unit& fresh = pool.Allocate();
    for (const Unit* unit : prepared) {
        EXPECT_NE(&fresh, unit);
    }
    EXPECT_EQ(pool.UseList(), (std::vector<Unit*>{prepared[2], prepared[1], prepared[0], &fresh}));
}

TEST(ObjectPool, AllocateAfterFreeReturnsTheFreedUnitInUse) {
    ObjectPool<Unit> pool;
    Unit& unit = pool.Allocate();
    EXPECT_TRUE(unit.IsUsed());
    pool.Free(unit);
    EXPECT_FALSE(unit.IsUsed());
    EXPECT_TRUE(pool.UseList().empty());
    Unit& again = pool.Allocate();
    EXPECT_EQ(&again, &unit);
    EXPECT_TRUE(again.IsUsed());
}

TEST(ObjectPool, FreeOfAUnitNotInUseChangesNothing) {
    ObjectPool<Unit> pool;
    Unit& a = pool.Allocate();
    Unit& b = pool.Allocate();
    pool.Free(a);
    // Pushing the unit a second time would let two later Allocate calls hand out the same object.
    pool.Free(a);  // twice
    EXPECT_EQ(pool.FreeStack(), (std::vector<Unit*>{&a}));
    EXPECT_EQ(pool.UseList(), (std::vector<Unit*>{&b}));

    Unit stranger;
    pool.Free(stranger);
    ObjectPool<Unit> other;
    // This unit's flag says it is in use, so the flag alone cannot decide what Free accepts; the
    // unit has to be in this pool's own use list.
    Unit& foreign = other.Allocate();
    pool.Free(foreign);  // in use, but not this pool's
    EXPECT_TRUE(foreign.IsUsed());
    EXPECT_EQ(pool.FreeStack(), (std::vector<Unit*>{&a}));
    EXPECT_EQ(pool.UseList(), (std::vector<Unit*>{&b}));
}

TEST(ObjectPool, FreeKeepsTheOrderOfTheOthers) {
    ObjectPool<Unit> pool;
    Unit& a = pool.Allocate();
    Unit& b = pool.Allocate();
    Unit& c = pool.Allocate();
    pool.Free(b);
    EXPECT_EQ(pool.UseList(), (std::vector<Unit*>{&a, &c}));
}

TEST(ObjectPool, CallbacksRunOnAllocateAndOnResetOrClearButNotOnFree) {
    ObjectPool<Unit> pool;
    std::vector<Unit*> allocated, freed;
    pool.RegisterCallback([&](Unit& u) { allocated.push_back(&u); }, [&](Unit& u) { freed.push_back(&u); });
    Unit& a = pool.Allocate();
    EXPECT_TRUE(allocated.back()->IsUsed());
    Unit& b = pool.Allocate();
    pool.Free(a);
    EXPECT_TRUE(freed.empty());
    // Reuse appends "a" behind "b" in the use list. That is why the reset below reports b before
    // a, although a was made first.
    Unit& c = pool.Allocate();  // a again
    EXPECT_EQ(&c, &a);
    pool.ResetFrame();
    EXPECT_EQ(allocated, (std::vector<Unit*>{&a, &b, &a}));
    EXPECT_EQ(freed, (std::vector<Unit*>{&b, &a}));

    // Empty callbacks have to be skipped, as calling an empty std::function would throw.
    pool.RegisterCallback(nullptr, nullptr);  // either may be absent
    EXPECT_NO_THROW(pool.Allocate());
    EXPECT_NO_THROW(pool.ResetFrame());
}

TEST(ObjectPool, ResetFrameFreesEveryUnitInHandOutOrder) {
    ObjectPool<Unit> pool;
    Unit& a = pool.Allocate();
    Unit& b = pool.Allocate();
    pool.ResetFrame();
    EXPECT_FALSE(a.IsUsed());
    EXPECT_FALSE(b.IsUsed());
    EXPECT_TRUE(pool.UseList().empty());
    EXPECT_EQ(pool.FreeStack(), (std::vector<Unit*>{&a, &b}));
    // Units are pushed in hand-out order, so b ends on top of the stack and comes back first.
    EXPECT_EQ(&pool.Allocate(), &b);
}

TEST(ObjectPool, ClearAllForgetsEveryUnit) {
    // One of the two prepared units is handed out and one stays free. ClearAll drops both, but the
    // callback runs only for the one in use.
    ObjectPool<Unit> pool(2);
    std::vector<Unit*> freed;
    pool.RegisterCallback(nullptr, [&](Unit& u) { freed.push_back(&u); });
    Unit& a = pool.Allocate();
    pool.ClearAll();
    EXPECT_EQ(freed, (std::vector<Unit*>{&a}));
    // The reference is read after ClearAll, so this test relies on the unit outliving its removal
    // from the pool's lists.
    EXPECT_FALSE(a.IsUsed());
    EXPECT_TRUE(pool.UseList().empty());
    EXPECT_TRUE(pool.FreeStack().empty());
    Unit& fresh = pool.Allocate();
    EXPECT_NE(&fresh, &a);
    pool.Free(a);  // forgotten and not in use: left alone
    EXPECT_TRUE(pool.FreeStack().empty());
}

} // namespace Tovrin::Core::Tests
