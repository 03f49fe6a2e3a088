/*
 * Keeps the place before passing it to Lua, so that OnEnable can send it again.
 */
#include "lua/views/LuaFSVPageViewCell.h"

namespace Runtime {

void LuaFSVPageViewCell::UpdatePosition(float position) {
  currentPosition = position;
  lua_.UpdatePosition(position);
}

}  // namespace Runtime
