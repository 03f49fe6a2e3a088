#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The regular files below a folder, by relative path, with their size and time: what a run
// changed is the difference of two.
class FolderSnapshot {
 public:
  struct File {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const File&) const = default;
  };
  static FolderSnapshot Of(const std::filesystem::path& dir);
  // Keeps the larger size of each file seen in either (a staged download, removed once installed,
  // is caught at its largest).
  void KeepLargest(const FolderSnapshot& later);
  const std::map<std::string, File>& files() const { return files_; }

 private:
  std::map<std::string, File> files_;
};

// The stages of a run and how long each took, in the order they began.
class StageClock {
 public:
  // Ends the running stage (if any) and starts `name`.
  void Begin(const std::string& name);
  // Ends the running stage.
  void End();
  const std::vector<std::pair<std::string, double>>& seconds() const { return seconds_; }

 private:
  std::vector<std::pair<std::string, double>> seconds_;
  std::chrono::steady_clock::time_point started_{};
  bool running_ = false;
};

// What `cardshell run --summary json` prints, on one line before the run's last line.
struct RunSummary {
  std::string versionBefore;  // the local resource version at the start; empty: none readable
  std::string versionAfter;
  std::uintmax_t bytesDownloaded = 0;  // what the staging folder "Temp" grew by
  int filesDownloaded = 0;
  int filesInstalled = 0;  // files of the data directory, staging left out, new or changed
  std::vector<std::pair<std::string, double>> stageSeconds;
  std::string outcome;  // the last line

  std::string ToJson() const;
};

// The local resource version of an app: the data directory's manifest, else the app's built-in one.
std::string LocalResourceVersion(const std::filesystem::path& dataDir, const std::filesystem::path& appDir);

// Fills the download counts from the staging folder "Temp" before the run and at its largest
// during it, and the install count from the data directory before and after the run.
void CountChanges(RunSummary& summary, const FolderSnapshot& before, const FolderSnapshot& staged,
                  const FolderSnapshot& after);

}  // namespace app
