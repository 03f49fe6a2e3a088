// Request paths as the content server resolves them: decoded as the HTTP library decodes a request
// target, then looked up below the served root. A path that resolves is always a regular file
// below the root, never the file a link inside the root points out to.
#include <httplib.h>

#include <cstdlib>
#include <fstream>

#include "app/served_path.h"
#include "engine/file_inside.h"
#include "fuzz_input.h"

namespace {
namespace fs = std::filesystem;

// A small server tree, and a file beside it that a link inside it names.
const fs::path& Root() {
  static const fs::path root = [] {
    auto dir = fuzz::EmptyFolder("root");
    fs::create_directories(dir / "Packs/Upgrade/Android");
    std::ofstream(dir / "version") << "{}";
    std::ofstream(dir / "Packs/Upgrade/Android/version.json") << "{}";
    std::ofstream(fuzz::ScratchFolder() / "outside.txt") << "secret";
    fs::create_symlink("../outside.txt", dir / "link-out");
    fs::create_directory_symlink("Packs", dir / "link-in");
    return fs::canonical(dir);
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto path = app::ServedPath(Root(), httplib::detail::decode_url(fuzz::Text(data, size), false));
  if (!path) return 0;
  if (!engine::IsWithin(Root(), fs::canonical(*path)) || !fs::is_regular_file(*path)) std::abort();
  return 0;
}
