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

CLI::Validator OutputFile() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        if (value == "-") return "cannot write to standard output ('-'): name a file";
        return {};
      },
      "");
}

}  // namespace app
