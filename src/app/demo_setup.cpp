#include "app/demo_setup.h"

#include "app/content_server.h"
#include "app/demo_content.h"

namespace app {

DemoSetup::DemoSetup() : scratch_("cardshell-demo") {
  // The server starts first: its free port is what the written texts point at.
  auto served = scratch_.path() / "server";
  std::filesystem::create_directories(served);
  ContentServerOptions options;
  options.root = served;
  server_ = std::make_unique<ContentServer>(std::move(options));
  serverUrl_ = server_->Url("");
  WriteDemoContent(scratch_.path(), serverUrl_);
}

DemoSetup::~DemoSetup() = default;

const char* DemoSetup::platform() { return CARDSHELL_DEMO_PLATFORM; }

}  // namespace app
