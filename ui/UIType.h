// Whether a view is one of the main screens (a page) or lies over them (a popup).
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

enum class UIType : std::int32_t {
    Page = 0,
    Popup = 1,
};
