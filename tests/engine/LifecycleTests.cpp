// Order of the component lifecycle calls and safety of structural changes during a frame.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlatformLog.h"
#include "engine/Ref.h"
#include "tests/engine/Recorder.h"

using namespace engine;
using enginetest::Log;
using enginetest::Recorder;

namespace {

// Checks which lifecycle calls components get, in which order, and what stays true when objects
// are destroyed or a call throws. Recorder components append each call to a Log, and a test
// compares that log with the expected list. Table cases run a script against a fresh engine; the
// later tests hold their own steps. Awake, OnEnable and OnDisable arrive at once when activity
// changes, while Start, the updates and queued destruction wait for Engine::Step or for shutdown.
struct LifecycleCase {
    const char* name;
    std::function<void(Log&)> script; // runs with an engine current
    Log expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsArriveInOrder) {
    Log log; // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    GetParam().script(log);
    // Compared while the engine is still alive, so the calls made by its shutdown are not part of
    // the expected lists.
    EXPECT_EQ(log, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"ActiveObject",
     [](Log& log) {
         auto* g = GameObject::Create("g");
         g->AddComponent<Recorder>(log, "");
         Engine::Current().Step();
     },
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate"}},
    {"InactiveObjectWaitsForActivation",
     [](Log& log) {
         auto* g = GameObject::Create("g");
         // Done before adding the component, because one added to an active object is awoken on
         // the spot.
         g->SetActive(false);
         g->AddComponent<Recorder>(log, "");
         Engine::Current().Step();
         // A marker in the log that separates what happened before this point from what follows.
         log.push_back("--");
         g->SetActive(true);
         Engine::Current().Step();
     },
     {"--", "Awake", "OnEnable", "Start", "Update", "LateUpdate"}},
    {"InactiveParentHoldsChild",
     [](Log& log) {
         auto* p = GameObject::Create("p");
         p->SetActive(false);
         auto* c = GameObject::Create("c", p);
         c->AddComponent<Recorder>(log, "");
         // The child was never switched off itself; it is inactive only through its parent.
         log.push_back(c->ActiveInHierarchy() ? "active" : "inactive");
         p->SetActive(true);
     },
     {"inactive", "Awake", "OnEnable"}},
    {"DisableAndEnableAgain",
     [](Log& log) {
         auto* g = GameObject::Create("g");
         auto* r = g->AddComponent<Recorder>(log, "");
         Engine::Current().Step();
         r->SetEnabled(false);
         Engine::Current().Step(); // no Update while disabled
         r->SetEnabled(true);
         // The component is enabled again by now, so switching off its object brings a second
         // OnDisable.
         g->SetActive(false);
     },
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "OnDisable"}},
    {"DisabledComponentIsAwokenButNotStarted",
     [](Log& log) {
         auto* g = GameObject::Create("g");
         g->SetActive(false);
         auto* r = g->AddComponent<Recorder>(log, "");
         // Logs nothing: a component that was never enabled gets no OnDisable.
         r->SetEnabled(false);
         g->SetActive(true);
         Engine::Current().Step();
     },
     {"Awake"}},
    {"DestroyDisablesThenDestroysAtEndOfFrame",
     [](Log& log) {
         auto* g = GameObject::Create("g");
         g->AddComponent<Recorder>(log, "");
         Engine::Current().Step();
         // Only marks the object. Both calls come after the marker, in the next Step, and that
         // step brings no further Update.
         Object::Destroy(g);
         log.push_back("--");
         Engine::Current().Step();
     },
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "--", "OnDisable", "OnDestroy"}},
    {"NeverAwokenGetsNoOnDestroy",
     [](Log& log) {
         auto* g = GameObject::Create("g");
         g->SetActive(false);
         g->AddComponent<Recorder>(log, "");
         // Awake never ran here, so there is nothing to undo and the log stays empty.
         Object::Destroy(g);
         Engine::Current().Step();
     },
     {}},
    {"ChildrenFollowParent",
     [](Log& log) {
         auto* p = GameObject::Create("p");
         p->AddComponent<Recorder>(log, "p");
         GameObject::Create("c", p)->AddComponent<Recorder>(log, "c");
         log.push_back("--");
         // The parent comes before the child in both directions; switching off does not reverse
         // the order.
         p->SetActive(false);
         p->SetActive(true);
     },
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "--", "p.OnDisable", "c.OnDisable", "p.OnEnable",
      "c.OnEnable"}},
    {"ApplicationQuit",
     [](Log& log) {
         GameObject::Create("g")->AddComponent<Recorder>(log, "");
         Engine::Current().NotifyApplicationQuit();
         Engine::Current().NotifyApplicationQuit(); // once only
     },
     {"Awake", "OnEnable", "OnApplicationQuit"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, WeakHandleEmptiesOnlyAfterTheEndOfFrame) {
    Engine engine;
    auto* g = GameObject::Create("g");
    Ref<GameObject> ref(g);
    Object::Destroy(g);
    // The object still exists until the frame ends, so both the handle and the raw pointer can be
    // used up to the Step below.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(g->IsPendingDestroy());
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsDestroyed());
}

