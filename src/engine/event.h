#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/guard.h"

namespace engine {

// A multicast notice. Subscribing returns a token that unsubscribes. Handlers added while the
// event is raised take effect from the next raise; a handler removed meanwhile is not called
// again, not even later in the same raise. A handler that throws is logged under the event's
// source name and the others still run.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  explicit Event(const char* source = "event handler") : source_(source) {}
  // Subscriptions belong to one event: a copy would share their removal.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Token Add(Handler handler) {
    handlers_.push_back(std::make_shared<Entry>(Entry{++lastToken_, std::move(handler)}));
    return lastToken_;
  }

  void Remove(Token token) {
    std::erase_if(handlers_, [token](const std::shared_ptr<Entry>& e) {
      if (e->token != token) return false;
      e->removed = true;
      return true;
    });
  }

  void Raise(Args... args) const {
    // Locals only from here: a handler may destroy the event (its button, its object).
    auto snapshot = handlers_;
    const char* source = source_;
    for (auto& entry : snapshot) {
      if (!entry->removed) Guarded(source, [&] { entry->handler(args...); });
    }
  }

  bool empty() const { return handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }

 private:
  struct Entry {
    Token token;
    Handler handler;
    bool removed = false;
  };
  const char* source_;
  std::vector<std::shared_ptr<Entry>> handlers_;
  Token lastToken_ = 0;
};

}  // namespace engine
