#include "app/commands/check_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/cli_summaries.h"
#include "app/commands/content_dir.h"
#include "app/commands/site_check.h"
#include "engine/log.h"

namespace app {
namespace {

struct CheckOptions {
  std::string site;
  std::string app;
};

// The readers' own log lines (a catalogue's header, say) would only repeat the findings: dropped
// while the object lives.
class QuietLog {
 public:
  QuietLog() : previous_(engine::Log::SetSink([](engine::LogLevel, std::string_view) {})) {}
  ~QuietLog() { engine::Log::SetSink(std::move(previous_)); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  engine::Log::Sink previous_;
};

}  // namespace

void AddCheckCommand(CLI::App& root) {
  auto options = std::make_shared<CheckOptions>();
  auto* command = root.add_subcommand("check", CommandSummary("check"));
  command->add_option("SITE", options->site, "The server tree, as `cardshell serve` serves it")->required();
  command->add_option("--app", options->app, "The app directory the site serves");
  command->callback([options] {
    std::optional<SiteReport> report;
    RunTool("check", [&] {
      std::optional<std::filesystem::path> app;
      if (!options->app.empty()) app = options->app;
      const QuietLog quiet;
      report = CheckSite(options->site, app);
    });
    for (const auto& note : report->notes()) std::cout << "note: " << note << "\n";
    const auto& problems = report->problems();
    for (const auto& problem : problems) std::cout << problem.file << ": " << problem.what << "\n";
    if (problems.empty()) {
      std::cout << options->site << ": no problems found\n";
      return;
    }
    std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
              << options->site << "\n";
    std::cout.flush();
    throw CLI::RuntimeError(1);
  });
}

}  // namespace app
