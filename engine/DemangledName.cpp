// Demangling through the C++ runtime's own demangler.
// SPDX-License-Identifier: MIT
#include "engine/DemangledName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace engine {

std::string DemangledName(const std::type_info& type) {
#if defined(__GNUC__) || defined(__clang__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

} // namespace engine
