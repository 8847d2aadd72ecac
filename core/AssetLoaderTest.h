// An empty placeholder beside the asset loaders; it has no behaviour.
// SPDX-License-Identifier: MIT
#pragma once

namespace Tovrin::Core {

class AssetLoaderTest {};

} // namespace Tovrin::Core
