/*
 * Lets the base mask handle a size change first, then passes its object to ApplyMaskRectangle.
 */
#include "ui/MaskEffect.h"

#include "ui/MaskRectangle.h"

namespace Runtime {

void MaskEffect::OnRectTransformDimensionsChange() {
  Mask::OnRectTransformDimensionsChange();
  ApplyMaskRectangle(*gameObject());
}

}  // namespace Runtime
