#pragma once

#include <fstream>
#include <string>

namespace app {

// The engine's log appended to a file while the object lives, each line flushed at once (another
// process, or the script itself, may read the file during the run); standard error again after.
class LogFile {
 public:
  // Throws CLI::ValidationError naming `option` when the file cannot be written.
  LogFile(const std::string& path, const std::string& option);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

 private:
  std::ofstream stream_;
};

}  // namespace app
