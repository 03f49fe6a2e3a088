#pragma once

#include "engine/type_registry.h"

namespace engine::snap_scroll {

// The kit's components in the type registry, so templates and copies carry them.
void RegisterSnapScrollTypes(TypeRegistry& registry);

}  // namespace engine::snap_scroll
