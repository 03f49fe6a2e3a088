#include "app/cli_conventions.h"

#include <iostream>

#include "app/cli_examples.h"
#include "app/cli_validators.h"
#include "app/exit_status.h"
#include "app/log_lines.h"

namespace app {
namespace {

// A word where a subcommand must be that is none.
class UnknownSubcommand : public CLI::ParseError {
 public:
  explicit UnknownSubcommand(std::string message)
      : CLI::ParseError("UnknownSubcommand", std::move(message), kExitUsage) {}
};

std::vector<const CLI::App*> Subcommands(const CLI::App& command) {
  return command.get_subcommands(std::function<bool(const CLI::App*)>{});
}

std::string CommandPath(const CLI::App& command) {
  std::string path = command.get_name();
  for (const CLI::App* parent = command.get_parent(); parent; parent = parent->get_parent())
    path = parent->get_name() + " " + path;
  return path;
}

// The subcommand the parser had reached when it stopped.
const CLI::App& Reached(const CLI::App& root) {
  const CLI::App* current = &root;
  while (!current->get_subcommands().empty()) current = current->get_subcommands().front();
  return *current;
}

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::vector<std::string> SubcommandNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::App* sub : Subcommands(command)) names.push_back(sub->get_name());
  return names;
}

std::vector<std::string> OptionNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options())
    if (option->nonpositional()) names.push_back(option->get_name());
  return names;
}

std::string HelpHint(const std::string& path) {
  return "Run '" + path + " --help' for its usage, an example and the exit statuses.";
}

// The example, then the exit statuses (unless the command names its own); the same for each
// subcommand.
void AddFooter(CLI::App& command) {
  std::string footer = command.get_footer();
  while (!footer.empty() && footer.back() == '\n') footer.pop_back();
  if (footer.find("Exit status") == std::string::npos)
    footer += (footer.empty() ? "" : "\n\n") + std::string(kExitStatusHelp);
  const auto& examples = CommandExamples();
  if (auto example = examples.find(CommandPath(command)); example != examples.end())
    footer = "Example:\n  " + example->second + "\n\n" + footer;
  command.footer(footer + "\n");
  for (CLI::App* sub : command.get_subcommands(std::function<bool(CLI::App*)>{})) {
    // The root's options (--log-format) are taken after the subcommand too, except where what
    // follows belongs to someone else (lua's script arguments).
    if (!sub->get_prefix_command()) sub->fallthrough();
    AddFooter(*sub);
  }
}

// What a usage error adds to the parser's own text: the names that are valid where it stopped.
std::string ValidNames(const CLI::App& command, const CLI::ParseError& error) {
  const std::string what = error.what();
  // CLI11 names an error about extra arguments after the command, so it is known by its text.
  const bool extras = what.starts_with("The following argument");
  if (extras && what.find(": -") != std::string::npos)
    return "unknown option; the options of '" + CommandPath(command) + "' are: " + Join(OptionNames(command));
  if (what.find("subcommand") != std::string::npos && !SubcommandNames(command).empty())
    return "the subcommands are: " + Join(SubcommandNames(command));
  return {};
}

}  // namespace

void ApplyConventions(CLI::App& root, const std::string& version) {
  root.set_version_flag("--version", version, "Print the version and exit");
  root.add_option_function<LogFormat>(
          "--log-format", [](const LogFormat& format) { SetLogFormat(format); },
          "The log on standard error and in --log files: text (errors marked \"error: \") or json (one "
          "object per line: time, level, text)")
      ->transform(NamedChoice(
          {{"text", static_cast<int>(LogFormat::Text)}, {"json", static_cast<int>(LogFormat::Json)}}))
      ->default_str("text");
  AddFooter(root);
}

void CheckSubcommands(const CLI::App& root, const std::vector<std::string>& args) {
  const CLI::App* current = &root;
  for (const auto& arg : args) {
    if (arg.empty() || arg[0] == '-' || current->get_require_subcommand_min() == 0) return;
    const CLI::App* next = nullptr;
    for (const CLI::App* sub : Subcommands(*current))
      if (sub->check_name(arg)) next = sub;
    if (!next) {
      const auto path = CommandPath(*current);
      throw UnknownSubcommand(path + ": unknown subcommand '" + arg + "'; the subcommands are: " +
                              Join(SubcommandNames(*current)) + "\n" + HelpHint(path));
    }
    current = next;
  }
}

int ExitStatusOf(const CLI::App& root, const CLI::ParseError& error, std::ostream& out, std::ostream& err) {
  if (error.get_exit_code() == kExitOk || error.get_name() == "RuntimeError")
    return root.exit(error, out, err);
  if (error.get_name() == "UnknownSubcommand") {
    err << error.what() << "\n";
    return kExitUsage;
  }
  const CLI::App& reached = Reached(root);
  const auto path = CommandPath(reached);
  err << path << ": " << error.what() << "\n";
  if (auto valid = ValidNames(reached, error); !valid.empty()) err << "  " << valid << "\n";
  err << HelpHint(path) << "\n";
  return kExitUsage;
}

int RunCommandLine(CLI::App& root, int argc, char** argv) {
  try {
    CheckSubcommands(root, std::vector<std::string>(argv + 1, argv + argc));
    root.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return ExitStatusOf(root, e, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << root.get_name() << ": " << e.what() << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace app
