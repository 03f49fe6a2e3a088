#include "engine/render/renderer.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

bool Renderer::Render(const World& world, Screen& screen, const AssetStore& assets, double now, bool force) {
  if (!enabled_) return false;
  if (!force && (onlyWhenAsked_ || now - lastDrawn_ < minInterval_)) return false;
  sprites_.Refresh(assets);
  ScreenBox whole{0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
  builder_.Build(world, whole, sprites_, next_);
  if (next_ == drawn_ && screen.drawCount() == screenDrawCount_) return false;
  std::swap(drawn_, next_);
  Draw(screen);
  lastDrawn_ = now;
  return true;
}

void Renderer::DrawText(const RasterTarget& target, const DrawCommand& command) const {
  const TextCoverages::Entry* entry = builder_.coverages().Find(command.graphic);
  if (!entry) return;
  const TextCoverage& coverage = entry->coverage;
  DrawCoverage(target, {coverage.alpha.data(), coverage.width, coverage.height, command.left, command.top},
               command.quads.front(), command.clip, command.stencil);
}

void Renderer::Draw(Screen& screen) {
  std::vector<std::uint8_t>& pixels = screen.pixels();
  // Opaque black, four bytes at a time.
  const std::uint8_t black[4] = {0, 0, 0, 255};
  std::uint32_t packed;
  std::memcpy(&packed, black, 4);
  for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4) std::memcpy(&pixels[i], &packed, 4);
  stencil_.assign(static_cast<std::size_t>(screen.width()) * screen.height(), 0);
  RasterTarget target{pixels.data(), stencil_.data(), screen.width(), screen.height()};
  for (const DrawCommand& command : drawn_) {
    if (command.kind == DrawCommand::Kind::Coverage) {
      DrawText(target, command);
      continue;
    }
    for (const ScreenQuad& quad : command.quads) {
      switch (command.kind) {
        case DrawCommand::Kind::Quads:
          DrawQuad(target, quad, command.texture, command.clip, command.stencil);
          break;
        case DrawCommand::Kind::PushMask:
          StencilQuad(target, quad, command.texture, command.clip, command.stencil, command.stencil + 1);
          break;
        case DrawCommand::Kind::PopMask:
          StencilQuad(target, quad, command.texture, command.clip, command.stencil + 1, command.stencil);
          break;
        case DrawCommand::Kind::Coverage:
          break;
      }
    }
  }
  screen.MarkDrawn();
  screenDrawCount_ = screen.drawCount();
  ++framesDrawn_;
}

}  // namespace engine::render
