// Out-of-line destructor so the command interface has one home for its type information.
#include "board/Command.h"

Command::~Command() = default;
