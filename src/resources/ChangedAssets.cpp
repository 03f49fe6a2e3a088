/*
 * Keeps one process-wide test in a function-local static, where a later Install replaces the
 * earlier test.
 */
#include "resources/ChangedAssets.h"

#include <utility>

namespace Runtime {
namespace {

ChangedAssets::Test& Installed() {
  static ChangedAssets::Test test;
  return test;
}

}  // namespace

void ChangedAssets::Install(Test test) { Installed() = std::move(test); }

bool ChangedAssets::Contains(const std::string& name) { return Installed() && Installed()(name); }

}  // namespace Runtime
