#include "localization/PathCombine.h"

namespace Runtime {

std::string PathCombine(const std::string& first, const std::string& second) {
  if (second.empty()) return first;
  if (first.empty() || second.front() == '/') return second;
  return first.back() == '/' ? first + second : first + "/" + second;
}

}  // namespace Runtime
