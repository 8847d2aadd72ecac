// The full name of a type ("Tovrin::Core::EventManager"), read from the compiler's own
// rendering of a function signature, so no registration is needed.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#if !defined(__clang__) && !defined(__GNUC__)
#error "TypeName needs __PRETTY_FUNCTION__ (g++ or clang)"
#endif

// Outside Tovrin on purpose: g++ spells a type relative to the namespace of the function
// whose signature it renders ("Tests::Foo" from inside Tovrin::Core), so the signature is taken
// in a namespace of its own.
namespace TovrinTypeNameDetail {

// g++ renders "... Signature() [with T = Ns::Foo; std::string_view = ...]", clang
// "... Signature() [T = Ns::Foo]".
template <class T>
constexpr std::string_view Signature() noexcept {
    return __PRETTY_FUNCTION__;
}

} // namespace TovrinTypeNameDetail

namespace Tovrin::Core {

// Classes are spelt without "class " and with their namespaces; the anonymous namespace reads
// "{anonymous}" (g++) or "(anonymous namespace)" (clang).
template <class T>
constexpr std::string_view TypeName() noexcept {
    const std::string_view signature = TovrinTypeNameDetail::Signature<T>();
    constexpr std::string_view marker = "T = ";
    const auto start = signature.find(marker);
    if (start == std::string_view::npos) {
        return signature;
    }
    const auto first = start + marker.size();
    auto end = signature.find(';', first);
    if (end == std::string_view::npos) {
        end = signature.rfind(']');
    }
    return signature.substr(first, end - first);
}

} // namespace Tovrin::Core
