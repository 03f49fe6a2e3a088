#pragma once

#include <map>
#include <string>

#include "engine/asset_kind.h"
#include "engine/zip_entry_time.h"

namespace engine {

// Writes a bundle file (see bundle_content.h) into memory: the publishers' `cardshell bundle`
// tools and the tests make bundles with it.
class BundleWriter {
 public:
  // Throws std::invalid_argument for a name that is not a bare file name.
  explicit BundleWriter(std::string bundleName);

  // Throws std::invalid_argument for a path the outside-name rule refuses, the index's own name,
  // or a path added before. The bytes are not checked against the kind (the tools do that).
  void Add(std::string path, AssetKind kind, std::string bytes);

  // The archive (ZipMemoryWriter: the same assets always give the same bytes): the index first,
  // then the assets in path order, each entry dated `time`.
  std::string Write(ZipEntryTime time = {}) const;

 private:
  struct Item {
    AssetKind kind;
    std::string bytes;
  };
  std::string name_;
  std::map<std::string, Item> items_;
};

}  // namespace engine
