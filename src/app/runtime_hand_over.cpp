#include "app/runtime_hand_over.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/cli_summaries.h"
#include "app/exit_status.h"
#include "engine/file_above.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kRuntime = fs::path("lib") / "cardshell" / "cardshell-runtime";

// Returns only when the runtime cannot be started, after saying why.
void HandOver(char** argv) {
  const auto front = engine::RunningExecutable();
  const auto runtime = engine::FindFileAbove(front, kRuntime);
  if (runtime.empty()) {
    std::cerr << "cardshell: the runtime is missing: no " << kRuntime.string() << " above " << front.string()
              << "\n";
    return;
  }
  std::cout.flush();
  std::fflush(nullptr);
  ::execv(runtime.c_str(), argv);
  std::cerr << "cardshell: the runtime cannot start: " << runtime.string() << ": " << std::strerror(errno)
            << "\n";
}

}  // namespace

void AddHandedOverCommand(CLI::App& root, const std::string& name, char** argv) {
  auto* command = root.add_subcommand(name, CommandSummary(name));
  command->prefix_command();
  command->set_help_flag();
  command->callback([argv] {
    HandOver(argv);
    throw CLI::RuntimeError(kExitFailed);
  });
}

}  // namespace app
