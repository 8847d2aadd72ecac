// Out-of-line destructor so the command interface has one home for its type information.
// SPDX-License-Identifier: MIT
#include "board/Command.h"

Command::~Command() = default;
