// The scene reference's stable identifier, worked out from its key.
// SPDX-License-Identifier: MIT
#include "flow/SceneReference.h"

#include <cstdint>
#include <utility>

namespace {
// The bytes are taken as unsigned char, since a negative char would be sign-extended and change
// the hash. The multiplication wraps modulo 2^64, as FNV-1a expects.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t basis) {
    std::uint64_t h = basis;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Writes 16 digits, highest first, keeping leading zeros: 255 gives fourteen zeros and "ff".
void AppendHex(std::string& out, std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}
} // namespace

// GuidOf reads mKey, which is filled first only because it is declared before mGuid.
SceneReference::SceneReference(std::string key) : mKey(std::move(key)), mGuid(GuidOf(mKey)) {}

std::string SceneReference::GuidOf(const std::string& key) {
    if (key.empty()) return {};
    const std::string text = "scene:" + key;
    std::string out;
    out.reserve(32);
    AppendHex(out, Fnv1a(text, 0xcbf29ce484222325ull));
    AppendHex(out, Fnv1a(text, 0x84222325cbf29ce4ull));
    return out;
}
