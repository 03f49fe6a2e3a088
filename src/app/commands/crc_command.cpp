#include "app/commands/crc_command.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/input_file.h"
#include "download/Crc.h"

namespace app {
namespace {

// Prints the line of one file; false (after a message on stderr) when it cannot.
bool PrintCrc(const std::string& path) {
  if (!CheckInputFile("crc", path)) return false;
  try {
    // The size is what was read: files made by the kernel report none.
    const auto check = Runtime::Crc::CheckFile(path);
    std::cout << check.crc << " " << check.size << " " << path << "\n";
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
