/*
 * Checks an argument list that stores values of mixed types by position and gives them back by
 * requested type. Each test fills an EventArg through SetParams and reads it with Get, which
 * either returns the value or throws. Plain values must be asked for by their exact type, while
 * pointers may gain const and scene-object pointers may also be read as a related class. A wrong
 * type and a wrong index raise different exceptions, and their texts are compared word for word,
 * so renaming a type or namespace here changes the expected strings.
 */
#include "core/EventArg.h"

#include <gtest/gtest.h>

#include "engine/Object.h"

#include <stdexcept>
#include <string>

namespace Tovrin::Core::Tests {
// Named (not anonymous) so that error texts spell the same under every compiler.
namespace ArgTypes {

// Behaviour::Idle and Other::Idle are both 0, so only the stored type can tell them apart.
enum class Behaviour { Idle, CanArrive };
enum class Other { Idle };
// The value needs all 64 bits and does not fit a signed 64-bit integer, so a narrower store would
// lose part of it.
enum Plain : unsigned long long { kBig = 0xFFFF'FFFF'FFFF'FFF0ull };
struct Cell {
    // The default initializer also lets a test declare a const Cell without giving a value.
    int id = 0;
};
struct Sprite {};

// Scene objects: a view family, an interface reached by a second base, and an unrelated class.
struct View : engine::Object {
    const std::string& Name() const override { return name; }
    std::string name = "view";
};
struct PageView : View {};
// Has no link to engine::Object. The virtual destructor makes it polymorphic, so a pointer to it
// carries run-time type information.
struct Clickable {
    virtual ~Clickable() = default;
};
struct ButtonView : View, Clickable {};
struct Toast : engine::Object {
    const std::string& Name() const override { return name; }
    std::string name = "toast";
};

} // namespace ArgTypes
namespace {

using namespace ArgTypes;

// Turns a refused read into its message so that tests can compare the text. A read that succeeds
// gives "no error", which then shows up in the failed comparison. Only EventArgCastError is
// caught; an exception not derived from it, such as one for a bad index, passes through to the
// test.
template <class T>
std::string CastErrorText(const EventArg& arg, int index) {
    try {
        arg.Get<T>(index);
    } catch (const EventArgCastError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

// Stores one value of each supported kind and reads every position back.
TEST(EventArg, ReadsBackWhatWasStored) {
    Cell cell{4};
    const Sprite sprite;
    EventArg arg;
    // The std::string is a temporary that is gone after this statement, so reading "1-2" later
    // requires the list to hold its own copy.
    arg.SetParams(true, 12, Behaviour::CanArrive, &cell, &sprite, std::string("1-2"), "c string", kBig);
    ASSERT_EQ(arg.Count(), 8u);
    EXPECT_TRUE(arg.Get<bool>(0));
    EXPECT_EQ(arg.Get<std::int32_t>(1), 12);
    EXPECT_EQ(arg.Get<Behaviour>(2), Behaviour::CanArrive);
    EXPECT_EQ(arg.Get<Cell*>(3), &cell);
    EXPECT_EQ(arg.Get<const Cell*>(3), &cell);  // a T* also reads as const T*
    EXPECT_EQ(arg.Get<const Sprite*>(4), &sprite);
    EXPECT_EQ(arg.Get<std::string>(5), "1-2");
    // Text given as a C string can be read both as a string_view and as the pointer itself.
    EXPECT_EQ(arg.Get<std::string_view>(6), "c string");
    EXPECT_STREQ(arg.Get<const char*>(6), "c string");
    EXPECT_EQ(arg.Get<Plain>(7), kBig);
}

// A bare nullptr and a typed null pointer both read as null for whichever pointer type is asked.
// Null text depends on the request: std::string gives an empty string, const char* gives null.
TEST(EventArg, AbsentValueReadsAsNullForPointersAndEmptyForText) {
    Cell* noCell = nullptr;
    const char* noText = nullptr;
    EventArg arg;
    arg.SetParams(nullptr, noCell, noText);
    EXPECT_EQ(arg.Get<Cell*>(0), nullptr);
    EXPECT_EQ(arg.Get<Sprite*>(0), nullptr);
    EXPECT_EQ(arg.Get<Sprite*>(1), nullptr);  // a null pointer of any type
    EXPECT_EQ(arg.Get<std::string>(2), "");
    EXPECT_EQ(arg.Get<const char*>(2), nullptr);
}

// No conversion is made even where the value would fit: the int32 3 is refused as int64, and the
// int64 3 is refused as int32. An enum does not read as its number either.
TEST(EventArg, ValueTypesMustMatchExactly) {
    Cell cell;
    EventArg arg;
    arg.SetParams(nullptr, 3, Behaviour::Idle, &cell, true, std::int64_t{3});

    // Null is accepted for pointers and text only, so a number request on it is an error.
    EXPECT_EQ(CastErrorText<std::int32_t>(arg, 0), "EventArg::Get: argument 0 holds null, not int32");
    EXPECT_EQ(CastErrorText<bool>(arg, 1), "EventArg::Get: argument 1 holds int32, not bool");
    EXPECT_EQ(CastErrorText<std::int64_t>(arg, 1), "EventArg::Get: argument 1 holds int32, not int64");
    EXPECT_EQ(CastErrorText<std::int32_t>(arg, 5), "EventArg::Get: argument 5 holds int64, not int32");
    EXPECT_EQ(CastErrorText<std::string>(arg, 1), "EventArg::Get: argument 1 holds int32, not string");
    EXPECT_EQ(CastErrorText<Other>(arg, 2),
              "EventArg::Get: argument 2 holds Tovrin::Core::Tests::ArgTypes::Behaviour, "
              "not Tovrin::Core::Tests::ArgTypes::Other");
    EXPECT_EQ(CastErrorText<std::int32_t>(arg, 2),
              "EventArg::Get: argument 2 holds Tovrin::Core::Tests::ArgTypes::Behaviour, not int32");
    EXPECT_EQ(CastErrorText<Sprite*>(arg, 3),
              "EventArg::Get: argument 3 holds Tovrin::Core::Tests::ArgTypes::Cell*, "
              "not Tovrin::Core::Tests::ArgTypes::Sprite*");
    EXPECT_EQ(CastErrorText<Cell*>(arg, 4),
              "EventArg::Get: argument 4 holds bool, not Tovrin::Core::Tests::ArgTypes::Cell*");
}

// Const may be added on reading but not dropped: a stored const Cell* reads back only with its
// const.
TEST(EventArg, ConstPointerDoesNotReadAsMutable) {
    const Cell cell;
    EventArg arg;
    arg.SetParams(&cell);
    EXPECT_EQ(arg.Get<const Cell*>(0), &cell);
    EXPECT_EQ(CastErrorText<Cell*>(arg, 0),
              "EventArg::Get: argument 0 holds const Tovrin::Core::Tests::ArgTypes::Cell*, "
              "not Tovrin::Core::Tests::ArgTypes::Cell*");
}

// Reads stored pointers as their own class's bases, with and without const. The last argument is
// stored as View* but points to a PageView, so reading it back as PageView* has to look at the
// object's real class and not at the stored pointer type.
TEST(EventArg, SceneObjectReadsThroughItsBaseClasses) {
    PageView page;
    ButtonView button;
    const PageView constPage;
    EventArg arg;
    arg.SetParams(&page, &button, &constPage, static_cast<View*>(&page));

    EXPECT_EQ(arg.Get<View*>(0), static_cast<View*>(&page));
    EXPECT_EQ(arg.Get<const View*>(0), static_cast<const View*>(&page));
    EXPECT_EQ(arg.Get<engine::Object*>(0), static_cast<engine::Object*>(&page));
    // The second base sits at another address: the read must adjust it.
    EXPECT_EQ(arg.Get<Clickable*>(1), static_cast<Clickable*>(&button));
    EXPECT_EQ(arg.Get<View*>(1), static_cast<View*>(&button));
    EXPECT_EQ(arg.Get<const View*>(2), static_cast<const View*>(&constPage));
    // Stored through its base, the page is still a page.
    EXPECT_EQ(arg.Get<PageView*>(3), &page);
}

// The class test goes by the real object. Clickable is refused for a PageView, which lacks that
// base, and PageView is refused for a plain View, though the same request succeeds above when the
// View* points to a page.
TEST(EventArg, SceneObjectOfAnotherClassIsRefused) {
    PageView page;
    View view;
    const PageView constPage;
    EventArg arg;
    arg.SetParams(&page, &view, &constPage);

    EXPECT_EQ(CastErrorText<Toast*>(arg, 0),
              "EventArg::Get: argument 0 holds Tovrin::Core::Tests::ArgTypes::PageView*, "
              "not Tovrin::Core::Tests::ArgTypes::Toast*");
    EXPECT_EQ(CastErrorText<Clickable*>(arg, 0),
              "EventArg::Get: argument 0 holds Tovrin::Core::Tests::ArgTypes::PageView*, "
              "not Tovrin::Core::Tests::ArgTypes::Clickable*");
    EXPECT_EQ(CastErrorText<PageView*>(arg, 1),
              "EventArg::Get: argument 1 holds Tovrin::Core::Tests::ArgTypes::View*, "
              "not Tovrin::Core::Tests::ArgTypes::PageView*");
    // View is a base of PageView, so only the const stands in the way here.
    EXPECT_EQ(CastErrorText<View*>(arg, 2),
              "EventArg::Get: argument 2 holds const Tovrin::Core::Tests::ArgTypes::PageView*, "
              "not Tovrin::Core::Tests::ArgTypes::View*");
}

// Valid indices run from 0 to Count() - 1, so an empty list has none. With two arguments, index 2
// is the first one past the end, and a negative index is refused in the same way.
TEST(EventArg, IndexOutsideTheListIsOutOfRange) {
    EventArg arg;
    EXPECT_THROW(arg.Get<bool>(0), std::out_of_range);
    arg.SetParams(1, 2);
    EXPECT_THROW(arg.Get<std::int32_t>(2), std::out_of_range);
    EXPECT_THROW(arg.Get<std::int32_t>(-1), std::out_of_range);
    try {
        arg.Get<std::int32_t>(2);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "EventArg::Get: index 2 is out of range (2 arguments)");
    }
}

// The second SetParams is shorter on purpose: index 1 held 2 before and must now be out of range,
// so nothing of the longer list remains.
TEST(EventArg, SetParamsReplacesTheWholeListAndClearEmptiesIt) {
    EventArg arg;
    arg.SetParams(1, 2, 3);
    arg.SetParams(std::string("only"));
    ASSERT_EQ(arg.Count(), 1u);
    EXPECT_EQ(arg.Get<std::string>(0), "only");
    EXPECT_THROW(arg.Get<std::int32_t>(1), std::out_of_range);
    arg.Clear();
    EXPECT_EQ(arg.Count(), 0u);
    EXPECT_THROW(arg.Get<std::string>(0), std::out_of_range);
}

// The flag starts as false and is set here without any arguments stored.
TEST(EventArg, IsUsedIsReadWrite) {
    EventArg arg;
    EXPECT_FALSE(arg.IsUsed());
    arg.SetIsUsed(true);
    EXPECT_TRUE(arg.IsUsed());
}

} // namespace Tovrin::Core::Tests
