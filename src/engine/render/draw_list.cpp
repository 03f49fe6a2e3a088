/*
 * Walks the world's object trees and writes a flat list of draw commands in screen space. Visit
 * passes its Place down by value, so a canvas, clip or stencil level set by an object reaches its
 * own subtree and not its siblings. Emit refreshes stale vertices before Describe or EmitText
 * reads them, and Next hands out entries of the caller's vector, reusing those of the last frame.
 * Build sets the sprite and output pointers that the other methods rely on, and prunes the caches
 * at the end.
 */
#include "engine/render/draw_list.h"

#include <cmath>
#include <optional>
#include <unordered_set>

#include "engine/raw_image.h"
#include "engine/text.h"
#include "engine/ui/mask.h"

namespace engine::render {
namespace {

// The standard quad's texture corners, in its vertex order.
constexpr Vector2 kCornerUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

template <class T>
bool HasEnabled(const GameObject& object) {
  for (auto& component : object.components())
    if (dynamic_cast<T*>(component.get()) && IsAlive(component.get()) && component->enabled()) return true;
  return false;
}

ScreenBox BoxOf(const Canvas& canvas, const Rect& world) {
  Vector2 a = canvas.WorldToScreenPoint({world.xMin(), world.yMin()});
  Vector2 b = canvas.WorldToScreenPoint({world.xMax(), world.yMax()});
  // Taking min and max keeps the box ordered whichever way the canvas maps the axes.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

ScreenVertex Between(const ScreenVertex& from, const ScreenVertex& to, float t) {
  return {{from.position.x + (to.position.x - from.position.x) * t,
           from.position.y + (to.position.y - from.position.y) * t},
          Color::Lerp(from.color, to.color, t),
          {from.uv.x + (to.uv.x - from.uv.x) * t, from.uv.y + (to.uv.y - from.uv.y) * t}};
}

// A filled image shows the left `amount` of each quad.
void Fill(std::vector<ScreenQuad>& quads, float amount) {
  for (ScreenQuad& quad : quads) {
    // Corners 1 and 2 form the right edge. With amount 0.25, a quad from x 0 to 100 ends at 25 and
    // its u at 0.25, so the picture is cut, not squeezed.
    quad[1] = Between(quad[0], quad[1], amount);
    quad[2] = Between(quad[3], quad[2], amount);
  }
}

// A texture without pixels covering it (a camera asked for no size) shows as none.
const Texture* Drawable(const Texture* texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  // Both sides are widened before multiplying, so a large texture does not overflow int. A 10 by
  // 10 texture needs 400 entries.
  const auto needed =
      static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
  return texture->pixels().size() >= needed ? texture : nullptr;
}

Graphic* MaskGraphic(const GameObject& object) {
  if (!HasEnabled<Mask>(object)) return nullptr;
  // The first active graphic gives the mask its shape; without one the mask has no effect.
  for (Graphic* graphic : object.GetComponents<Graphic>())
    if (graphic->isActiveAndEnabled()) return graphic;
  return nullptr;
}

}  // namespace

void DrawListBuilder::Build(const World& world, const ScreenBox& screen, SpriteTextures& sprites,
                            std::vector<DrawCommand>& out) {
  sprites_ = &sprites;
  out_ = &out;
  used_ = 0;
  for (const Scene* scene : {&world.activeScene(), &world.keptObjects()})
    for (auto& root : scene->roots()) Visit(*root, {WorldFrame{}, nullptr, screen, 0});
  // Drops entries left over from a longer list; until here used_, not the vector's size, tells how
  // many are current.
  out.resize(used_);
  Prune(out);
}

void DrawListBuilder::Prune(const std::vector<DrawCommand>& drawn) {
  // Pruning waits for a surplus, so most frames skip building the set: with 100 commands it starts
  // at 265 remembered graphics.
  if (builtFor_.size() <= 2 * drawn.size() + 64) return;
  std::unordered_set<int> live;
  for (const DrawCommand& command : drawn) live.insert(command.graphic);
  for (auto it = builtFor_.begin(); it != builtFor_.end();)
    it = live.count(it->first) ? std::next(it) : builtFor_.erase(it);
  coverages_.Prune([&](int id) { return live.count(id) != 0; });
}

void DrawListBuilder::Visit(GameObject& object, Place place) {
  if (!object.activeSelf() || object.destroyed()) return;
  place.frame = place.frame.Child(object.transform());
  // The outermost enabled canvas wins; canvases nested below it are not looked up.
  if (!place.canvas)
    if (Canvas* canvas = object.GetComponent<Canvas>().get(); canvas && canvas->enabled())
      place.canvas = canvas;
  std::optional<std::size_t> pushed;
  Graphic* mask = nullptr;
  if (place.canvas) {
    Rect rect = place.frame.worldRect();
    // Narrowed before the object's own graphics are emitted, so the mask clips those too.
    if (HasEnabled<RectMask2D>(object)) place.clip = place.clip.Intersect(BoxOf(*place.canvas, rect));
    for (Graphic* graphic : object.GetComponents<Graphic>())
      if (graphic->isActiveAndEnabled()) Emit(*graphic, place, rect);
    // The level is 8 bits wide, so at 255 a further mask is ignored instead of wrapping to 0.
    mask = place.stencil < 255 ? MaskGraphic(object) : nullptr;
    if (mask) {
      // An index, not a reference: visiting the children may grow the vector and move its entries.
      pushed = used_;
      Describe(*mask, place, Next(DrawCommand::Kind::PushMask, *mask, place));
      ++place.stencil;
    }
  }
  for (auto& child : object.children()) Visit(*child, place);
  if (pushed) {
    // Lowered first, so the pop carries the same level as its push.
    --place.stencil;
    DrawCommand& pop = Next(DrawCommand::Kind::PopMask, *mask, place);
    // Taken only after Next, which may reallocate the vector.
    const DrawCommand& push = (*out_)[*pushed];
    pop.quads = push.quads;
    pop.texture = push.texture;
    pop.textureId = push.textureId;
    pop.textureVersion = push.textureVersion;
  }
}

void DrawListBuilder::Refresh(Graphic& graphic, const Rect& worldRect) {
  auto [built, first] = builtFor_.try_emplace(graphic.instanceId(), worldRect);
  // A graphic seen for the first time is rebuilt even though its rectangle was just stored.
  if (!first && built->second == worldRect) return;
  graphic.Rebuild(CanvasUpdate::Graphic);
  built->second = worldRect;
}

void DrawListBuilder::Emit(Graphic& graphic, const Place& place, const Rect& worldRect) {
  Refresh(graphic, worldRect);
  if (auto* text = dynamic_cast<const Text*>(&graphic)) return EmitText(*text, place, worldRect);
  Describe(graphic, place, Next(DrawCommand::Kind::Quads, graphic, place));
}

void DrawListBuilder::EmitText(const Text& text, const Place& place, const Rect& worldRect) {
  ScreenBox box = BoxOf(*place.canvas, worldRect);
  Vector2 size = text.rectSize();
  // A text 200 units wide shown over 300 pixels gives 1.5; the height serves when the width is
  // zero.
  float pixelsPerUnit = size.x > 0   ? (box.xMax - box.xMin) / size.x
                        : size.y > 0 ? (box.yMax - box.yMin) / size.y
                                     : 0;
  // Written as a negation so that NaN is turned away too.
  if (!(pixelsPerUnit > 0)) return;
  const TextCoverages::Entry& entry = coverages_.Get(text, pixelsPerUnit);
  if (entry.coverage.width == 0 || entry.coverage.height == 0) return;
  DrawCommand& command = Next(DrawCommand::Kind::Coverage, text, place);
  Project(text, *place.canvas, command.quads);
  // A text without vertices still needs one quad to carry its colour, so the box supplies the
  // corners.
  if (command.quads.empty()) {
    ScreenVertex corner{{box.xMin, box.yMin}, text.color(), {}};
    command.quads.push_back({corner, corner, corner, corner});
    command.quads[0][1].position = {box.xMax, box.yMin};
    command.quads[0][2].position = {box.xMax, box.yMax};
    command.quads[0][3].position = {box.xMin, box.yMax};
  }
  command.quads.resize(1);
  command.coverageVersion = entry.version;
  command.left = static_cast<int>(std::lround(box.xMin)) + entry.coverage.left;
  // Counts down from the box's upper edge: with yMax 100 and a coverage top of 3, the top pixel
  // row is 96.
  command.top = static_cast<int>(std::lround(box.yMax)) - entry.coverage.top - 1;
}

DrawCommand& DrawListBuilder::Next(DrawCommand::Kind kind, const Graphic& graphic, const Place& place) {
  // Every field but quads is reset below, and old quads keep their storage, so each caller must
  // fill them. The returned reference holds only until the next call.
  if (used_ == out_->size()) out_->emplace_back();
  DrawCommand& command = (*out_)[used_++];
  command.kind = kind;
  command.graphic = graphic.instanceId();
  command.clip = place.clip;
  command.stencil = place.stencil;
  command.texture = nullptr;
  command.textureId = 0;
  command.textureVersion = 0;
  command.coverageVersion = 0;
  command.left = command.top = 0;
  return command;
}

void DrawListBuilder::Describe(const Graphic& graphic, const Place& place, DrawCommand& command) const {
  Project(graphic, *place.canvas, command.quads);
  if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
    command.texture = Drawable(raw->texture().get());
    // The quads stay even when there is no drawable texture.
    if (!command.texture) return;
    if (auto* asset = dynamic_cast<const Texture2D*>(command.texture))
      command.textureId = asset->instanceId();
    command.textureVersion = command.texture->version();
    return;
  }
  auto* image = dynamic_cast<const Image*>(&graphic);
  if (!image) return;
  if (const Texture2D* texture = sprites_->Find(image->sprite())) {
    command.texture = texture;
    command.textureId = texture->instanceId();
  }
  // Cuts the quads only after Project has written them at full width.
  if (image->fillAmount() < 1) Fill(command.quads, image->fillAmount());
}

void DrawListBuilder::Project(const Graphic& graphic, const Canvas& canvas,
                              std::vector<ScreenQuad>& quads) const {
  const std::vector<UIVertex>& vertices = graphic.vertices();
  // Whole division drops vertices beyond the last full four: 10 vertices give 2 quads, and the
  // loop reads 8.
  quads.resize(vertices.size() / 4);
  for (std::size_t i = 0; i < quads.size() * 4; ++i) {
    const UIVertex& vertex = vertices[i];
    quads[i / 4][i % 4] = {canvas.WorldToScreenPoint(vertex.position), vertex.color, kCornerUv[i % 4]};
  }
}

}  // namespace engine::render
