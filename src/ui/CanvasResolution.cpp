/*
 * Sets up the scalers of the canvases found at start, using one screen aspect for them all.
 */
#include "ui/CanvasResolution.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "ui/ResolutionRules.h"

void CanvasResolution::Start() {
  const float aspect = ScreenAspect();
  // A single pass: a canvas created later keeps its own settings.
  for (const auto& canvas : engine::Engine::Get().world().FindObjectsOfType<engine::Canvas>()) {
    auto scaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>();
    // A canvas without a scaler is left as it is.
    if (!scaler) continue;
    const bool worldSpace = canvas->renderMode() == engine::RenderMode::WorldSpace;
    scaler->setMatchWidthOrHeight(CanvasMatchFactor(worldSpace, aspect, defaultAspectRatio));
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(ResolutionConfig::DesignResolution);
  }
}
