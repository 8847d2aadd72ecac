// The empty graphic has no geometry; this unit keeps its vtable in one place.
// SPDX-License-Identifier: MIT
#include "core/EmptyGraphics.h"
