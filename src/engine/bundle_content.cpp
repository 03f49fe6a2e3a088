#include "engine/bundle_content.h"

#include <stdexcept>

#include "engine/escaped_text.h"
#include "engine/json_parse.h"
#include "engine/outside_name.h"
#include "engine/zip_source.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::size_t kQuoteLimit = 200;

// The file name without its last extension; empty for a name that is all extension (".keep").
std::string_view ShortName(std::string_view path) {
  auto slash = path.rfind('/');
  auto file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return file.substr(0, file.rfind('.'));
}

class IndexReader {
 public:
  IndexReader(const ZipSource& archive, std::string_view label) : archive_(archive), label_(label) {}

  // The bundle's name and its assets' kinds by entry.
  std::pair<std::string, std::map<std::string, AssetKind, std::less<>>> Read() const {
    auto size = archive_.Size(kBundleIndexEntry);
    if (!size) Fail("not an asset bundle (no " + std::string(kBundleIndexEntry) + " index)");
    if (*size > kMaxBundleIndexBytes) Fail("the bundle index is larger than the engine takes");
    auto index = ParseJsonOrDiscarded(*archive_.Read(kBundleIndexEntry));
    if (!index.is_object()) Fail("the bundle index is not a JSON object");
    if (index.value("format", json()) != kBundleFormat)
      Fail("the bundle index is not of format " + std::to_string(kBundleFormat));
    auto name = index.value("bundle", json());
    if (!name.is_string() || !IsSafeOutsideName(name.get<std::string>(), NameShape::Bare))
      Fail("the bundle index has no valid \"bundle\" name");
    auto assets = index.value("assets", json());
    if (!assets.is_object()) Fail("the bundle index has no \"assets\" object");
    std::map<std::string, AssetKind, std::less<>> kinds;
    for (const auto& [path, kindName] : assets.items()) kinds[path] = Kind(path, kindName);
    return {name.get<std::string>(), std::move(kinds)};
  }

 private:
  AssetKind Kind(const std::string& path, const json& kindName) const {
    const auto quoted = QuotedExcerpt(path, kQuoteLimit);
    if (path == kBundleIndexEntry || !archive_.Exists(path))
      Fail("the bundle index names " + quoted + ", which the archive does not hold");
    auto kind = kindName.is_string() ? AssetKindNamed(kindName.get<std::string>()) : std::nullopt;
    if (!kind) Fail("the bundle index gives " + quoted + " an unknown type");
    return *kind;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(std::string(label_) + ": " + what);
  }

  const ZipSource& archive_;
  std::string_view label_;
};

}  // namespace

BundleContent BundleContent::Read(std::string bytes, std::string_view label) {
  ZipSource archive(std::move(bytes), std::string(label));
  auto [name, kinds] = IndexReader(archive, label).Read();
  std::uint64_t total = 0;
  for (const auto& [path, kind] : kinds) total += *archive.Size(path);
  if (total > kMaxBundleBytes)
    throw std::runtime_error(std::string(label) + ": the assets declare " + std::to_string(total) +
                             " bytes, more than the engine takes");
  BundleContent content;
  content.name_ = std::move(name);
  for (const auto& [path, kind] : kinds) {
    auto& entry = content.entries_[path];
    entry.kind = kind;
    entry.bytes = std::make_shared<const std::string>(*archive.Read(path));
  }
  for (const auto& [path, entry] : content.entries_) {
    auto shortName = ShortName(path);
    if (!shortName.empty()) content.pathsByShortName_[std::string(shortName)].push_back(path);
  }
  return content;
}

std::vector<const BundleContent::Entries::value_type*> BundleContent::Find(std::string_view name) const {
  std::vector<const Entries::value_type*> found;
  if (auto it = entries_.find(name); it != entries_.end()) found.push_back(&*it);
  if (auto it = pathsByShortName_.find(name); it != pathsByShortName_.end())
    for (const auto& path : it->second)
      if (path != name) found.push_back(&*entries_.find(path));
  return found;
}

}  // namespace engine
