#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/graphic.h"
#include "engine/render/raster.h"
#include "engine/render/sprite_textures.h"
#include "engine/render/text_coverages.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine::render {

// One step of drawing a frame, in screen space. Two frames with equal lists draw the same
// picture.
struct DrawCommand {
  enum class Kind : std::uint8_t { Quads, PushMask, PopMask, Coverage };
  Kind kind = Kind::Quads;
  int graphic = 0;  // instance id
  std::vector<ScreenQuad> quads;
  const Texture* texture = nullptr;
  int textureId = 0;  // a sprite's texture's instance id: another texture at the same address differs
  std::uint64_t textureVersion = 0;  // a camera's new picture is drawn anew
  ScreenBox clip;
  // Quads draw where the stencil holds `stencil`; a mask moves it from `stencil` to `stencil` + 1
  // over its shape, and back when its children are drawn.
  std::uint8_t stencil = 0;
  // A text's coverage (TextCoverages' entry for `graphic`, of that version), its top-left pixel at
  // screen pixel (left, top), coloured by the first quad's corners.
  std::uint64_t coverageVersion = 0;
  int left = 0, top = 0;
  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// Lists what the active canvases draw: graphics in hierarchy order (a parent before its children),
// clipped by the rectangles of 2D masks and the shapes of stencil masks above them. A graphic
// whose rectangle moved since its vertices were made is rebuilt first.
class DrawListBuilder {
 public:
  void Build(const World& world, const ScreenBox& screen, SpriteTextures& sprites,
             std::vector<DrawCommand>& out);
  const TextCoverages& coverages() const { return coverages_; }

 private:
  struct Place {
    WorldFrame frame;
    Canvas* canvas = nullptr;
    ScreenBox clip;
    std::uint8_t stencil = 0;
  };
  void Visit(GameObject& object, Place place);
  void Emit(Graphic& graphic, const Place& place, const Rect& worldRect);
  void EmitText(const Text& text, const Place& place, const Rect& worldRect);
  // Rebuilds the graphic when its rectangle moved since its vertices were made.
  void Refresh(Graphic& graphic, const Rect& worldRect);
  // Forgets the graphics no longer drawn, once they are many.
  void Prune(const std::vector<DrawCommand>& drawn);
  DrawCommand& Next(DrawCommand::Kind kind, const Graphic& graphic, const Place& place);
  // The graphic's quads with its texture (an image's sprite, cut to its fill amount, or a raw
  // image's texture).
  void Describe(const Graphic& graphic, const Place& place, DrawCommand& command) const;
  // The vertex list the graphic's last rebuild made, on the screen.
  void Project(const Graphic& graphic, const Canvas& canvas, std::vector<ScreenQuad>& quads) const;

  SpriteTextures* sprites_ = nullptr;
  std::vector<DrawCommand>* out_ = nullptr;
  std::size_t used_ = 0;
  // The world rectangle each graphic's vertices were made for.
  std::unordered_map<int, Rect> builtFor_;
  TextCoverages coverages_;
};

}  // namespace engine::render
