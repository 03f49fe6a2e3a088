#include "download/StagedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/write_all.h"

namespace Runtime {
namespace {

// A full disk is named as such: it is the one failure that a retry elsewhere does not cure.
std::string Cause(const std::string& what, const std::string& path, int error) {
  if (error == ENOSPC || error == EDQUOT) return "no space left on device: cannot " + what + " " + path;
  return "cannot " + what + " " + path + ": " + std::strerror(error);
}

}  // namespace

StagedFile::StagedFile(std::string path, std::int64_t stored, std::int64_t expectedSize)
    : path_(std::move(path)), expectedSize_(expectedSize), stored_(stored) {}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool StagedFile::Accept(const engine::WebResponse& response) {
  if (!response.IsSuccess()) return false;  // an error page is not part of the file
  // A server that ignores the range sends the whole file: it replaces the partial one.
  rewrite_ = stored_ > 0 && response.statusCode == 200;
  return true;
}

bool StagedFile::Write(const char* data, std::size_t length) {
  if (refusal_ != Refusal::None) return false;
  auto length64 = static_cast<std::int64_t>(length);
  if (expectedSize_ > 0 && (rewrite_ ? 0 : stored_) + length64 > expectedSize_)
    return Refuse(Refusal::TooLong, "", 0);
  if (!Open()) return false;
  try {
    engine::WriteAll(fd_, std::string_view(data, length), path_);
  } catch (const std::filesystem::filesystem_error& error) {
    return Refuse(Refusal::WriteFailed, "write", error.code().value());
  }
  stored_ += length64;
  return true;
}

bool StagedFile::Open() {
  if (fd_ >= 0 && !rewrite_) return true;
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (rewrite_ ? O_TRUNC : O_APPEND), 0644);
  if (fd_ < 0) return Refuse(Refusal::WriteFailed, "open for writing", errno);
  if (rewrite_) stored_ = 0;
  rewrite_ = false;
  return true;
}

void StagedFile::Close() {
  if (fd_ < 0) return;
  int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0 && refusal_ == Refusal::None) Refuse(Refusal::WriteFailed, "write", errno);
}

bool StagedFile::Refuse(Refusal refusal, const std::string& what, int error) {
  refusal_ = refusal;
  if (refusal == Refusal::WriteFailed) error_ = Cause(what, path_, error);
  return false;
}

}  // namespace Runtime
