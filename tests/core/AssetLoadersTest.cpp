/*
 * Checks three small parts of asset loading: Initialize called through the IAssetLoader interface
 * throws a logic_error with a set text, the manager's static Instance pointer is null, and an
 * empty type and a constexpr attribute are tested at compile time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "core/ABLoader.h"
#include "core/AssetLoaderManager.h"
#include "core/AssetLoaderTest.h"
#include "core/EventAttribute.h"

namespace Tovrin::Core::Tests {

TEST(AssetLoaders, ABLoaderInitializeIsNotImplemented) {
    ABLoader loader;
    IAssetLoader& asLoader = loader;
    try {
        asLoader.Initialize();
        FAIL() << "Initialize returned";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ABLoader::Initialize is not implemented");
    }
}

TEST(AssetLoaders, ManagerHoldsNoLoader) { EXPECT_EQ(AssetLoaderManager::Instance, nullptr); }

TEST(AssetLoaders, PlaceholderAndMarkerTypes) {
    static_assert(std::is_empty_v<AssetLoaderTest>);
    constexpr EventAttribute attribute(400001);
    static_assert(attribute.EventId == 400001u);
}

} // namespace Tovrin::Core::Tests
