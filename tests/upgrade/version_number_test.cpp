#include "upgrade/VersionNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace Runtime {
namespace {

struct Ordered {
  const char* lower;
  const char* higher;
};

class VersionOrderTest : public ::testing::TestWithParam<Ordered> {};

TEST_P(VersionOrderTest, ComparesPartByPartNumerically) {
  VersionNumber lower(GetParam().lower);
  VersionNumber higher(GetParam().higher);
  EXPECT_TRUE(higher > lower);
  EXPECT_TRUE(higher >= lower);
  EXPECT_TRUE(lower < higher);
  EXPECT_TRUE(lower <= higher);
  EXPECT_TRUE(lower != higher);
  EXPECT_FALSE(lower == higher);
  EXPECT_FALSE(lower > higher);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionOrderTest,
                         ::testing::Values(Ordered{"1.9.9", "1.10.0"}, Ordered{"1.0.9", "1.1.0"},
                                           Ordered{"0.9.99", "1.0.0"}, Ordered{"1.0.4", "1.0.5"},
                                           Ordered{"-1.0.0", "0.0.0"}, Ordered{"1.0.2", "01.0.3"}));

struct Parsed {
  const char* text;
  const char* expected;  // starting from 4.5.6
};

class VersionInitTest : public ::testing::TestWithParam<Parsed> {};

TEST_P(VersionInitTest, TakesThreeDecimalPartsOrKeepsThePreviousValues) {
  VersionNumber number("4.5.6");
  number.Init(GetParam().text);
  EXPECT_EQ(number.ToString(), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionInitTest,
    ::testing::Values(Parsed{"1.2.3", "1.2.3"}, Parsed{"007.08.0", "7.8.0"}, Parsed{"1.-2.3", "1.-2.3"},
                      Parsed{"2.0", "4.5.6"}, Parsed{"2.0.0.1", "4.5.6"}, Parsed{"", "4.5.6"},
                      Parsed{"1.2.x", "4.5.6"}, Parsed{"1.2.", "4.5.6"}, Parsed{".1.2", "4.5.6"},
                      Parsed{"1.2.3 ", "4.5.6"}, Parsed{"1.+2.3", "4.5.6"}, Parsed{"1.2.3a", "4.5.6"},
                      Parsed{"1.2.0x10", "4.5.6"}, Parsed{"1.2.2147483648", "4.5.6"},
                      Parsed{"1.2.2147483647", "1.2.2147483647"}, Parsed{"1..3", "4.5.6"}));

TEST(VersionNumber, FreshNumberIsZeroAndMalformedTextLeavesIt) {
  EXPECT_EQ(VersionNumber().ToString(), "0.0.0");
  EXPECT_EQ(VersionNumber("2.0").ToString(), "0.0.0");
  EXPECT_EQ(VersionNumber("2.0.0.1").ToString(), "0.0.0");
  EXPECT_EQ(VersionNumber("1.0.0"), VersionNumber("1.0.0"));
}

TEST(VersionNumber, EqualsIsIdentityWhileEqualityIsByValue) {
  VersionNumber a("1.2.3");
  VersionNumber b("1.2.3");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a.Equals(b));
  EXPECT_TRUE(a.Equals(a));
  EXPECT_EQ(a.GetHashCode(), a.GetHashCode());
  EXPECT_NE(a.GetHashCode(), b.GetHashCode());
}

TEST(VersionNumber, StepsUpWrappingAndDownStoppingAtZero) {
  VersionNumber number("1.1.0");
  number.DecreamPatchNumber();
  EXPECT_EQ(number.ToString(), "1.1.0");
  number.DecreamSubNumber();
  number.DecreamMarjorNumber();
  number.DecreamMarjorNumber();
  EXPECT_EQ(number.ToString(), "0.0.0");
  number.IncreamPatchNumber();
  number.IncreamSubNumber();
  number.IncreamSubNumber();
  number.IncreamMarjorNumber();
  EXPECT_EQ(number.ToString(), "1.2.1");
  number.Init("-3.0.0");
  number.DecreamMarjorNumber();
  EXPECT_EQ(number.marjor, 0) << "the larger of part - 1 and 0";
  number.patch = std::numeric_limits<std::int32_t>::max();
  number.IncreamPatchNumber();
  EXPECT_EQ(number.patch, std::numeric_limits<std::int32_t>::min());
  number.marjor = std::numeric_limits<std::int32_t>::min();
  number.DecreamMarjorNumber();
  EXPECT_EQ(number.marjor, 0);
}

}  // namespace
}  // namespace Runtime
