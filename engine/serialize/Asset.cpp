#include "engine/serialize/Asset.h"

namespace engine {

Asset::~Asset() = default;

}  // namespace engine
