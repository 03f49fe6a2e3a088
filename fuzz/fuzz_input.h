#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A scratch folder of this process, made once and removed when the run ends, for the readers that
// take a path.
const std::filesystem::path& ScratchFolder();

// The folder `name` of the scratch folder, emptied (made when missing).
std::filesystem::path EmptyFolder(const std::string& name);

// Writes the input to the file `name` of the scratch folder and returns its path.
std::filesystem::path AsFile(const std::uint8_t* data, std::size_t size, const std::string& name);

// A file of the project's sources, such as the demo's build settings.
std::filesystem::path SourceFile(const std::string& relative);

}  // namespace fuzz
