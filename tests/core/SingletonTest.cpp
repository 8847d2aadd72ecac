/*
 * Checks lazy creation of singletons and the readable type names used in their error message. One
 * type is made slow on purpose so that two threads meet inside its creation; its static counters
 * then show how often the constructor and the creation hook ran. Two more types differ only in the
 * access of their constructors, which decides whether Instance returns an object or throws. The
 * sample types are in a named namespace because the expected strings spell out the full path.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "core/EventManager.h"
#include "core/TypeName.h"

namespace Tovrin::Core::Tests {

class SlowSingleton : public Singleton<SlowSingleton> {
    // The base class creates the object, so it needs access to the private constructor.
    friend class Singleton<SlowSingleton>;

public:
    // Static and atomic, since they are written during creation on whichever thread gets there
    // first and read later by the test's own thread.
    static inline std::atomic<int> sConstructed{0};
    static inline std::atomic<int> sCreatedCalls{0};
    static inline std::atomic<SlowSingleton*> sSeenInCreated{nullptr};

protected:
    void InstanceCreated() override {
        ++sCreatedCalls;
        // Asks for the instance from within its own creation. This has to return the finished
        // object, without deadlock and without starting a second construction.
        sSeenInCreated = &Instance();
    }

private:
    SlowSingleton() {
        ++sConstructed;
        // Widen the window in which a second thread can race the first.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

class ProtectedSingleton : public Singleton<ProtectedSingleton> {
    friend class Singleton<ProtectedSingleton>;

protected:
    ProtectedSingleton() = default;
};

// The constructor is public, so the type compiles as a singleton but is refused at run time, when
// Instance is called.
class PublicSingleton : public Singleton<PublicSingleton> {
public:
    PublicSingleton() = default;
};

enum class SampleEnum { A };
struct Outer {
    struct Inner {};
};

TEST(Singleton, TwoThreadsGetOneInstanceAndInstanceCreatedSeesIt) {
    // Holds both threads until each has arrived, so that their first calls to Instance overlap.
    std::barrier start(2);
    SlowSingleton* seen[2] = {nullptr, nullptr};
    auto read = [&](int i) {
        start.arrive_and_wait();
        // Each thread writes only its own slot, and the slots are read after both joins, so the
        // array needs no lock.
        seen[i] = &SlowSingleton::Instance();
    };
    std::thread first(read, 0);
    std::thread second(read, 1);
    first.join();
    second.join();

    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(&SlowSingleton::Instance(), seen[0]);
    EXPECT_EQ(SlowSingleton::sConstructed.load(), 1);
    EXPECT_EQ(SlowSingleton::sCreatedCalls.load(), 1);
    EXPECT_EQ(SlowSingleton::sSeenInCreated.load(), seen[0]);
}

TEST(Singleton, ProtectedConstructorIsAccepted) {
    EXPECT_EQ(&ProtectedSingleton::Instance(), &ProtectedSingleton::Instance());
}

TEST(Singleton, PublicConstructorIsRefusedWithTheFullNameEveryTime) {
    // The second attempt shows that a refused creation leaves nothing behind that a later call
    // could return.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            PublicSingleton::Instance();
            FAIL() << "a singleton with a public constructor was created";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(),
                         "Tovrin::Core::Tests::PublicSingleton class must contain a private or protected constructor");
        }
    }
}

TEST(Singleton, EventManagerIsOneInstance) {
    EXPECT_EQ(&EventManager::Instance(), &EventManager::Instance());
}

TEST(TypeName, SpellsNamespacesAndNesting) {
    EXPECT_EQ(TypeName<SlowSingleton>(), "Tovrin::Core::Tests::SlowSingleton");
    EXPECT_EQ(TypeName<SampleEnum>(), "Tovrin::Core::Tests::SampleEnum");
    EXPECT_EQ(TypeName<Outer::Inner>(), "Tovrin::Core::Tests::Outer::Inner");
    EXPECT_EQ(TypeName<int>(), "int");
}

} // namespace Tovrin::Core::Tests
