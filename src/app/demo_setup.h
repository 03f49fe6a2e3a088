#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/scratch_dir.h"

namespace app {

class ContentServer;

// The embedded demo, ready to boot: a content server on a free 127.0.0.1 port serving the demo's
// remote configuration, manifests, upgrade pack and language packs, and a demo app directory in a
// temporary folder whose appconfig.json points at that server. Everything goes with the object.
class DemoSetup {
 public:
  // Throws std::runtime_error when the server cannot start.
  DemoSetup();
  ~DemoSetup();
  DemoSetup(const DemoSetup&) = delete;
  DemoSetup& operator=(const DemoSetup&) = delete;

  // For `cardshell run --app`: resources/ holds appconfig.json and version.json, shipped/ the
  // files of resource version 1.0.0.
  std::filesystem::path appDir() const { return scratch_.path() / "app"; }
  // The server's base address, "http://127.0.0.1:PORT".
  const std::string& serverUrl() const { return serverUrl_; }
  // The running server, for what it was asked.
  const ContentServer& server() const { return *server_; }
  // The boot-report service: HTTPS on its own free port with a certificate made at start, pinned
  // by the app directory's build settings. Holds the reports it received.
  const ContentServer& reportServer() const { return *reportServer_; }
  // The platform the demo content is made for ("Android"): the upgrade and language packs exist
  // only under its name.
  static const char* platform();

 private:
  void StartReportService();

  ScratchDir scratch_;
  std::unique_ptr<ContentServer> server_;
  std::unique_ptr<ContentServer> reportServer_;
  std::string serverUrl_;
};

}  // namespace app
