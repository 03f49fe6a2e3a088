#include "app/commands/mo_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/commands/input_file.h"
#include "engine/log.h"
#include "localization/MoFile.h"
#include "localization/MoFileJson.h"

namespace app {
namespace {

// Prints the catalogue at `path`; false (after a message on stderr) when it is not one.
bool Dump(const std::string& path) {
  if (!CheckInputFile("mo dump", path)) return false;
  try {
    engine::Log::SetEnabled(false);  // the reader's header line is noise next to the dump
    auto file = Runtime::MoFile::Load(path);
    if (!file) {
      std::cerr << "mo dump: not a little-endian .mo catalogue: " << path << "\n";
      return false;
    }
    Runtime::WriteMoFileJson(std::cout, *file);
    std::cout << "\n";
    return true;
  } catch (const std::exception& e) {
    std::cerr << "mo dump: " << path << ": " << e.what() << "\n";
    return false;
  }
}

}  // namespace

void AddMoCommand(CLI::App& root) {
  auto* mo = root.add_subcommand("mo", "Inspect .mo catalogues");
  mo->require_subcommand(1);
  auto* dump = mo->add_subcommand("dump", "Print a catalogue's headers and translations as JSON");
  auto file = std::make_shared<std::string>();
  dump->add_option("FILE", *file, "The .mo catalogue")->required();
  dump->callback([file] {
    bool ok = Dump(*file);
    std::cout.flush();
    if (!ok) throw CLI::RuntimeError(1);
  });
}

}  // namespace app
