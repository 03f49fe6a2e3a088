#pragma once

#include <cstdint>
#include <vector>

#include "engine/asset_store.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_textures.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine::render {

// Draws the active canvases into the screen, once a frame after the UI rebuild, from scratch and
// only when the frame's draw list differs from the last one drawn (or the screen was resized):
// a frame where nothing changed lists its graphics and compares, and touches no pixel.
class Renderer {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  // The shortest time between two drawings, in seconds of the engine's clock: a display shows
  // at most its refresh rate, so frames run back to back need not each be drawn. 0: every frame
  // where something changed.
  double minInterval() const { return minInterval_; }
  void setMinInterval(double seconds) { minInterval_ = seconds; }
  // Draws only when asked to (`force`), for a host with no display: no frame is seen, so only a
  // reader of the screen needs its pixels, and until one asks the screen holds none.
  bool drawsOnlyWhenAsked() const { return onlyWhenAsked_; }
  void setDrawsOnlyWhenAsked(bool onlyWhenAsked) { onlyWhenAsked_ = onlyWhenAsked; }
  // Whether it drew. `now` is the engine clock's time; `force` draws a change however soon after
  // the last drawing (for whoever reads the screen now).
  bool Render(const World& world, Screen& screen, const AssetStore& assets, double now, bool force = false);
  // How many frames it drew.
  std::uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  void Draw(Screen& screen);
  void DrawText(const RasterTarget& target, const DrawCommand& command) const;

  bool enabled_ = true;
  bool onlyWhenAsked_ = false;
  double minInterval_ = 0;
  double lastDrawn_ = -1e300;
  DrawListBuilder builder_;
  SpriteTextures sprites_;
  std::vector<DrawCommand> drawn_, next_;
  std::vector<std::uint8_t> stencil_;
  std::uint64_t screenDrawCount_ = ~0ull;
  std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine::render
