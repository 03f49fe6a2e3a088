#include "engine/outside_name.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(OutsideName, BareAndPathNamesAcceptedOrRefusedWithTheReason) {
  struct Case {
    std::string name;
    NameShape shape;
    const char* problem;  // nullptr: accepted
  };
  using enum NameShape;
  const Case cases[] = {
      {"zh_CN.mo", Bare, nullptr},
      {"1.0.0_1.0.1.zip", Bare, nullptr},
      {"..zip", Path, nullptr},  // dots inside a path's segment are no segment
      {"x..mo", Bare, "holds \"..\""},
      {"ab:c", Bare, "holds \":\""},
      {"Android/version.json", Path, nullptr},
      {"Android/", Path, nullptr},
      {"", Bare, "empty"},
      {".", Bare, "\".\" segment"},
      {"..", Bare, "\"..\" segment"},
      {"a/b", Bare, "not a bare file name"},
      {"/etc/passwd", Path, "absolute"},
      {"C:evil", Path, "drive prefix"},
      {"a\\..\\b", Path, "backslash"},
      {std::string("a\0b", 3), Bare, "control character"},
      {"a\nb", Bare, "control character"},
      {"a/../../b", Path, "\"..\" segment"},
      {"a//b", Path, "empty segment"},
      {"./a", Path, "\".\" segment"},
      {"a/..", Path, "\"..\" segment"},
  };
  for (const auto& c : cases) {
    auto problem = OutsideNameProblem(c.name, c.shape);
    if (!c.problem) {
      EXPECT_FALSE(problem) << c.name << ": " << *problem;
    } else {
      ASSERT_TRUE(problem) << c.name;
      EXPECT_NE(problem->find(c.problem), std::string::npos) << c.name << ": " << *problem;
    }
  }
}

}  // namespace
}  // namespace engine
