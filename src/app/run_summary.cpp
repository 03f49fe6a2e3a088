#include "app/run_summary.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "upgrade/VersionInfoObj.h"

namespace app {
namespace fs = std::filesystem;

FolderSnapshot FolderSnapshot::Of(const fs::path& dir) {
  FolderSnapshot snapshot;
  std::error_code error;
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    snapshot.files_[fs::relative(it->path(), dir, error).generic_string()] = {it->file_size(error),
                                                                              it->last_write_time(error)};
  }
  return snapshot;
}

void StageClock::Begin(const std::string& name) {
  End();
  seconds_.emplace_back(name, 0.0);
  started_ = std::chrono::steady_clock::now();
  running_ = true;
}

void StageClock::End() {
  if (!running_) return;
  seconds_.back().second = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  running_ = false;
}

std::string RunSummary::ToJson() const {
  nlohmann::ordered_json stages = nlohmann::ordered_json::object();
  for (const auto& [name, seconds] : stageSeconds) stages[name] = std::round(seconds * 1000) / 1000;
  nlohmann::ordered_json json = {{"version_before", versionBefore},
                                 {"version_after", versionAfter},
                                 {"downloaded", {{"files", filesDownloaded}, {"bytes", bytesDownloaded}}},
                                 {"installed_files", filesInstalled},
                                 {"stage_seconds", stages},
                                 {"outcome", outcome}};
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string LocalResourceVersion(const fs::path& dataDir, const fs::path& appDir) {
  for (const auto& path : {dataDir / "version.json", appDir / "resources" / "version.json"}) {
    std::ifstream file(path, std::ios::binary);
    if (!file) continue;
    std::ostringstream text;
    text << file.rdbuf();
    try {
      return Runtime::VersionInfoObj::Parse(text.str()).resVer;
    } catch (const std::exception&) {
      return {};
    }
  }
  return {};
}

void FolderSnapshot::KeepLargest(const FolderSnapshot& later) {
  for (const auto& [name, file] : later.files_) {
    auto& kept = files_[name];
    if (file.size >= kept.size) kept = file;
  }
}

void CountChanges(RunSummary& summary, const FolderSnapshot& before, const FolderSnapshot& staged,
                  const FolderSnapshot& after) {
  const auto grown = [&](const std::string& name, const FolderSnapshot::File& file) {
    auto old = before.files().find("Temp/" + name);
    return file.size - (old == before.files().end() ? 0 : std::min(old->second.size, file.size));
  };
  for (const auto& [name, file] : staged.files()) {
    if (auto bytes = grown(name, file); bytes > 0) {
      ++summary.filesDownloaded;
      summary.bytesDownloaded += bytes;
    }
  }
  for (const auto& [name, file] : after.files()) {
    auto old = before.files().find(name);
    if (old != before.files().end() && old->second == file) continue;
    if (!name.starts_with("Temp/") && !name.starts_with("unzipTemp/")) ++summary.filesInstalled;
  }
}

}  // namespace app
