// An ad adapter the proxy can drive: the ad operations plus where to report.
// SPDX-License-Identifier: MIT
#pragma once

#include "hints/IAdv.h"
#include "hints/IAdvListener.h"

class IAdvInstance : public IAdv {
public:
    virtual void SetListener(IAdvListener* listener) = 0;
};
