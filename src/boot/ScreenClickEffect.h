#pragma once

#include <array>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template_asset.h"

namespace Runtime {

// Plays a short effect where the screen is tapped, on top of the UI: a copy of the template
// "fx_zazedad" of "common_prefabs.unity3d" under the scene object "Canvas". Five copies are kept
// and reused, each busy for 1.5 seconds after a tap; taps beyond them get a copy destroyed after
// 1.5 seconds. Without the template (its bundle not loaded yet) or without a "Canvas", a tap
// shows nothing.
class ScreenClickEffect : public engine::Component {
 public:
  static constexpr int max = 5;
  static constexpr double kBusySeconds = 1.5;

  std::array<engine::Ref<engine::GameObject>, max> mEGoList;
  std::array<bool, max> mEReady{};

  // Each looked up again while missing: the object named "Canvas", its rectangle, the template.
  engine::Ref<engine::GameObject> canvas();
  engine::Ref<engine::GameObject> canvasRt();
  engine::Ref<engine::TemplateAsset> effectGo();

  // A press comes in the world of the UI it aims at: it is played where it lies on the screen.
  void Update() override;
  // The effect at a point of the screen (pixels from its lower left), placed at the canvas's
  // local point under it as the canvas's camera sees it.
  void PlayEffect(engine::Vector2 screenPoint);

 private:
  engine::Ref<engine::GameObject> TakeInstance(engine::GameObject& canvas, engine::TemplateAsset& effect);
  engine::Routine FreeSlotLater(int slot);
  engine::Routine DestroyLater(engine::Ref<engine::GameObject> instance);

  engine::Ref<engine::GameObject> mCanvas;
  engine::Ref<engine::GameObject> mCanvasRt;
  engine::Ref<engine::TemplateAsset> mEffectGo;
};

}  // namespace Runtime
