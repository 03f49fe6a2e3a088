#pragma once

#include <filesystem>
#include <string>

namespace app {

// A fresh directory under /tmp, removed with everything in it when the object goes.
class ScratchDir {
 public:
  // `prefix` starts the directory's name, such as "cardshell-data".
  explicit ScratchDir(const std::string& prefix);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