TEST(Lifecycle, ObjectsMadeAndDestroyedDuringUpdateAreSafe) {
    Log log;
    Engine engine;
    auto* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>(log, "victim");
    auto* actor = GameObject::Create("actor");
    auto* r = actor->AddComponent<Recorder>(log, "actor");
    // Gets Awake and Start out of the way, so the cleared log holds only the frame under test.
    engine.Step();
    log.clear();
    // Runs inside the actor's Update, so objects are added and doomed while the engine is working
    // through its components.
    r->onUpdate = [&] {
        Object::Destroy(victim);
        GameObject::Create("newcomer")->AddComponent<Recorder>(log, "new");
        r->onUpdate = nullptr;
    };
    engine.Step();
    // The newcomer is awoken at once but starts and updates only next frame; the victim
    // is skipped once it is doomed and goes at the end of the frame.
    Log expected{"actor.Update", "new.Awake", "new.OnEnable", "actor.LateUpdate", "victim.OnDisable",
                 "victim.OnDestroy"};
    // The victim may come before the actor in the update list.
    std::erase(log, "victim.Update");
    // Erasing an entry that is not there does nothing, so the comparison holds whether or not the
    // victim got these calls.
    std::erase(log, "victim.LateUpdate");
    EXPECT_EQ(log, expected);
    log.clear();
    engine.Step();
    // Each phase finishes for both objects before the next begins, and the newcomer's Start comes
    // ahead of the first Update.
    EXPECT_EQ(log, (Log{"new.Start", "actor.Update", "new.Update", "actor.LateUpdate", "new.LateUpdate"}));
}

// A component freed while it waits for its Start leaves the start queue: the next frame starts
// the others and never reaches it (the sanitizer build sees any read of the freed one).
TEST(Lifecycle, AComponentFreedBeforeItsStartIsNeverStarted) {
    Log log;
    Engine engine;
    auto* actor = GameObject::Create("actor");
    auto* r = actor->AddComponent<Recorder>(log, "actor");
    engine.Step();
    log.clear();
    r->onUpdate = [&] {
        auto* doomed = GameObject::Create("doomed");
        doomed->AddComponent<Recorder>(log, "doomed");
        Object::Destroy(doomed);
        GameObject::Create("kept")->AddComponent<Recorder>(log, "kept");
        r->onUpdate = nullptr;
    };
    engine.Step();
    engine.Step();
    EXPECT_EQ(log, (Log{"actor.Update", "doomed.Awake", "doomed.OnEnable", "kept.Awake", "kept.OnEnable",
                        "actor.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy", "kept.Start", "actor.Update",
                        "kept.Update", "actor.LateUpdate", "kept.LateUpdate"}));
}

TEST(Lifecycle, HierarchyPathsAndSiblingOrder) {
    Engine engine;
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    GameObject::Create("Leaf", b);
    // Find takes a path relative to the object it is called on, while Path starts with the topmost
    // name.
    EXPECT_EQ(root->Find("B/Leaf")->Path(), "Root/B/Leaf");
    EXPECT_EQ(root->Find("Missing"), nullptr);
    EXPECT_EQ(b->SiblingIndex(), 1u);
    // B moves from index 1 to 0 and pushes A from 0 to 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1u);
    // Leaf lies below B, which lies below Root, so this would make Root its own ancestor.
    EXPECT_THROW(root->SetParent(b->Find("Leaf")), std::logic_error);
}

