#include "engine/guard.h"

#include <string>

#include "engine/log.h"

namespace engine {

void LogFailure(std::string_view source, const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Log::Error(std::string(source) + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(source) + " failed with an unknown error");
  }
}

}  // namespace engine
