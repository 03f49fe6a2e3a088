#include "boot/BuildSettings.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace Runtime {
namespace {

const std::string kKey = "3082010A0282010100C0FFEE";

BuildSettings Read(const std::string& host, const std::string& key = kKey) {
  return BuildSettings::FromText(R"({"report_host": ")" + host + R"(", "report_pub_key": ")" + key +
                                 R"(", "script_key": "later"})");
}

TEST(BuildSettings, TheReportHostGivesTheReportAddress) {
  struct Case {
    std::string host;
    std::string url;
  };
  for (const auto& [host, url] : {
           Case{"reports.example.com", "https://reports.example.com:8083/gm/apigm/eventElapseTime/save"},
           Case{"127.0.0.1:9443", "https://127.0.0.1:9443/gm/apigm/eventElapseTime/save"},
           Case{"[::1]", "https://[::1]:8083/gm/apigm/eventElapseTime/save"},
           Case{"[::1]:8443", "https://[::1]:8443/gm/apigm/eventElapseTime/save"},
           Case{"https://r.example.com", "https://r.example.com/gm/apigm/eventElapseTime/save"},
           Case{"HTTPS://r.example.com:8443/base/",
                "https://r.example.com:8443/base/gm/apigm/eventElapseTime/save"},
           Case{"", ""},
       })
    EXPECT_EQ(Read(host).reportUrl, url) << host;
  EXPECT_EQ(Read("h.example.com").reportPubKey, kKey);
}

TEST(BuildSettings, ABrokenFileIsAClearError) {
  struct Case {
    std::string text;
    std::string message;
  };
  for (const auto& [text, message] : {
           Case{"{", "build-settings.json: not valid JSON"},
           Case{"[]", "build-settings.json: the document must be a JSON object"},
           Case{R"({"report_host": 8083})", "build-settings.json: \"report_host\" must be a text"},
           Case{R"({"report_host": "h", "report_pub_key": "30820a"})",
                "build-settings.json: \"report_pub_key\" must"},
           Case{R"({"report_host": "h", "report_pub_key": "ABC"})",
                "build-settings.json: \"report_pub_key\" must"},
           Case{R"({"report_host": "h"})", "build-settings.json: \"report_pub_key\" is required"},
           Case{R"({"report_host": "http://h", "report_pub_key": "AB"})",
                "build-settings.json: \"report_host\" must be an https"},
           Case{R"({"report_host": "h/x", "report_pub_key": "AB"})",
                "build-settings.json: \"report_host\" must be a host"},
           Case{R"({"report_host": "h:0", "report_pub_key": "AB"})",
                "build-settings.json: \"report_host\" must be a host"},
           Case{R"({"report_host": "h:70000", "report_pub_key": "AB"})",
                "build-settings.json: \"report_host\" must be a host"},
           Case{R"({"report_host": "https://u@h", "report_pub_key": "AB"})",
                "build-settings.json: \"report_host\" must be a host"},
           Case{R"({"report_host": "https:///x", "report_pub_key": "AB"})",
                "build-settings.json: \"report_host\" must be a host"},
           Case{R"({"report_host": "https://h/a b", "report_pub_key": "AB"})",
                "build-settings.json: \"report_host\" must be a host"},
       }) {
    try {
      BuildSettings::FromText(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const BuildSettingsError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(message)) << text << " -> " << e.what();
    }
  }
}

class BuildSettingsResource : public testsupport::EngineTest {};

TEST_F(BuildSettingsResource, IsReadFromTheAppsResourcesAndMayBeAbsent) {
  EXPECT_EQ(BuildSettings::Load().reportUrl, "");
  testsupport::WriteFile(resources_ / "build-settings.json",
                         R"({"report_host": "h:1", "report_pub_key": "AB"})");
  EXPECT_EQ(BuildSettings::Load().reportUrl, "https://h:1/gm/apigm/eventElapseTime/save");
}

}  // namespace
}  // namespace Runtime