// Each object keeps its own sibling index: after every kind of move, and after siblings are
// destroyed one by one in a frame (freed together at its end), the indices match the order.
TEST(Lifecycle, SiblingIndicesFollowEveryMoveAndDestruction) {
    Engine engine;
    auto* root = GameObject::Create("Root");
    std::vector<GameObject*> kids;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) kids.push_back(GameObject::Create(name, root));
    auto order = [&] {
        std::string names;
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            EXPECT_EQ(root->Child(i)->SiblingIndex(), i) << root->Child(i)->Name();
            names += root->Child(i)->Name();
        }
        return names;
    };
    kids[5]->SetAsLastSibling(); // already last: nothing moves
    EXPECT_EQ(order(), "abcdef");
    kids[0]->SetAsLastSibling();
    EXPECT_EQ(order(), "bcdefa");
    kids[4]->SetSiblingIndex(1);
    EXPECT_EQ(order(), "becdfa");
    kids[1]->SetSiblingIndex(99); // past the end: last
    EXPECT_EQ(order(), "ecdfab");
    kids[2]->SetParent(kids[3]); // c leaves, d gets a child
    EXPECT_EQ(order(), "edfab");
    EXPECT_EQ(kids[2]->SiblingIndex(), 0u);
    for (GameObject* g : {kids[4], kids[0], kids[3]}) Object::Destroy(g);
    Ref<GameObject> c(kids[2]);
    EXPECT_EQ(order(), "edfab") << "destruction waits for the end of the frame";
    engine.Step();
    EXPECT_EQ(order(), "fb");
    EXPECT_FALSE(c) << "went with its parent";
    GameObject::Create("g", root);
    EXPECT_EQ(order(), "fbg");

    // Roots of a scene keep their indices the same way.
    auto* second = GameObject::Create("Second");
    root->SetAsLastSibling();
    EXPECT_EQ(root->SiblingIndex(), second->SiblingIndex() + 1);
    Object::Destroy(second);
    engine.Step();
    EXPECT_EQ(root->SiblingIndex(), 0u);
}

TEST(Lifecycle, WorldPlacementFollowsParents) {
    Engine engine;
    auto* p = GameObject::Create("p");
    p->GetTransform().localPosition = {10, 0, 0};
    p->GetTransform().localRotationZ = 90;
    p->GetTransform().localScale = {2, 2, 1};
    auto* c = GameObject::Create("c", p);
    c->GetTransform().localPosition = {1, 0, 0};
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // (10, 0) to (10, 2).
    Vec3 w = c->GetTransform().Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Passing true keeps the world placement, so what came from the parent moves into the local
    // values: y becomes 2 and the scale 1 * 2 = 2.
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->GetTransform().localPosition.y, 2, 1e-4);
    EXPECT_NEAR(c->GetTransform().localScale.x, 2, 1e-4);
}

} // namespace

namespace {

// An object destroyed from OnDestroy while its scene is being unloaded, or still queued when
// the engine shuts down, must not be touched after it is gone (the sanitizer build checks).
class DestroysSibling : public Component {
public:
    GameObject* sibling = nullptr;

protected:
    void OnDestroy() override {
        // Asks for another destruction while the engine is already carrying one out.
        if (sibling) Object::Destroy(sibling);
    }
};

TEST(Lifecycle, DestroysQueuedDuringUnloadOrShutdownAreSafe) {
    Log log;
    {
        Engine engine;
        auto* a = GameObject::Create("a");
        auto* b = GameObject::Create("b");
        b->AddComponent<Recorder>(log, "b");
        a->AddComponent<DestroysSibling>()->sibling = b;
        Object::Destroy(a); // still queued when the engine goes
    }
    // Each call of b appears once, although b is both destroyed by a and part of the shutdown.
    // There is no Start because no frame ran.
    EXPECT_EQ(log, (Log{"b.Awake", "b.OnEnable", "b.OnDisable", "b.OnDestroy"}));
}

} // namespace

