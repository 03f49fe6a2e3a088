#include <stdexcept>

#include "app/commands/bundle_tools.h"
#include "app/commands/content_dir.h"
#include "app/commands/input_file.h"
#include "engine/asset_decode.h"
#include "engine/atomic_file.h"
#include "engine/bundle_writer.h"
#include "engine/zip_entry_time.h"
#include "engine/escaped_text.h"
#include "localization/Utf8Text.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// The file's bytes, checked to be an asset of its kind: a publisher learns of a broken template
// or image here rather than on a phone.
std::string CheckedAsset(const fs::path& file, engine::AssetKind kind) {
  auto bytes = std::make_shared<const std::string>(ReadInputFile(file.string()));
  try {
    engine::DecodeAsset(kind, bytes);
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  return *bytes;
}

}  // namespace

std::size_t PackBundle(const fs::path& dir, const fs::path& output) {
  const auto name = output.filename().string();
  CheckBundleFileName(name);
  const auto files = AllFiles(dir, {output});
  engine::BundleWriter writer(name);
  for (const auto& file : files) {
    const auto path = file.lexically_relative(dir).generic_string();
    if (!Runtime::IsWellFormedUtf8(path))
      throw std::runtime_error(engine::QuotedExcerpt(file.string(), 200) + ": the path is not UTF-8");
    const auto kind = engine::AssetKindOfFile(path);
    try {
      writer.Add(path, kind, CheckedAsset(file, kind));
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(e.what());
    }
  }
  engine::WriteFileAtomically(output, writer.Write(engine::ReproducibleEntryTime()));
  return files.size();
}

}  // namespace app
