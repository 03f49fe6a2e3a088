#include "upgrade/VersionInfoObj.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Runtime {
namespace {

TEST(VersionInfoObj, ReadsEveryMember) {
  auto info = VersionInfoObj::Parse(R"({"appVer": "1.0.0", "resVer": "1.0.7", "lowestResVer": "1.0.1",
    "sentientResVer": "1.0.5", "extra": [1],
    "assets": [{"name": "1.0.3_1.0.7.zip", "crc": 4294967295, "size": 9007199254740993},
               {"name": "b.unity3d", "crc": 0, "size": -1}]})");
  EXPECT_EQ(info.appVer, "1.0.0");
  EXPECT_EQ(info.resVer, "1.0.7");
  EXPECT_EQ(info.lowestResVer, "1.0.1");
  EXPECT_EQ(info.sentientResVer, "1.0.5");
  ASSERT_EQ(info.assets.size(), 2u);
  EXPECT_EQ(info.assets[0], (AssetObj{"1.0.3_1.0.7.zip", 4294967295u, 9007199254740993}));
  EXPECT_EQ(info.assets[1], (AssetObj{"b.unity3d", 0, -1}));
}

TEST(VersionInfoObj, AbsentMembersReadAsEmpty) {
  auto info = VersionInfoObj::Parse(R"({"resVer": "1.0.2", "assets": [{}, {"name": "x"}]})");
  EXPECT_EQ(info.appVer, "");
  EXPECT_EQ(info.lowestResVer, "");
  EXPECT_EQ(info.sentientResVer, "");
  ASSERT_EQ(info.assets.size(), 2u);
  EXPECT_EQ(info.assets[0], AssetObj{});
  EXPECT_EQ(info.assets[1], (AssetObj{"x", 0, 0}));
  EXPECT_EQ(VersionInfoObj::Parse("{}"), VersionInfoObj{});
}

TEST(VersionInfoObj, WritesIndentedJsonInFieldOrderThatReadsBack) {
  VersionInfoObj info{"1.0.0", "1.0.7", "1.0.1", "", {{"p.zip", 305419896u, 2048}}};
  auto text = info.ToJsonText();
  EXPECT_EQ(text, R"({
    "appVer": "1.0.0",
    "resVer": "1.0.7",
    "lowestResVer": "1.0.1",
    "sentientResVer": "",
    "assets": [
        {
            "name": "p.zip",
            "crc": 305419896,
            "size": 2048
        }
    ]
})");
  EXPECT_EQ(VersionInfoObj::Parse(text), info);
}

struct Broken {
  std::string text;
  const char* message;
};

class BrokenManifestTest : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenManifestTest, IsAClearError) {
  try {
    VersionInfoObj::Parse(GetParam().text);
    FAIL() << "expected an error for " << GetParam().text;
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenManifestTest,
    ::testing::Values(
        Broken{"", "not valid JSON"}, Broken{"{\"resVer\": \"1.0", "not valid JSON"},
        Broken{"<html>502 Bad Gateway</html>", "not valid JSON"}, Broken{"[]", "must be a JSON object"},
        Broken{"\"1.0.0\"", "must be a JSON object"},
        Broken{R"({"resVer": 103})", "\"resVer\" must be a text"},
        Broken{R"({"appVer": null})", "\"appVer\" must be a text"},
        Broken{R"({"lowestResVer": ["1"]})", "\"lowestResVer\" must be a text"},
        Broken{R"({"sentientResVer": true})", "\"sentientResVer\" must be a text"},
        Broken{R"({"assets": {}})", "\"assets\" must be an array"},
        Broken{R"({"assets": [{"name": "a"}, 3]})", "\"assets\"[1] must be an object"},
        Broken{R"({"assets": [{"name": 1}]})", "\"assets\"[0]: \"name\" must be a text"},
        Broken{R"({"assets": [{"crc": -1}]})", "\"crc\" must be an integer from 0 to 4294967295"},
        Broken{R"({"assets": [{"crc": 4294967296}]})", "\"crc\" must be an integer"},
        Broken{R"({"assets": [{"crc": "12"}]})", "\"crc\" must be an integer"},
        Broken{R"({"assets": [{"crc": 1.5}]})", "\"crc\" must be an integer"},
        Broken{R"({"assets": [{"size": 9223372036854775808}]})", "\"size\" must be an integer"},
        Broken{R"({"assets": [{"size": 1e3}]})", "\"size\" must be an integer"},
        Broken{"{\"resVer\": \"\xff\"}", "not valid JSON"},
        Broken{std::string(100000, '[') + std::string(100000, ']'), "nesting deeper than 64 levels"}));

TEST(VersionInfoObj, EveryCutOfAManifestReadsOrIsAClearError) {
  std::string whole =
      R"({"appVer": "1.0.0", "resVer": "1.0.7", "assets": [{"name": "a", "crc": 1, "size": 2}]})";
  for (std::size_t length = 0; length < whole.size(); ++length) {
    auto cut = whole.substr(0, length);
    EXPECT_THROW(VersionInfoObj::Parse(cut), std::invalid_argument) << cut;
  }
  EXPECT_EQ(VersionInfoObj::Parse(whole).assets.size(), 1u);
}

}  // namespace
}  // namespace Runtime
