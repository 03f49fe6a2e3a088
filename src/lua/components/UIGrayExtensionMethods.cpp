/*
 * Puts a material on a UI element's own graphic and, on request, on the graphics of the active
 * objects under it. The public overloads only work out which graphic is the target's own, then
 * call the shared SetGray.
 */
#include "lua/components/UIGrayExtensionMethods.h"

#include "engine/button.h"
#include "engine/graphic.h"
#include "engine/text.h"

namespace Runtime {
namespace {

void SetOnActiveTree(const engine::GameObject& object, engine::Material* material) {
  // Returning here also ends the recursion, so nothing below an inactive object is visited.
  if (!object.activeInHierarchy()) return;
  for (const auto& graphic : object.GetComponents<engine::Graphic>()) graphic->setMaterial(material);
  for (const auto& child : object.children()) SetOnActiveTree(*child, material);
}

void SetGray(const engine::Component& target, engine::Graphic* own, engine::Material* grayMat,
             bool isCascadeChild) {
  if (isCascadeChild && target.gameObject()) SetOnActiveTree(*target.gameObject(), grayMat);
  // Done apart from the cascade, which skips an inactive object: the target's own graphic changes
  // even then.
  if (own) own->setMaterial(grayMat);
}

}  // namespace

void UIGrayExtensionMethods::SetGray(engine::Image& target, engine::Material* grayMat, bool isCascadeChild) {
  Runtime::SetGray(target, &target, grayMat, isCascadeChild);
}

void UIGrayExtensionMethods::SetGray(engine::Text& target, engine::Material* grayMat, bool isCascadeChild) {
  Runtime::SetGray(target, &target, grayMat, isCascadeChild);
}

void UIGrayExtensionMethods::SetGray(engine::Button& target, engine::Material* grayMat, bool isCascadeChild) {
  auto* object = target.gameObject().get();
  engine::Graphic* own = object ? object->GetComponent<engine::Graphic>().get() : nullptr;
  Runtime::SetGray(target, own, grayMat, isCascadeChild);
}

}  // namespace Runtime
