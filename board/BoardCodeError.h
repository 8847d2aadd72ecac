// The one error a board code is refused with: what is wrong, where in the text, and why.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

class BoardCodeError : public std::runtime_error {
public:
    // What a player is told; each kind has its own line in the system texts (TextKey).
    enum class Kind {
        Empty,        // nothing but blanks
        TooLong,      // longer than any code this game writes
        NotACode,     // does not start with the codes' mark
        BadCharacter, // a character no code holds
        Mistyped,     // its check does not match: a character changed, dropped or added
        NewerVersion, // made by a newer game
        Damaged,      // its check matches but the board in it is not one (a made-up code)
        TooLarge,     // a board too large for a code (writing)
        NotCodable,   // a board a code cannot hold (writing): a cell outside its size, a bad health
    };

    // position: the character (from 1) the fault was found at; 0 for the whole code.
    BoardCodeError(Kind kind, std::size_t position, std::string reason);

    Kind GetKind() const { return mKind; }
    std::size_t Position() const { return mPosition; }
    const std::string& Reason() const { return mReason; }
    // The system-text entry that tells the player, in their language.
    static const char* TextKey(Kind kind);

private:
    Kind mKind;
    std::size_t mPosition;
    std::string mReason;
};
