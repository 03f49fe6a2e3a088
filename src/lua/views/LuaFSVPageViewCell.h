#pragma once

#include "lua/views/LuaFSVViewCell.h"

namespace Runtime {

// A page view's page written in Lua. The kit does not place it: Lua's "updatePosition" gets its
// place in the view's window and moves it. Enabled again, it tells Lua its last place once more;
// destroyed, it lets its Lua object go.
class LuaFSVPageViewCell : public LuaFSVViewCell {
 public:
  // The place last received.
  float currentPosition = 0;

  LuaFSVPageViewCell() : LuaFSVViewCell("LuaFSVPageViewCell") {}

  void UpdatePosition(float position) override;
  void OnEnable() override { lua_.UpdatePosition(currentPosition); }
  void OnDestroy() override { lua_.Release(); }
};

}  // namespace Runtime
