#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Writes every byte of `bytes` to the open descriptor `fd`, going on after short writes and
// interruptions. Throws std::filesystem::filesystem_error ("cannot write", `path`, the errno).
void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path);

}  // namespace engine
