#include "boot/BuildSettings.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace Runtime {
namespace {

const std::string kKey = "3082010A0282010100C0FFEE";
// A PUBLICKEYBLOB of the right shape (its modulus is not a real one).
const std::string kBlob =
    "BgIAAACkAABSU0ExAAQAAAEAAQB7c2xlXldQSUI7NC0mHxgRCgP89e7n4NnSy8S9tq+ooZqTjIV+d3BpYltUTUY/ODEqIxwVDgcA+fLr"
    "5N3Wz8jBurOspZ6XkImCe3RtZl9YUUpDPDUuJyAZEgsE/fbv6OHa08zFvrewqaKblI2Gf3hxamNcVU5HQDkyKyQdFg8IgQ==";

BuildSettings Read(const std::string& host, const std::string& key = kKey) {
  return BuildSettings::FromText(
      R"({"report_host": ")" + host + R"(", "report_pub_key": ")" + key +
      R"(", "script_key": "0123456789abcdef0123456789abcdef", "script_iv": "fedcba9876543210"})");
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
           Case{R"({"script_key": 7})", "build-settings.json: \"script_key\" must be a text"},
           Case{R"({"script_key": "0123456789abcdef"})",
                "build-settings.json: \"script_key\" is set without \"script_iv\""},
           Case{R"({"script_iv": "0123456789abcdef"})",
                "build-settings.json: \"script_iv\" is set without \"script_key\""},
           Case{R"({"script_key": "0123456789abcde", "script_iv": "0123456789abcdef"})",
                "build-settings.json: \"script_key\" must be 16, 24 or 32 characters, not 15"},
           Case{R"({"script_key": "0123456789abcdef0123456789abcdef0", "script_iv": "0123456789abcdef"})",
                "build-settings.json: \"script_key\" must be 16, 24 or 32 characters, not 33"},
           Case{R"({"script_key": "0123456789abcdé", "script_iv": "0123456789abcdef"})",
                "build-settings.json: \"script_key\" must be printable ASCII"},
           Case{R"({"script_key": "0123456789abcdef", "script_iv": "0123456789abcde"})",
                "build-settings.json: \"script_iv\" must be 16 characters, not 15"},
           Case{R"({"script_public_key": "BgIAAACkAABSU0Ex!"})",
                "build-settings.json: \"script_public_key\" is not valid Base64"},
           Case{R"({"script_public_key": "BgIAAACkAABSU0Ex"})",
                "build-settings.json: \"script_public_key\" is 12 bytes, not the 148"},
           Case{R"({"require_signed_scripts": "yes"})",
                "build-settings.json: \"require_signed_scripts\" must be true or false"},
           Case{R"({"require_signed_scripts": true})",
                "build-settings.json: \"require_signed_scripts\" needs \"script_public_key\""},
       }) {
    try {
      BuildSettings::FromText(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const BuildSettingsError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(message)) << text << " -> " << e.what();
    }
  }
}

TEST(BuildSettings, TheScriptCipherAndSignatureKeyAreReadAndMayBeAbsent) {
  for (const char* key :
       {"0123456789abcdef", "0123456789abcdef01234567", "0123456789abcdef0123456789abcdef"}) {
    auto settings = BuildSettings::FromText(std::string(R"({"script_key": ")") + key +
                                            R"(", "script_iv": "fedcba9876543210", "script_public_key": ")" +
                                            kBlob + "\"}");
    EXPECT_EQ(settings.scriptKey, key);
    EXPECT_EQ(settings.scriptIv, "fedcba9876543210");
    EXPECT_EQ(settings.scriptPublicKey, kBlob);
  }
  auto none = BuildSettings::FromText("{}");
  EXPECT_EQ(none.scriptKey, "");
  EXPECT_EQ(none.scriptIv, "");
  EXPECT_EQ(none.scriptPublicKey, "");
}

TEST(BuildSettings, SignedScriptsAreRequiredOnlyWhenAskedFor) {
  struct Case {
    std::string members;
    bool required;
  };
  for (const auto& [members, required] :
       {Case{"", false}, Case{R"(, "require_signed_scripts": false)", false},
        Case{R"(, "require_signed_scripts": true)", true}})
    EXPECT_EQ(BuildSettings::FromText(R"({"script_public_key": ")" + kBlob + "\"" + members + "}")
                  .requireSignedScripts,
              required)
        << members;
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
