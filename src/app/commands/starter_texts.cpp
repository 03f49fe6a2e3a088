/*
 * Holds the texts that WriteStarter puts into a new app and site: a Lua entry script made for a
 * given resource version, and two fixed README texts. The READMEs spell out file names and
 * versions literally, so they have to be changed together with the code that writes those files.
 */
#include "app/commands/starter_texts.h"

namespace app {

// The version is spliced between raw string pieces, each of which ends at the first `)"`. For
// "1.0.1" the print line reads `print("starter game 1.0.1: resources " ..
// Runtime.VersionManager.GetResVersion())`, showing the version the script was written for beside
// the one the app reports. It is inserted without escaping, so it must not contain quotes or line
// breaks.
std::string StarterMainScript(const std::string& resVer) {
  return R"(-- The game's entry script ("main"), run on the object "LuaMain" once the boot is done.
-- This file was written for resource version )" +
         resVer + R"(; the version the app runs is the local manifest's.
function start()
  print("starter game )" +
         resVer + R"(: resources " .. Runtime.VersionManager.GetResVersion())
  engine.Application.Quit()
end
)";
}

// The second const would give the pointer internal linkage, so other source files can use it only
// through an extern declaration seen before this definition. The same holds for the site's text
// below.
const char* const kStarterAppReadme =
    R"(The app directory, as `cardshell run --app THIS_DIR` boots it (on a phone: the app as built).

resources/appconfig.json      the build configurations; "select" picks the current one. Its
                              "server_list" is where the remote document is fetched ("/version"),
                              "upgrade_url_list" the resource server; "appid" and "build_id" pick the
                              document's entries; "res_load_mode" 2 reads the scripts from bundles.
resources/version.json        the built-in manifest: the shipped files, resource version 1.0.0.
resources/build-settings.json the script cipher key and IV (made at random by `cardshell init`:
                              keep them; every protected script of this app must use them), the
                              signature key when scripts are signed, the boot report service.
resources/GameUpgrade/        the update dialogs' templates.
shipped/                      the files the app ships with: lua_scripts.unity3d (the game's
                              scripts, protected) and Android.unity3d (the bundle manifest).

Downloaded files land in the data directory (`cardshell run --data DIR`) and take the place of the
shipped ones of the same name. See docs/publishing.md for every format.
)";

const char* const kStarterSiteReadme = R"(The server tree, as `cardshell serve THIS_DIR --port N` serves it.

version                            the remote configuration document: the app's switches, the
                                   resource server ("servers"/"production"/"res_url"), the language
                                   table and the remote manifest for each platform ("android").
                                   Written with `cardshell remote`.
Packs/Upgrade/Android/version.json the remote manifest: resource version 1.0.1, its files, and the
                                   upgrade pack 1.0.0_1.0.1.zip with its CRC and size.
Packs/Upgrade/Android/1.0.0_1.0.1.zip
                                   the upgrade pack: the files changed since 1.0.0 and the new
                                   version.json (made with `cardshell pack --from`).
Packs/Lang/Android/lang_list.json  the language table; each language's catalogue lies in its own
                                   folder (Packs/Lang/Android/en/en.mo).
Packs/Lang/default.mo              the catalogue of languages the table does not offer.

Check the tree with `cardshell check THIS_DIR --app ../app` before it goes live. See
docs/publishing.md for every format and for making the next update.
)";

}  // namespace app
