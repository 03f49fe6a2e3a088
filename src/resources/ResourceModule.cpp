#include "resources/ResourceModule.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "boot/AppConfiguration.h"
#include "engine/atomic_file.h"
#include "engine/engine.h"

namespace Runtime {
namespace fs = std::filesystem;

namespace {

std::string WithSlash(const fs::path& root) { return root.string() + "/"; }

bool UpdatesOn() {
  auto& root = AppConfiguration::Instance().Root();
  return root.CurrentData && root.CurrentData->IsOpenUpgrade();
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

int OpenFlags(FileMode mode, FileAccess access) {
  int flags = access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
  switch (mode) {
    case FileMode::CreateNew:
      return flags | O_CREAT | O_EXCL;
    case FileMode::Create:
      return flags | O_CREAT | O_TRUNC;
    case FileMode::Open:
      return flags;
    case FileMode::OpenOrCreate:
      return flags | O_CREAT;
    case FileMode::Truncate:
      return flags | O_TRUNC;
    case FileMode::Append:
      return flags | O_CREAT | O_APPEND;
  }
  return flags;
}

[[noreturn]] void Fail(const char* what, const std::string& path) {
  throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

void CheckEncoding(const std::optional<std::string>& encoding) {
  if (!encoding) return;
  std::string name = *encoding;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name != "utf-8" && name != "utf8")
    throw std::invalid_argument("unsupported text encoding " + *encoding);
}

}  // namespace

std::string ResourceModule::GetPersistentDataPath() {
  return WithSlash(engine::Engine::Get().app().persistentDataPath());
}

std::string ResourceModule::GetStreamingAssetsPath() {
  return WithSlash(engine::Engine::Get().app().streamingAssetsPath());
}

std::string ResourceModule::GetRelativePath(const std::string& path) {
  std::string relative = path;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  if (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
  return relative;
}

std::string ResourceModule::GetDownloadStoragePath(const std::string& relativePath) {
  return GetPersistentDataPath() + GetRelativePath(relativePath);
}

std::string ResourceModule::GetResourceFullPath(const std::string& relativePath) {
  auto storage = GetDownloadStoragePath(relativePath);
  if (UpdatesOn() && IsFile(storage)) return "file://" + storage;
  return GetStreamingAssetsPath() + GetRelativePath(relativePath);
}

std::string ResourceModule::GetUpgradeFullPath(const std::string& relativePath) {
  return GetPlatformName().value_or("") + "/" + relativePath;
}

void ResourceModule::SaveFile(const std::string& relativePath, const Bytes& bytes) {
  // Created or replaced whole: a new file renamed over the old one, never the old one cut short,
  // so a reader that maps the old file (a loaded catalogue) keeps its bytes.
  engine::WriteFileAtomically(GetDownloadStoragePath(relativePath),
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void ResourceModule::SaveFile(const std::string& fullPath, const Bytes& bytes, FileMode mode,
                              FileAccess access) {
  auto parent = fs::path(fullPath).parent_path();
  if (!parent.empty() && !fs::exists(parent)) fs::create_directories(parent);
  int fd = ::open(fullPath.c_str(), OpenFlags(mode, access) | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot open", fullPath);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      int error = errno;
      ::close(fd);
      errno = error;
      Fail("cannot write", fullPath);
    }
    done += static_cast<std::size_t>(written);
  }
  ::close(fd);
}

void ResourceModule::SaveTempFile(const std::string& relativePath, const Bytes& bytes) {
  // A rooted last part replaces what stands before it, as the platform's path join does.
  auto full = fs::path(GetPersistentDataPath()) / "Temp" / relativePath;
  SaveFile(full.string(), bytes, FileMode::Create, FileAccess::ReadWrite);
}

void ResourceModule::RemoveTempFiles() {
  auto temp = fs::path(GetPersistentDataPath()) / "Temp";
  if (fs::is_directory(temp)) fs::remove_all(temp);
}

void ResourceModule::DelFile(const std::string& fullPath) {
  if (::unlink(fullPath.c_str()) != 0 && errno != ENOENT) Fail("cannot delete", fullPath);
}

std::optional<Bytes> ResourceModule::ReadAllBytes2(const std::string& fullPath) {
  if (!IsFile(fullPath)) return std::nullopt;
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) Fail("cannot read", fullPath);
  in.seekg(0, std::ios::end);
  auto size = static_cast<std::size_t>(in.tellg());
  in.seekg(0);
  Bytes bytes(size);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    Fail("cannot read", fullPath);
  return bytes;
}

std::string ResourceModule::ChosenCopy(const std::string& relativePath) {
  auto storage = GetDownloadStoragePath(relativePath);
  if (UpdatesOn() && IsFile(storage)) return storage;
  return GetStreamingAssetsPath() + GetRelativePath(relativePath);
}

std::optional<Bytes> ResourceModule::ReadAllBytes(const std::string& relativePath) {
  return ReadAllBytes2(ChosenCopy(relativePath));
}

std::optional<std::string> ResourceModule::ReadAllString2(const std::string& fullPath,
                                                          const std::optional<std::string>& encoding) {
  CheckEncoding(encoding);
  auto bytes = ReadAllBytes2(fullPath);
  if (!bytes) return std::nullopt;
  return ToText(*bytes);
}

std::optional<std::string> ResourceModule::ReadAllString(const std::string& relativePath,
                                                         const std::optional<std::string>& encoding) {
  return ReadAllString2(ChosenCopy(relativePath), encoding);
}

std::optional<std::string> ResourceModule::GetPlatformName() {
  return GetPlatformForAssetBundles(engine::Engine::Get().app().platform());
}

std::optional<std::string> ResourceModule::GetPlatformForAssetBundles(engine::RuntimePlatform platform) {
  using engine::RuntimePlatform;
  switch (platform) {
    case RuntimePlatform::OSXPlayer:
      return "OSX";
    case RuntimePlatform::WindowsPlayer:
      return "Windows";
    case RuntimePlatform::IPhonePlayer:
      return "iOS";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::WebGLPlayer:
      return "WebGL";
    default:
      return std::nullopt;
  }
}

}  // namespace Runtime
