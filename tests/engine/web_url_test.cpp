#include "engine/web_url.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(CanonicalUrlTest, NormalisesCaseDefaultPortDotSegmentsAndBlanks) {
  struct Case {
    const char* given;
    const char* canonical;
  };
  const Case cases[] = {
      {"HTTP://LocalHost:80/a/../B?q=1", "http://localhost/B?q=1"},
      {"https://Example.COM:443", "https://example.com/"},
      {"http://127.0.0.1:8080/Packs/x y.zip", "http://127.0.0.1:8080/Packs/x%20y.zip"},
      {"http://host/path", "http://host/path"},
  };
  for (const auto& c : cases) EXPECT_EQ(CanonicalUrl(c.given), c.canonical) << c.given;
}

TEST(CanonicalUrlTest, RejectsAddressesThatAreNotAbsolute) {
  for (const char* bad : {"relative/path.zip", "", "://nohost"})
    EXPECT_THROW(CanonicalUrl(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace engine
