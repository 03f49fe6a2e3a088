#pragma once

#include <CLI/CLI.hpp>

#include <array>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_conventions.h"
#include "app/commands/bundle_tools.h"
#include "app/commands/check_command.h"
#include "app/commands/crc_command.h"
#include "app/commands/init_command.h"
#include "app/commands/manifest_command.h"
#include "app/commands/pack_command.h"
#include "app/commands/remote_command.h"

namespace apptest {

struct ToolResult {
  int exitCode = 0;
  std::string out;
  std::string err;
};

// Runs `cardshell ARGS` for the content tools (bundle, crc, manifest, pack, remote, init, check) in this
// process, with the exit status and the two output streams the executable would give.
inline ToolResult RunTools(std::vector<std::string> args) {
  CLI::App root("cardshell", "cardshell");
  root.require_subcommand(1);
  app::AddBundleCommand(root);
  app::AddCrcCommand(root);
  app::AddManifestCommand(root);
  app::AddPackCommand(root);
  app::AddRemoteCommand(root);
  app::AddInitCommand(root);
  app::AddCheckCommand(root);
  std::ostringstream out, err;
  auto* oldOut = std::cout.rdbuf(out.rdbuf());
  auto* oldErr = std::cerr.rdbuf(err.rdbuf());
  ToolResult result;
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    root.parse(reversed);
  } catch (const CLI::ParseError& e) {
    result.exitCode = app::ExitStatusOf(root, e, out, err);
  }
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// A test case's name made of a description: every character that is not a letter or digit an '_'.
inline std::string CaseName(std::string text) {
  for (auto& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text;
}

// The standard output of a shell command.
inline std::string CommandOutput(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 512> buffer{};
  while (auto n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
  return out;
}

}  // namespace apptest
