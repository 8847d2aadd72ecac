// Message text of a refused board picture.
// SPDX-License-Identifier: MIT
#include "board/BoardPictureError.h"

#include <utility>

namespace {
std::string Message(int line, int column, const std::string& reason) {
    std::string text = "board picture";
    if (line > 0) text.append(" line ").append(std::to_string(line));
    if (column > 0) text.append(", column ").append(std::to_string(column));
    return text.append(": ").append(reason);
}
} // namespace

// The message is composed before reason is moved into mReason.
BoardPictureError::BoardPictureError(int line, int column, std::string reason)
    : std::invalid_argument(Message(line, column, reason)), mLine(line), mColumn(column), mReason(std::move(reason)) {}
