#include "app/demo_setup.h"

#include "app/content_server.h"
#include "app/demo_content.h"
#include "app/embedded_demo.h"
#include "app/loopback_certificate.h"
#include "boot/BuildSettings.h"
#include "engine/atomic_file.h"
#include "upgrade/WebRequestCertValidate.h"

#include <nlohmann/json.hpp>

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
  StartReportService();
}

void DemoSetup::StartReportService() {
  auto dir = scratch_.path() / "report";
  auto certificate = MakeLoopbackCertificate();
  engine::WriteFileAtomically(dir / "cert.pem", certificate.certificatePem);
  engine::WriteFileAtomically(dir / "key.pem", certificate.privateKeyPem);
  std::filesystem::permissions(dir / "key.pem",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::create_directories(dir / "www");
  ContentServerOptions options;
  options.root = dir / "www";
  options.tlsCertificate = dir / "cert.pem";
  options.tlsKey = dir / "key.pem";
  reportServer_ = std::make_unique<ContentServer>(std::move(options));
  // The demo's own settings (its script keys among them), with the report service it runs.
  auto settings =
      nlohmann::ordered_json::parse(DemoResource(Runtime::BuildSettings::kFileName).value_or("{}"));
  settings["report_host"] = "127.0.0.1:" + std::to_string(reportServer_->port());
  settings["report_pub_key"] = Runtime::CertificatePublicKeyHex(certificate.certificateDer);
  engine::WriteFileAtomically(appDir() / "resources" / "build-settings.json", settings.dump(2));
}

DemoSetup::~DemoSetup() = default;

const char* DemoSetup::platform() { return CARDSHELL_DEMO_PLATFORM; }

}  // namespace app
