#include "app/commands/host_options.h"

#include <cctype>
#include <cstdlib>

#include "engine/java_object.h"
#include "sdk/ZanuSDKAuthRecords.h"

namespace app {

namespace {

// The region part of a locale code ("TW" in "zh_TW" and "zh-Hant-TW"); empty when it has none.
std::string Region(const std::string& code) {
  std::size_t start = code.find_first_of("_-");
  while (start != std::string::npos) {
    std::size_t end = code.find_first_of("_-", start + 1);
    std::string part = code.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    bool letters = part.size() == 2 && std::isupper(static_cast<unsigned char>(part[0])) &&
                   std::isupper(static_cast<unsigned char>(part[1]));
    if (letters) return part;
    start = end;
  }
  return {};
}

}  // namespace

void ConfigureHostLanguage(const std::string& code) {
  engine::JavaClass host("com.cardshell.host.HostControl");
  host.CallStatic("setLanguage", code);
  if (std::string region = Region(code); !region.empty()) host.CallStatic("setCountry", region);
}

void ConfigureHostSignIn() {
  ZanuSDK::LoginCallbackInfo player{"desktop-player-0001", "Desktop Player", "player@desktop.invalid",
                                    "desktop-token-0001"};
  engine::JavaClass("com.cardshell.host.HostControl").CallStatic("setSignInResult", 0, player.ToJson());
}

void ConfigureHostPhotoLibrary(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  engine::JavaClass("com.cardshell.host.HostControl").CallStatic("setPhotoLibrary", folder.string());
}

std::string DefaultHostLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") break;
    return locale;
  }
  return "en_US";
}

}  // namespace app
