#include "boot/ScreenClickEffect.h"

#include "engine/engine.h"
#include "engine/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "resources/AssetBundleManager.h"

namespace Runtime {
namespace {

// The point of `canvas`'s rectangle under `screenPoint`, from its pivot.
engine::Vector2 LocalPointInRectangle(engine::GameObject& canvas, engine::Vector2 screenPoint) {
  engine::WorldFrame frame = engine::WorldFrameOf(canvas);
  return {(screenPoint.x - frame.origin.x) / frame.scale.x, (screenPoint.y - frame.origin.y) / frame.scale.y};
}

}  // namespace

engine::Ref<engine::GameObject> ScreenClickEffect::canvas() {
  if (!mCanvas) mCanvas = engine::Engine::Get().world().Find("Canvas");
  return mCanvas;
}

engine::Ref<engine::GameObject> ScreenClickEffect::canvasRt() {
  if (!mCanvasRt) mCanvasRt = canvas();
  return mCanvasRt;
}

engine::Ref<engine::TemplateAsset> ScreenClickEffect::effectGo() {
  if (!mEffectGo) {
    const engine::Type& type = *engine::TypeRegistry::Instance().Of<engine::TemplateAsset>();
    auto asset = AssetBundleManager::LoadAsset("common_prefabs.unity3d", "fx_zazedad", type);
    mEffectGo = dynamic_cast<engine::TemplateAsset*>(asset.get());
  }
  return mEffectGo;
}

void ScreenClickEffect::Update() {
  if (auto press = engine::Engine::Get().eventSystem().primaryPointerDown()) PlayEffect(*press);
}

void ScreenClickEffect::PlayEffect(engine::Vector2 screenPoint) {
  auto effect = effectGo();
  if (!effect) return;
  // An instance placed anywhere but under the canvas would not show on top of the UI.
  auto parent = canvas();
  auto rectangle = canvasRt();
  if (!parent || !rectangle) return;
  engine::Ref<engine::GameObject> instance = TakeInstance(*parent, *effect);
  if (!instance) return;
  instance->transform().anchoredPosition = LocalPointInRectangle(*rectangle, screenPoint);
  instance->SetActive(true);
}

engine::Ref<engine::GameObject> ScreenClickEffect::TakeInstance(engine::GameObject& canvas,
                                                                engine::TemplateAsset& effect) {
  for (int slot = 0; slot < max; ++slot) {
    if (!mEGoList[slot]) {
      mEGoList[slot] = effect.Instantiate(&canvas);
    } else if (!mEReady[slot]) {
      continue;
    }
    mEReady[slot] = false;
    StartCoroutine(FreeSlotLater(slot));
    return mEGoList[slot];
  }
  engine::Ref<engine::GameObject> spare = effect.Instantiate(&canvas);
  if (spare) StartCoroutine(DestroyLater(spare));
  return spare;
}

engine::Routine ScreenClickEffect::FreeSlotLater(int slot) {
  co_await engine::WaitForSeconds(kBusySeconds);
  if (mEGoList[slot]) mEGoList[slot]->SetActive(false);
  mEReady[slot] = true;
}

engine::Routine ScreenClickEffect::DestroyLater(engine::Ref<engine::GameObject> instance) {
  co_await engine::WaitForSeconds(kBusySeconds);
  if (instance) engine::Destroy(instance.get());
}

}  // namespace Runtime
