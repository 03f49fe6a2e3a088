/*
 * Reports boot events over TLS to a local nginx and judges the outcome by the server's access log
 * and the engine's captured log. A test first writes the build settings with the address and the
 * pinned key, then calls ReportBootUpEvent, which leaves its work to the scheduler, and runs
 * frames until nothing is active. Only then are the logs read, since an earlier look could miss a
 * request still under way. Some checks use the certificate handler directly, without a report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "engine/web_request.h"
#include "support/engine_fixture.h"
#include "support/network_frames.h"
#include "support/nginx.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/WebRequestCertValidate.h"

namespace Runtime {
namespace {

using engine::LogLevel;
using testsupport::WriteFile;

// The controller without its flow: only the reports run.
class ReportOnly : public ResUpgrade {
 public:
  void Start() override {}
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A TLS report service answering 200 at the report path, and other codes under /cNNN/.
const char* const kAnswers =
    "location = /gm/apigm/eventElapseTime/save { return 200 'ok'; }\n"
    "    location = /c201/gm/apigm/eventElapseTime/save { return 201 'made'; }\n"
    "    location = /c204/gm/apigm/eventElapseTime/save { return 204; }\n"
    "    location = /c500/gm/apigm/eventElapseTime/save { return 500; }\n";

class ReportTest : public testsupport::EngineTest {
 protected:
  void Settings(const std::string& host, const std::string& key) {
    // The values are pasted into the JSON unescaped, so a host or key with a quote or backslash
    // would break the file.
    WriteFile(resources_ / "build-settings.json",
              R"({"report_host": ")" + host + R"(", "report_pub_key": ")" + key + R"("})");
  }
  // The prefix lands between the port and the report path: "/c201" sends the request to
  // /c201/gm/apigm/eventElapseTime/save, which nginx answers with 201.
  void PinnedTo(const std::string& key, const std::string& prefix = "") {
    Settings("https://127.0.0.1:" + std::to_string(service_.port()) + prefix, key);
  }
  // A fatal assertion leaves only this helper, so after a timeout the calling test still runs its
  // own checks.
  void WaitForReports() {
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return engine().scheduler().active() == 0; }));
  }
  // The POST requests in nginx's access log (read once settled).
  int Posts() const {
    auto log = service_.AccessLog();
    int count = 0;
    // Searching on from at + 1 moves past the match just counted; from at itself the loop would
    // find it for ever.
    for (auto at = log.find("POST "); at != std::string::npos; at = log.find("POST ", at + 1)) ++count;
    return count;
  }
  std::string ReportUrl(const std::string& prefix = "") const {
    return service_.Url(prefix + "/gm/apigm/eventElapseTime/save");
  }

  // Declared before service_, which is built from its path, and so also destroyed after it.
  testsupport::TempDir root_;
  testsupport::Nginx service_{root_.path(), true, kAnswers};
  ReportOnly* upgrade_ = engine::GameObject::Create("Upgrade")->AddComponent<ReportOnly>();
  engine::LogCapture log_;
};

TEST_F(ReportTest, AFirstStartSendsTheStartEventToThePinnedService) {
  PinnedTo(service_.publicKeyHex());
  upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_Start, 0);
  WaitForReports();
  EXPECT_EQ(Posts(), 1);
  // The message is evaluated only when the check fails, that is when the list has an entry, so
  // index 0 exists.
  EXPECT_TRUE(log_.Texts(LogLevel::Error).empty()) << log_.Texts(LogLevel::Error)[0];
  EXPECT_EQ(log_.Texts(LogLevel::Info),
            std::vector<std::string>{"DoReportBootUpEvent:" + ResUpgrade::ConstructJson("BootUp_start", 0) +
                                     ", url:" + ReportUrl()});
}

TEST_F(ReportTest, WithTheSwitchAtZeroNoEventIsSent) {
  PinnedTo(service_.publicKeyHex());
  engine().settings().SetInt(ResUpgrade::ReportBootUpEvent_SwitchKey, 0);
  for (const char* name : {ResUpgrade::BootUpEventName_Start, ResUpgrade::BootUpEventName_UpgradeStart,
                           ResUpgrade::BootUpEventName_UpgradeFinish, ResUpgrade::BootUpEventName_Finish})
    upgrade_->ReportBootUpEvent(name, 10);
  WaitForReports();
  EXPECT_EQ(Posts(), 0);
  // A report that goes out logs its url at Info level, so an empty log shows that the switch stops
  // it earlier.
  EXPECT_TRUE(log_.lines().empty());
  engine().settings().SetInt(ResUpgrade::ReportBootUpEvent_SwitchKey, 2);
  upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_Finish, 10);
  WaitForReports();
  EXPECT_EQ(Posts(), 1) << "any value of 1 or more turns reporting on";
}

TEST_F(ReportTest, AnAnswerOtherThan200IsLoggedAsAFailureWithItsCode) {
  struct Case {
    std::string prefix;
    std::string error;
  };
  // 201 and 204 count as failures although HTTP calls them successes; of these answers only the
  // 500 brings an error text.
  for (const auto& [prefix, error] : {Case{"/c201", "DoReportBootUpEvent error:, code:201"},
                                      Case{"/c204", "DoReportBootUpEvent error:, code:204"},
                                      Case{"/c500",
                                           "DoReportBootUpEvent error:HTTP/1.1 500 Internal Server "
                                           "Error, code:500"}}) {
    log_.Clear();
    PinnedTo(service_.publicKeyHex(), prefix);
    upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_UpgradeStart, 1234);
    WaitForReports();
    EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>{error}) << prefix;
    EXPECT_TRUE(log_.Contains("url:" + ReportUrl(prefix))) << prefix;
  }
}

TEST_F(ReportTest, AServerWithoutThePinnedKeyIsRefusedInTheHandshake) {
  testsupport::TempDir otherRoot;
  testsupport::Nginx other(otherRoot.path(), true);
  // The address is still that of service_; only the key comes from the other server, so the
  // mismatch alone fails the report.
  PinnedTo(other.publicKeyHex());
  upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_Start, 0);
  WaitForReports();
  EXPECT_EQ(Posts(), 0);
  auto errors = log_.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("DoReportBootUpEvent error:")) << errors[0];
  EXPECT_TRUE(errors[0].ends_with(", code:0")) << errors[0];
}

TEST_F(ReportTest, AKeyThatDiffersOnlyInLetterCaseIsRefused) {
  // The handler gets the lower-case key directly here, since the settings reader would refuse it
  // before a connection is made.
  auto request = engine::WebRequest::Post(ReportUrl(), "{}", "application/json");
  request.setCertificateHandler(std::make_shared<WebRequestCertValidate>(Lower(service_.publicKeyHex())));
  request.Send();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return request.isDone(); }));
  EXPECT_EQ(request.result(), engine::WebRequest::Result::ConnectionError);
  EXPECT_EQ(Posts(), 0);
  // A build setting in lower case is refused when read, before any request.
  PinnedTo(Lower(service_.publicKeyHex()));
  upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_Start, 0);
  WaitForReports();
  EXPECT_EQ(Posts(), 0);
  ASSERT_EQ(log_.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log_.Texts(LogLevel::Error)[0].starts_with("build-settings.json: "))
      << log_.Texts(LogLevel::Error)[0];
}

TEST_F(ReportTest, TheValidatorComparesThePresentedKeyExactly) {
  auto der = service_.certificateDer();
  auto key = service_.publicKeyHex();
  EXPECT_EQ(CertificatePublicKeyHex(der), key);
  // 4 bytes of sequence header, 261 of modulus and 5 of exponent make 270, and two hex digits a
  // byte make 540.
  EXPECT_EQ(key.size(), 540u) << "an RSA-2048 public key is 270 bytes of DER";
  EXPECT_TRUE(WebRequestCertValidate(key).ValidateCertificate(der));
  EXPECT_FALSE(WebRequestCertValidate(Lower(key)).ValidateCertificate(der));
  // Drops the last byte's two digits: a pin that is only the start of the key does not match.
  EXPECT_FALSE(WebRequestCertValidate(key.substr(0, 538)).ValidateCertificate(der));
  EXPECT_FALSE(WebRequestCertValidate("").ValidateCertificate(der));
  der.resize(der.size() / 2);
  EXPECT_FALSE(WebRequestCertValidate(key).ValidateCertificate(der)) << "a cut certificate";
}

TEST_F(ReportTest, AnAppWithoutAReportHostSendsNothing) {
  Settings("", "");
  upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_Start, 0);
  // A missing settings file also means no reporting, and silently, unlike broken JSON, which logs
  // an error.
  std::filesystem::remove(resources_ / "build-settings.json");
  upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_Finish, 5);
  WaitForReports();
  EXPECT_EQ(Posts(), 0);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(ReportTest, BrokenBuildSettingsAreLoggedAndTheBootGoesOn) {
  WriteFile(resources_ / "build-settings.json", "{\"report_host\": ");
  upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_Start, 0);
  WaitForReports();
  EXPECT_EQ(Posts(), 0);
  ASSERT_EQ(log_.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log_.Texts(LogLevel::Error)[0].starts_with("build-settings.json: not valid JSON"));
}

TEST_F(ReportTest, SeveralReportsMayBeInFlightAtOnce) {
  PinnedTo(service_.publicKeyHex());
  upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_UpgradeStart, 100);
  upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_UpgradeFinish, 200);
  upgrade_->ReportBootUpEvent(ResUpgrade::BootUpEventName_Finish, 300);
  // One wait covers all three, since the scheduler is idle only when the last has ended.
  WaitForReports();
  EXPECT_EQ(Posts(), 3);
  EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace Runtime
