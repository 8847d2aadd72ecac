// An empty placeholder beside the asset loaders; it has no behaviour.
#pragma once

namespace Tovrin::Core {

class AssetLoaderTest {};

} // namespace Tovrin::Core
