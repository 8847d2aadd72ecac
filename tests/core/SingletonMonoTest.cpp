// Scene-manager registration: first one wins, cleared by destruction or Release.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/SingletonMono.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace Tovrin::Core;

namespace {

// Follows which component Manager::Instance() gives back through creation, destruction, Release,
// activation and quitting. Registration happens as the component is added to an active object,
// with no frame needed, while destroyed objects go only when the engine steps.
class Manager : public SingletonMono<Manager> {};

TEST(SingletonMonoTest, FirstComponentStaysTheInstanceUntilItsObjectIsDestroyed) {
    engine::Engine engine;
    auto* first = engine::GameObject::Create("first")->AddComponent<Manager>();
    auto* second = engine::GameObject::Create("second")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    engine::Object::Destroy(&first->gameObject());
    engine.Step();
    // The second manager still lives but does not move up: the place stays empty until a new
    // component registers.
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto* third = engine::GameObject::Create("third")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), third);
    EXPECT_FALSE(second->IsDestroyed());
    // Release drops the instance at once but the component goes with the next step, so a Ref
    // watches it; the raw pointer would dangle.
    engine::Ref<Manager> thirdRef(third);
    third->Release();
    EXPECT_EQ(Manager::Instance(), nullptr);
    engine.Step();
    EXPECT_FALSE(thirdRef);
}

TEST(SingletonMonoTest, InactiveObjectRegistersWhenActivated) {
    engine::Engine engine;
    auto* g = engine::GameObject::Create("g");
    g->SetActive(false);
    auto* m = g->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr);
    g->SetActive(true);
    EXPECT_EQ(Manager::Instance(), m);
    engine.NotifyApplicationQuit(); // quitting releases the instance
    EXPECT_EQ(Manager::Instance(), nullptr);
}

} // namespace
