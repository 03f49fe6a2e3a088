#include "localization/BareFileName.h"

#include <algorithm>
#include <array>

#include "engine/outside_name.h"

namespace Runtime {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

bool IsRuntimeFileName(std::string_view name) {
  constexpr std::array<std::string_view, 4> kOwn = {"Temp", "unzipTemp", ".engine", "version.json"};
  return std::any_of(kOwn.begin(), kOwn.end(),
                     [name](std::string_view own) { return SameIgnoringCase(name, own); });
}

bool IsBareFileName(std::string_view name) {
  return engine::IsSafeOutsideName(name, engine::NameShape::Bare) && !IsRuntimeFileName(name);
}

}  // namespace Runtime
