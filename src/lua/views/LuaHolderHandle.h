#pragma once

#include <memory>
#include <stdexcept>

namespace Runtime {

// Lua's handle on a views holder. The kit owns its holders and destroys them with their views
// while Lua may still hold the handle: the handle then reads as gone, an error that says so.
template <class Holder>
class LuaHolderHandle {
 public:
  explicit LuaHolderHandle(Holder* holder) : holder_(holder) {}

  Holder& Get() const {
    if (!holder_) throw std::runtime_error("the views holder has been destroyed");
    return *holder_;
  }
  bool alive() const { return holder_ != nullptr; }
  void Drop() { holder_ = nullptr; }

 private:
  Holder* holder_;
};

// A holder that Lua may get a handle on: made on first use, dropped with the holder.
template <class Self>
class LuaHandled {
 public:
  LuaHandled() = default;
  LuaHandled(const LuaHandled&) = delete;
  LuaHandled& operator=(const LuaHandled&) = delete;
  ~LuaHandled() {
    if (handle_) handle_->Drop();
  }

  const std::shared_ptr<LuaHolderHandle<Self>>& luaHandle() {
    if (!handle_) handle_ = std::make_shared<LuaHolderHandle<Self>>(static_cast<Self*>(this));
    return handle_;
  }

 private:
  std::shared_ptr<LuaHolderHandle<Self>> handle_;
};

}  // namespace Runtime
