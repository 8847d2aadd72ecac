// The empty graphic has no geometry; this unit keeps its vtable in one place.
#include "core/EmptyGraphics.h"
