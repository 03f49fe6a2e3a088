/*
 * Keeps one process-wide text behind a mutex, so a read on one thread never overlaps a write on
 * another.
 */
#include "sdk/SystemClipboard.h"

#include <mutex>

namespace {

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

std::string& Stored() {
  static std::string text;
  return text;
}

}  // namespace

void SystemClipboard::SetText(const std::string& text) {
  std::lock_guard lock(Lock());
  Stored() = text;
}

std::string SystemClipboard::Text() {
  std::lock_guard lock(Lock());
  return Stored();
}
