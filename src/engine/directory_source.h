#pragma once

#include <filesystem>

#include "engine/byte_source.h"

namespace engine {

// The regular files below a folder. Symbolic links are followed only while they stay below it.
class DirectorySource : public ByteSource {
 public:
  explicit DirectorySource(std::filesystem::path root);

  bool Exists(std::string_view name) const override { return Resolve(name).has_value(); }
  std::optional<std::uint64_t> Size(std::string_view name) const override;
  std::optional<std::string> Read(std::string_view name) const override;

  const std::filesystem::path& root() const { return root_; }
  // The file `name` stands for, or nothing when it is refused, missing, not a regular file or
  // outside the root.
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
