// The log line of a failed lifecycle call.
// SPDX-License-Identifier: MIT
#include "engine/LifecycleCall.h"

#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/DemangledName.h"
#include "engine/ErrorText.h"
#include "engine/GameObject.h"
#include "engine/PlatformLog.h"

namespace engine {

// Turns an exception caught by Run into one error line; typeid on the reference names the
// component's concrete class, not Component.
void LifecycleCall::Report(Component& component, const char* what, std::exception_ptr error) {
    // A destroyed component is not asked for its object; "?" stands in for the path.
    const std::string where = component.IsDestroyed() ? std::string("?") : component.gameObject().Path();
    PlatformLog::Error(std::string(what) + " of " + DemangledName(typeid(component)) + " on \"" + where +
                       "\" failed: " + ErrorText(error));
}

} // namespace engine
