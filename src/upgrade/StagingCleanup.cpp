#include "upgrade/StagingCleanup.h"

#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "upgrade/VersionNumber.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;

// A version text that reads back as itself: three plain decimal parts.
std::optional<VersionNumber> PlainVersion(std::string_view text) {
  VersionNumber number(text);
  if (number.ToString() != text) return std::nullopt;
  return number;
}

// The version a staged pack "{from}_{to}.zip" installs, or none for other names.
std::optional<VersionNumber> PackTarget(const std::string& name) {
  constexpr std::string_view kZip = ".zip";
  auto underscore = name.rfind('_');
  if (!name.ends_with(kZip) || underscore == std::string::npos) return std::nullopt;
  return PlainVersion(
      std::string_view(name).substr(underscore + 1, name.size() - kZip.size() - underscore - 1));
}

void Remove(const fs::path& path) {
  std::error_code error;
  fs::remove_all(path, error);
  if (error)
    engine::Log::Error("Cannot remove staging left from a finished install, " + path.string() + ": " +
                       error.message());
  else
    engine::Log::Info("Removed staging left from a finished install: " + path.string());
}

std::vector<fs::path> FinishedPacks(const fs::path& temp, const VersionNumber& installed) {
  std::vector<fs::path> finished;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(temp, error)) {
    if (!entry.is_regular_file(error)) continue;
    auto target = PackTarget(entry.path().filename().string());
    if (target && *target <= installed) finished.push_back(entry.path());
  }
  return finished;
}

}  // namespace

void RemoveFinishedStaging(const fs::path& persistent, const std::string& installedResVer) {
  std::error_code error;
  if (fs::symlink_status(persistent / "unzipTemp", error).type() != fs::file_type::not_found && !error)
    Remove(persistent / "unzipTemp");
  auto installed = PlainVersion(installedResVer);
  const auto temp = persistent / "Temp";
  if (!installed || !fs::is_directory(temp, error)) return;
  for (const auto& pack : FinishedPacks(temp, *installed)) Remove(pack);
  if (fs::is_empty(temp, error) && !error) fs::remove(temp, error);
}

}  // namespace Runtime
