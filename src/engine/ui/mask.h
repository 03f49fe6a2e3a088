#pragma once

#include "engine/object.h"

namespace engine {

// Clips the objects below it to its rectangle: what lies outside is neither drawn nor hit.
// (The stencil mask clips to its graphic's shape when drawn; for hits its rectangle stands in.)
class Mask : public Component {};

// The rectangular 2D mask: clips the objects below it to its rectangle, without a stencil.
class RectMask2D : public Component {};

}  // namespace engine
