#include "engine/bundle_writer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/bundle_content.h"
#include "engine/escaped_text.h"
#include "engine/outside_name.h"
#include "engine/zip_memory_writer.h"
#include "engine/zip_source.h"

namespace engine {
namespace {

void CheckName(const std::string& name, NameShape shape, const char* what) {
  if (auto problem = OutsideNameProblem(name, shape))
    throw std::invalid_argument(std::string(what) + " " + QuotedExcerpt(name, 200) + ": " + *problem);
}

}  // namespace

BundleWriter::BundleWriter(std::string bundleName) : name_(std::move(bundleName)) {
  CheckName(name_, NameShape::Bare, "bundle name");
}

void BundleWriter::Add(std::string path, AssetKind kind, std::string bytes) {
  CheckName(path, NameShape::Path, "asset path");
  if (path.back() == '/')
    throw std::invalid_argument("asset path " + QuotedExcerpt(path, 200) + " names a folder");
  if (path == kBundleIndexEntry)
    throw std::invalid_argument("asset path \"" + path + "\" is the bundle index's own name");
  if (bytes.size() > ZipSource::kMaxEntryBytes)
    throw std::invalid_argument("asset " + QuotedExcerpt(path, 200) +
                                " is larger than a bundle entry may be");
  if (!items_.emplace(path, Item{kind, std::move(bytes)}).second)
    throw std::invalid_argument("asset path " + QuotedExcerpt(path, 200) + " given twice");
}

std::string BundleWriter::Write(ZipEntryTime time) const {
  nlohmann::json assets = nlohmann::json::object();
  for (const auto& [path, item] : items_) assets[path] = AssetKindName(item.kind);
  nlohmann::json index{{"format", kBundleFormat}, {"bundle", name_}, {"assets", assets}};
  ZipMemoryWriter archive(time);
  archive.Add(std::string(kBundleIndexEntry), index.dump(1) + "\n");
  for (const auto& [path, item] : items_) archive.Add(path, item.bytes);
  return archive.Finish();
}

}  // namespace engine
