// Scene-object pool: prepared objects first (last made first), reuse, reset and clear.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/GameObjectPool.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace Tovrin::Core;

namespace {

// The engine is declared first so that it exists before Content is created and is destroyed after
// the other members. The template captures this and numbers its objects through made, so names and
// counts show how many copies the pool asked for.
struct PoolTest : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* content = engine::GameObject::Create("Content");
    int made = 0;
    engine::Template entry = [this](engine::GameObject* parent) {
        auto* g = engine::GameObject::Create("Entry" + std::to_string(made++), parent);
        // A position other than zero lets a test see that the pool leaves the template's placement
        // alone.
        g->GetTransform().localPosition = {3, 4, 0};
        return g;
    };
};

// Twenty prepared objects are Entry0 to Entry19, so the first one handed out is Entry19.
TEST_F(PoolTest, PreparedObjectsAreHandedOutLastMadeFirstBeforeNewCopies) {
    GameObjectPool pool(entry, content, 20);
    EXPECT_EQ(made, 20);
    EXPECT_FALSE(content->Child(0)->ActiveSelf());
    engine::GameObject* first = pool.Allocate();
    EXPECT_EQ(first->Name(), "Entry19");
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), content);
    EXPECT_EQ(first->GetTransform().localPosition, (engine::Vec3{3, 4, 0}));
    // With the first one, these 19 use up the prepared stock without a new copy; the next Allocate
    // has to make the 21st.
    for (int i = 0; i < 19; ++i) pool.Allocate();
    EXPECT_EQ(made, 20);
    pool.Allocate();
    EXPECT_EQ(made, 21);
}

// ResetFrame takes back both a and b, so two are free. The following Allocate reuses one of them,
// which is why Content still has two children at the end.
TEST_F(PoolTest, FreedObjectComesBackActiveAndResetAndClearDeactivate) {
    GameObjectPool pool(entry, content);
    engine::GameObject* a = pool.Allocate();
    pool.Free(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_TRUE(a->ActiveSelf());
    engine::GameObject* b = pool.Allocate();
    pool.ResetFrame();
    EXPECT_TRUE(pool.UseList().empty());
    EXPECT_EQ(pool.FreeCount(), 2u);
    EXPECT_FALSE(b->ActiveSelf());
    pool.Allocate();
    // One object is in use and one is free at this point; the pool forgets both, but they remain
    // children of Content.
    pool.ClearAll();
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_EQ(content->ChildCount(), 2u); // never destroyed
}

} // namespace
