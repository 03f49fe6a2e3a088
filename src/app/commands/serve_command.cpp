/*
 * Runs a content server in the foreground until SIGINT or SIGTERM arrives. The main thread blocks
 * both signals, starts the server, prints its address and then sleeps in sigwait, while the
 * server's threads answer requests and call back with boot reports and access lines. Reports and
 * the address share standard output under one mutex; access lines go to the log instead.
 */
#include "app/commands/serve_command.h"

#include <signal.h>

#include <iostream>
#include <memory>
#include <mutex>

#include "app/commands/content_dir.h"
#include "app/content_server.h"
#include "engine/log.h"

namespace app {
namespace {

struct ServeOptions {
  std::string dir;
  // These initial values are also the defaults the help shows, through capture_default_str.
  std::string host = "127.0.0.1";
  int port = 0;
  std::string tlsCert;
  std::string tlsKey;
};

// Blocks SIGINT and SIGTERM for this thread and the server threads it starts, so that the
// signal is taken by WaitForSignal instead of ending the process mid-answer.
class StopSignals {
 public:
  StopSignals() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    // The former mask is kept, so the destructor restores what the caller had instead of simply
    // unblocking both signals.
    pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
  }
  ~StopSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  void WaitForSignal() const {
    int signal = 0;
    // sigwait takes a pending signal too, so one that arrives between the constructor and this
    // call is not lost.
    sigwait(&signals_, &signal);
  }

 private:
  sigset_t signals_;
  sigset_t previous_;
};

void Serve(const ServeOptions& options) {
  // Must come before the server: threads inherit the mask of the thread that creates them. Being
  // declared first, it is also destroyed last, so a second Ctrl-C during Stop stays pending until
  // the server is gone.
  StopSignals signals;
  auto output = std::make_shared<std::mutex>();
  ContentServer server({.root = options.dir,
                        .host = options.host,
                        .port = options.port,
                        .tlsCertificate = options.tlsCert,
                        .tlsKey = options.tlsKey,
                        .onReport =
                            [output](const std::string& body) {
                              std::lock_guard lock(*output);
                              std::cout << ReportLogLine(body) << std::endl;
                            },
                        // The access log goes to the log (standard error, or JSON lines).
                        .onRequest = [](const std::string& line) { engine::Log::Info(line); }});
  {
    // A report may already come in on a server thread, so this line takes the same lock to stay
    // whole.
    std::lock_guard lock(*output);
    std::cout << "serving " << options.dir << " at " << server.Url() << std::endl;
  }
  signals.WaitForSignal();
  server.Stop();
}

}  // namespace

void AddServeCommand(CLI::App& root) {
  auto options = std::make_shared<ServeOptions>();
  auto* command =
      root.add_subcommand("serve",
                          "Serve a content directory over HTTP, with ranges and the boot report. A "
                          "development server: production content belongs behind nginx or a CDN");
  command->add_option("DIR", options->dir, "Directory to serve")->required()->check(CLI::ExistingDirectory);
  command->add_option("--host", options->host, "Address to listen on")->capture_default_str();
  command->add_option("--port", options->port, "Port to listen on; 0 picks a free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  auto* cert = command->add_option("--tls-cert", options->tlsCert, "PEM certificate: serve HTTPS")
                   ->check(CLI::ExistingFile);
  auto* key = command->add_option("--tls-key", options->tlsKey, "PEM private key of the certificate")
                  ->check(CLI::ExistingFile);
  // Each option requires the other, so Serve gets both paths or neither.
  cert->needs(key);
  key->needs(cert);
  command->footer("Each request is logged on standard error: METHOD \"PATH\" \"RANGE\" (or -) STATUS BYTES.");
  command->callback([options] { RunTool("serve", [&] { Serve(*options); }); });
}

}  // namespace app
