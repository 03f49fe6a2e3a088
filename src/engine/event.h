#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast notice. Subscribing returns a token that unsubscribes; handlers added or removed
// while the event is raised take effect from the next raise.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Add(Handler handler) {
    handlers_.push_back({++lastToken_, std::move(handler)});
    return lastToken_;
  }

  void Remove(Token token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }

  void Raise(Args... args) const {
    auto snapshot = handlers_;
    for (auto& entry : snapshot) entry.handler(args...);
  }

  bool empty() const { return handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Token lastToken_ = 0;
};

}  // namespace engine
