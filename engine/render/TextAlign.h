// Where a text sits in its box, on each axis.
// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

enum class TextAlign { Start, Center, End }; // left/bottom, centre, right/top

} // namespace engine
