// The readable name of a type ("board::Cell" rather than the compiler's mangled spelling), for
// log lines that name a class.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Namespaces included; falls back to the mangled name where the runtime cannot demangle it.
std::string DemangledName(const std::type_info& type);

} // namespace engine
