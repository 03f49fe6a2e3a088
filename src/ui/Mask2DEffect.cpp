/*
 * Applies the mask rectangle after the base class has handled a resize, then again from a
 * coroutine.
 */
#include "ui/Mask2DEffect.h"

#include "ui/MaskRectangle.h"

namespace Runtime {

void Mask2DEffect::OnRectTransformDimensionsChange() {
  RectMask2D::OnRectTransformDimensionsChange();
  ApplyMaskRectangle(*gameObject());
  // Each resize starts its own wait; earlier ones are not cancelled.
  StartCoroutine(UpdateAgainLater());
}

engine::Routine Mask2DEffect::UpdateAgainLater() {
  co_await engine::WaitForSeconds(1.0);
  ApplyMaskRectangle(*gameObject());
}

}  // namespace Runtime
