// Message layout of board code errors: "board code: [character N: ]reason".
// SPDX-License-Identifier: MIT
#include "board/BoardCodeError.h"

#include <utility>

namespace {
// Builds the text for what() once, in the constructor, from the position and the reason. The kind
// stays out of that text; a static lookup turns it into a system-text key instead.
std::string Compose(std::size_t position, const std::string& reason) {
    std::string text = "board code: ";
    if (position > 0) text += "character " + std::to_string(position) + ": ";
    return text + reason;
}
} // namespace

// The base class is initialised first, so Compose reads reason before std::move hands it to
// mReason.
BoardCodeError::BoardCodeError(Kind kind, std::size_t position, std::string reason)
    : std::runtime_error(Compose(position, reason)), mKind(kind), mPosition(position), mReason(std::move(reason)) {}

const char* BoardCodeError::TextKey(Kind kind) {
    switch (kind) {
    case Kind::Empty: return "code_error_empty";
    case Kind::TooLong: return "code_error_too_long";
    case Kind::NotACode: return "code_error_not_a_code";
    case Kind::BadCharacter: return "code_error_bad_character";
    case Kind::Mistyped: return "code_error_mistyped";
    case Kind::NewerVersion: return "code_error_newer";
    case Kind::Damaged: return "code_error_damaged";
    case Kind::TooLarge: return "code_error_too_large";
    case Kind::NotCodable: return "code_error_not_codable";
    }
    // Reached only by a value outside the enumeration, since the switch returns for each listed
    // kind.
    return "code_error_damaged";
}
