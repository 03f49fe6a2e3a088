#include "app/cli_validators.h"

#include <charconv>
#include <cmath>

#include "engine/app.h"

namespace app {

CLI::Validator AtLeast(double lowest) {
  std::ostringstream bound;
  bound << lowest;
  return CLI::Validator(
      [lowest, text = bound.str()](std::string& value) -> std::string {
        double number = 0;
        if (!CLI::detail::lexical_cast(value, number) || std::isnan(number)) return "not a number: " + value;
        if (number < lowest) return "must be " + text + " or more, not " + value;
        return {};
      },
      "NUMBER >= " + bound.str());
}

CLI::Validator PlatformName() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        if (engine::ParsePlatform(value)) return {};
        return "unknown platform " + value + " (Android, iOS, OSX, Windows, WebGL, Linux, Editor; any case)";
      },
      "PLATFORM");
}

namespace {

// "a, b or c"
std::string Spelled(const std::vector<std::pair<std::string, int>>& choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i)
    text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i].first;
  return text;
}

}  // namespace

CLI::Validator NamedChoice(const std::vector<std::pair<std::string, int>>& choices) {
  std::string listed;
  for (const auto& choice : choices) listed += (listed.empty() ? "" : "|") + choice.first;
  return CLI::Validator(
      [choices, spelled = Spelled(choices)](std::string& value) -> std::string {
        for (const auto& [name, number] : choices)
          if (CLI::detail::to_lower(value) == CLI::detail::to_lower(name)) {
            value = std::to_string(number);
            return {};
          }
        return "must be " + spelled + ", not " + value;
      },
      listed);
}

CLI::Validator OutputFile() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        if (value == "-") return "cannot write to standard output ('-'): name a file";
        return {};
      },
      "");
}

}  // namespace app
