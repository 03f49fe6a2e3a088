#include "app/commands/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace app {
namespace fs = std::filesystem;

namespace {

const char* KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::character:
      return "a character device";
    case fs::file_type::block:
      return "a block device";
    default:
      return "not a plain file";
  }
}

}  // namespace

std::optional<std::string> InputFileProblem(const std::string& path) {
  std::error_code ec, linkEc;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    if (fs::is_symlink(fs::symlink_status(path, linkEc))) return "dangling symbolic link: " + path;
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
      return "cannot read " + path + ": " + ec.message();
    return "no such file: " + path;
  }
  if (fs::is_directory(status)) return path + " is a directory, not a file";
  if (!fs::is_regular_file(status)) return path + " is " + KindOf(status.type()) + ", not a regular file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read " + path + ": " + std::strerror(errno);
  ::close(fd);
  return std::nullopt;
}

std::string ReadInputFile(const std::string& path) {
  if (auto problem = InputFileProblem(path)) throw std::runtime_error("cannot read: " + *problem);
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) throw std::runtime_error("cannot read " + path);
  return content;
}

bool CheckInputFile(std::string_view tool, const std::string& path) {
  const auto problem = InputFileProblem(path);
  if (problem) std::cerr << tool << ": " << *problem << "\n";
  return !problem;
}

}  // namespace app
