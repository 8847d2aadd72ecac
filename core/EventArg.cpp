/*
 * Builds the error for a failed Get outside the template: index 2 in a list of two reports both
 * numbers.
 */
#include "core/EventArg.h"

#include <stdexcept>

namespace Tovrin::Core {

void EventArg::ThrowOutOfRange(int nIndex) const {
    throw std::out_of_range("EventArg::Get: index " + std::to_string(nIndex) + " is out of range (" +
                            std::to_string(mCount) + " arguments)");
}

} // namespace Tovrin::Core
