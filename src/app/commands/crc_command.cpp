#include "app/commands/crc_command.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "download/Crc.h"

namespace app {
namespace {

// Prints the line of one file; false (after a message on stderr) when it cannot.
bool PrintCrc(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    std::cerr << "crc: no such file: " << path << "\n";
    return false;
  }
  try {
    auto size = std::filesystem::file_size(path);
    std::uint32_t crc = Runtime::Crc::Crc32FromFile(path);
    std::cout << crc << " " << size << " " << path << "\n";
    return true;
  } catch (const std::exception& e) {
    std::cerr << "crc: " << e.what() << "\n";
    return false;
  }
}

}  // namespace

void AddCrcCommand(CLI::App& root) {
  auto* command = root.add_subcommand("crc", "Print the manifest check value, size and path of each file");
  auto files = std::make_shared<std::vector<std::string>>();
  command->add_option("FILE", *files, "Files to check")->required();
  command->callback([files] {
    bool ok = true;
    for (const auto& path : *files) ok = PrintCrc(path) && ok;
    std::cout.flush();
    if (!ok) throw CLI::RuntimeError(1);
  });
}

}  // namespace app
