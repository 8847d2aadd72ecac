// Text form of a cell coordinate.
#include "board/NodePosition.h"

std::string NodePosition::ToString() const {
    return "[" + std::to_string(X) + ", " + std::to_string(Y) + "]";
}
