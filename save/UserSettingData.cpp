// A user's settings.
// SPDX-License-Identifier: MIT
#include "save/UserSettingData.h"

namespace Tovrin::Core {

UserSettingData::UserSettingData() = default;

UserSettingData::UserSettingData(const UserSettingData& rOther) = default;

} // namespace Tovrin::Core
