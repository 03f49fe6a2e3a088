#pragma once

#include <filesystem>
#include <string>

namespace app {

// Sets the system language (and, from a code such as "th_TH", the country) that the desktop host
// layer reports to NativeInterface::GetLanguage. Starts the JVM when it is not running yet.
void ConfigureHostLanguage(const std::string& code);

// Makes the desktop host layer answer every sign-in as a phone whose player signs in: result 0 and
// the player as the SDK reports one ({"userid", "name", "email", "access_token"}).
void ConfigureHostSignIn();

// Makes `folder` (made when missing) the desktop host layer's photo library: a picture the game
// asks the user to pick is the folder's newest, as a phone's screenshots land in its gallery.
void ConfigureHostPhotoLibrary(const std::filesystem::path& folder);

// The system language from the environment's locale (LC_ALL, LC_MESSAGES, LANG, first one set):
// "th_TH.UTF-8" gives "th_TH"; no locale, "C" or "POSIX" gives "en_US".
std::string DefaultHostLanguage();

}  // namespace app
