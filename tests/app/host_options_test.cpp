/*
 * Checks how the host's default language follows from the locale variables, and how a configured
 * language is reported back as language and country. The environment belongs to the whole process,
 * so the cases set it through ScopedEnv, which undoes each change before the next case.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/commands/host_options.h"
#include "sdk/NativeInterface.h"

namespace {

// Sets an environment variable for the test's length.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was unset or empty before ends up unset.
  ~ScopedEnv() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

 private:
  const char* name_;
  std::string old_;
};

TEST(HostOptions, TheDefaultLanguageComesFromTheLocale) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  };
  // LC_ALL goes before LC_MESSAGES, and that before LANG. The encoding and the "@" modifier are
  // cut off; C, POSIX or no locale give en_US.
  const Case cases[] = {
      {nullptr, nullptr, "th_TH.UTF-8", "th_TH"}, {nullptr, "zh_TW.UTF-8", "en_GB.UTF-8", "zh_TW"},
      {"in_ID", "zh_TW", "en_GB", "in_ID"},       {nullptr, nullptr, "C.UTF-8", "en_US"},
      {nullptr, nullptr, "POSIX", "en_US"},       {nullptr, nullptr, nullptr, "en_US"},
      {nullptr, nullptr, "de_DE@euro", "de_DE"},
  };
  for (const auto& c : cases) {
    ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
    EXPECT_EQ(app::DefaultHostLanguage(), c.expected) << (c.lang ? c.lang : "(none)");
  }
}

TEST(HostOptions, TheConfiguredLanguageIsWhatTheHostReports) {
  app::ConfigureHostLanguage("zh-Hant-TW");
  EXPECT_EQ(NativeInterface::GetLanguage(), "zh-Hant-TW");
  // The country is the last part, past the script "Hant".
  EXPECT_EQ(NativeInterface::GetCountry(), "TW");
  app::ConfigureHostLanguage("th_TH");
  EXPECT_EQ(NativeInterface::GetLanguage(), "th_TH");
  EXPECT_EQ(NativeInterface::GetCountry(), "TH");
}

}  // namespace