namespace {

// A recorder that fails in one lifecycle call, after noting it.
enum class Call { Awake, OnEnable, OnDisable };

// Hands the chosen call and the others alike to Recorder, so its log reads the same whichever call
// fails.
class Throws : public Recorder {
public:
    Throws(Log& log, Call failing) : Recorder(log, "t"), mFailing(failing) {}

protected:
    // The qualified name calls the base version directly; a plain Awake() would come back to this
    // override and never end.
    void Awake() override { Fail(Call::Awake, [this] { Recorder::Awake(); }); }
    void OnEnable() override { Fail(Call::OnEnable, [this] { Recorder::OnEnable(); }); }
    void OnDisable() override { Fail(Call::OnDisable, [this] { Recorder::OnDisable(); }); }

private:
    template <class F>
    void Fail(Call call, F record) {
        // Recorded before the throw, so the log proves that the call arrived even when it fails.
        record();
        if (call == mFailing) throw std::runtime_error("boom");
    }
    Call mFailing;
};

// Platform log lines written while it lives.
class CapturedLog {
public:
    CapturedLog()
        : mPrevious(PlatformLog::SetSink([this](PlatformLog::Level, std::string_view line) { lines.emplace_back(line); })) {}
    // The sink holds a pointer to this object, so it has to be replaced before the object goes.
    ~CapturedLog() { PlatformLog::SetSink(mPrevious); }
    std::vector<std::string> lines;

private:
    // Declared after lines on purpose or not, the order matters: members are built in this order,
    // so lines exists before the sink that fills it is installed.
    PlatformLog::Sink mPrevious;
};

struct FailingCallCase {
    const char* name;
    Call failing;
    int failures; // log lines expected while the tree is activated, deactivated, activated again
};

class FailingLifecycleCall : public ::testing::TestWithParam<FailingCallCase> {};

TEST_P(FailingLifecycleCall, IsLoggedAndTheRestOfTheTreeStillGetsItsCalls) {
    const FailingCallCase& c = GetParam();
    Log log;
    CapturedLog platform;
    {
        Engine engine;
        auto* parent = GameObject::Create("p");
        parent->SetActive(false);
        parent->AddComponent<Throws>(log, c.failing); // first, so its sibling and the child come after it
        parent->AddComponent<Recorder>(log, "p");
        auto* child = GameObject::Create("c", parent);
        child->AddComponent<Recorder>(log, "c");

        parent->SetActive(true);
        EXPECT_TRUE(parent->ActiveInHierarchy());
        EXPECT_TRUE(child->ActiveInHierarchy());
        // Goes off and on again so that OnDisable and a second OnEnable are tried too; Awake is
        // not repeated.
        parent->SetActive(false);
        EXPECT_FALSE(child->ActiveInHierarchy());
        parent->SetActive(true);
        EXPECT_TRUE(child->ActiveInHierarchy());
        engine.Step();
        // One list serves all three cases: the thrower, its sibling and the child get the same
        // calls whichever of them fails.
        EXPECT_EQ(log, (Log{"t.Awake", "t.OnEnable", "p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable",
                            "t.OnDisable", "p.OnDisable", "c.OnDisable",
                            "t.OnEnable", "p.OnEnable", "c.OnEnable",
                            "t.Start", "p.Start", "c.Start", "t.Update", "p.Update", "c.Update",
                            "t.LateUpdate", "p.LateUpdate", "c.LateUpdate"}));
        const std::string expected = std::string(c.name) + " of (anonymous namespace)::Throws on \"p\" failed: boom";
        // Builds the expected line repeated failures times, so an extra or missing log line fails
        // the test as well.
        EXPECT_EQ(platform.lines, std::vector<std::string>(static_cast<std::size_t>(c.failures), expected));
    }
}

// The tree goes on, off and on, so Awake runs once, OnEnable twice and OnDisable once. The
// OnDisable of the shutdown comes after the comparison and is not counted.
const FailingCallCase kFailingCalls[] = {
    {"Awake", Call::Awake, 1},
    {"OnEnable", Call::OnEnable, 2},
    {"OnDisable", Call::OnDisable, 1},
};

INSTANTIATE_TEST_SUITE_P(Engine, FailingLifecycleCall, ::testing::ValuesIn(kFailingCalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, AComponentAddedOrSwitchedKeepsItsStateWhenItsCallFails) {
    Log log;
    CapturedLog platform;
    Engine engine;
    auto* g = GameObject::Create("g");
    // Added to an active object: the failing Awake does not stop its OnEnable or the next
    // component's calls.
    auto* failing = g->AddComponent<Throws>(log, Call::Awake);
    g->AddComponent<Recorder>(log, "r");
    EXPECT_EQ(log, (Log{"t.Awake", "t.OnEnable", "r.Awake", "r.OnEnable"}));
    engine.Step();
    log.clear();
    // Switched off with a failing OnDisable: it is off all the same.
    auto* failingOff = g->AddComponent<Throws>(log, Call::OnDisable);
    failingOff->SetEnabled(false);
    EXPECT_FALSE(failingOff->IsActiveAndEnabled());
    engine.Step();
    // Both throwers log as "t". The first three entries belong to the one just switched off, which
    // gets no Start; the t.Update and t.LateUpdate come from the first one, still running.
    EXPECT_EQ(log, (Log{"t.Awake", "t.OnEnable", "t.OnDisable", "t.Update", "r.Update", "t.LateUpdate", "r.LateUpdate"}));
    EXPECT_TRUE(failing->IsActiveAndEnabled());
    // The first line is the failed Awake of the first thrower, the second the failed OnDisable
    // checked below.
    ASSERT_EQ(platform.lines.size(), 2u);
    EXPECT_NE(platform.lines[1].find("OnDisable of (anonymous namespace)::Throws on \"g\" failed: boom"), std::string::npos);
}

} // namespace
