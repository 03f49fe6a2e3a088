#pragma once

#include "engine/object.h"

namespace Runtime {

// Hands a mask's world rectangle to the particle systems at or below its object: the shared
// material of each active one's renderer gets "_MinX", "_MinY", "_MaxX" and "_MaxY", which its
// shader clips to. A renderer without a material is skipped.
void ApplyMaskRectangle(engine::GameObject& mask);

}  // namespace Runtime
