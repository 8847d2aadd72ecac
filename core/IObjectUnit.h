// What an ObjectPool needs of its units: a flag that is true while the unit is handed out.
// SPDX-License-Identifier: MIT
#pragma once

namespace Tovrin::Core {

class IObjectUnit {
public:
    virtual ~IObjectUnit() = default;
    virtual bool IsUsed() const = 0;
    virtual void SetIsUsed(bool bIsUsed) = 0;
};

} // namespace Tovrin::Core
