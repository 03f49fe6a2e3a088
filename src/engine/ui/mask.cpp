#include "engine/ui/mask.h"

#include "engine/engine.h"
#include "engine/graphic.h"

namespace engine {
namespace {

RectDimensionsWatch& Watch() { return Engine::Get().canvasUpdates().dimensions(); }

}  // namespace

void Mask::OnEnable() { Watch().Watch(*this); }

void Mask::OnDisable() { Watch().Unwatch(*this); }

void Mask::OnRectTransformDimensionsChange() {
  if (auto graphic = gameObject()->GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void RectMask2D::OnEnable() { Watch().Watch(*this); }

void RectMask2D::OnDisable() { Watch().Unwatch(*this); }

}  // namespace engine
