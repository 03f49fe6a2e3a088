#include <stdexcept>

#include "app/commands/bundle_tools.h"
#include "engine/escaped_text.h"
#include "engine/outside_name.h"

namespace app {

void CheckBundleFileName(const std::string& name) {
  static constexpr std::string_view kExtension = ".unity3d";
  bool bare = engine::IsSafeOutsideName(name, engine::NameShape::Bare);
  if (!bare || name.size() <= kExtension.size() ||
      name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
    throw std::runtime_error("not a bundle file name (NAME.unity3d): " + engine::QuotedExcerpt(name, 200));
}

}  // namespace app
