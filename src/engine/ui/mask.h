#pragma once

#include "engine/object.h"
#include "engine/ui/rect_dimensions.h"

namespace engine {

// Clips the objects below it to its rectangle: what lies outside is neither drawn nor hit.
// (The stencil mask clips to its graphic's shape when drawn; for hits its rectangle stands in.)
// While enabled it hears of its rectangle's size changes.
class Mask : public Component, public IRectTransformDimensionsHandler {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Its graphic, the stencil's shape, is rebuilt.
  void OnRectTransformDimensionsChange() override;
};

// The rectangular 2D mask: clips the objects below it to its rectangle, without a stencil.
class RectMask2D : public Component, public IRectTransformDimensionsHandler {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Nothing of its own: the clip rectangle is read when drawing.
  void OnRectTransformDimensionsChange() override {}
};

}  // namespace engine
