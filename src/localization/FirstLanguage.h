#pragma once

#include <string>

namespace Runtime {

// The language code for a system language as the host layer reports it ("zh_CN_#Hans",
// "zh-Hant-TW", "th_TH"), after its "_" were turned into "-"; "en" when nothing matches.
std::string LanguageForSystem(const std::string& systemLanguage);

}  // namespace Runtime
