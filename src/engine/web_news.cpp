/*
 * A flag kept under the mutex, so news announced before a Wait ends it at once and repeated
 * announcements merge into one.
 */
#include "engine/web_news.h"

#include <chrono>

namespace engine {

void WebNews::Announce() {
  {
    std::lock_guard lock(mutex_);
    news_ = true;
  }
  arrived_.notify_all();
}

void WebNews::Wait(double seconds) {
  std::unique_lock lock(mutex_);
  arrived_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return news_; });
  news_ = false;
}

void WebNews::Clear() {
  std::lock_guard lock(mutex_);
  news_ = false;
}

}  // namespace engine
