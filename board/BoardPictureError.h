// The error a bad board picture is refused with: where in the text, and why.
// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

class BoardPictureError : public std::invalid_argument {
public:
    // line and column count from 1 (column in characters); 0 when the fault has no place.
    BoardPictureError(int line, int column, std::string reason);

    int Line() const { return mLine; }
    int Column() const { return mColumn; }
    const std::string& Reason() const { return mReason; }

private:
    int mLine;
    int mColumn;
    std::string mReason;
};
