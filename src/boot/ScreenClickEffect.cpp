#include "boot/ScreenClickEffect.h"

#include "engine/engine.h"
#include "engine/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "resources/AssetBundleManager.h"

namespace Runtime {
namespace {

// The camera the canvas on (or above) `object` is seen through: none for an overlay, or for an
// object without a canvas, which reads as one.
const engine::Camera* CameraOfCanvas(engine::GameObject& object) {
  engine::Canvas* canvas = engine::CanvasOf(object);
  return canvas ? canvas->rootCanvas()->viewCamera() : nullptr;
}

// Where a press lies on the screen: presses come in the world of the UI they aim at, here the
// canvas's (an overlay's without one).
engine::Vector2 ScreenPointOfPress(engine::GameObject* canvas, engine::Vector2 press) {
  if (engine::Canvas* component = canvas ? engine::CanvasOf(*canvas) : nullptr)
    return component->WorldToScreenPoint(press);
  return engine::RectTransformUtility::WorldToScreenPoint(nullptr, {press.x, press.y, 0});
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
  if (auto press = engine::Engine::Get().eventSystem().primaryPointerDown())
    PlayEffect(ScreenPointOfPress(canvas().get(), *press));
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
  auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectangle, screenPoint,
                                                                                CameraOfCanvas(*rectangle));
  // A point the canvas's camera does not see on the canvas leaves the copy where it was made.
  if (local) instance->transform().anchoredPosition = *local;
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
