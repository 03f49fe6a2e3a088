#include "app/cli_summaries.h"

#include <map>

namespace app {

const std::string& CommandSummary(const std::string& name) {
  static const std::map<std::string, std::string> summaries = {
      {"run",
       "Boot the app in the headless engine (the embedded demo by default) and run its Lua game until "
       "the game quits the app. The game's print lines go to standard output; the last line says how "
       "the run ended"},
      {"lua",
       "Run a Lua file in a fresh host environment (the built-in modules, os.exit quitting the app); "
       "frames run until its routines are done or the app quits. An error prints its traceback and "
       "exits 1"},
      {"bundle", "Build and inspect asset bundles (.unity3d)"},
      {"script", "Protect, sign, verify and decode Lua scripts"},
      {"init",
       "Write a starter app directory (DIR/app) and its server tree (DIR/site) with one update ready, "
       "1.0.0 to 1.0.1: `cardshell serve DIR/site --port PORT` and `cardshell run --app DIR/app` then "
       "boot through it"},
      {"remote",
       "Write or update the remote configuration document (the file served at \"/version\") from its "
       "parts; each option is named after its key in the document, and what is not given stays"},
      {"check",
       "Check a server tree before it goes live: the remote document's shape, every manifest, each "
       "pack's CRC, size and content, the language list and catalogues, bundles and their manifest, and "
       "with --app the app's entries and the pack it asks for and its scripts decoding with its key. "
       "Prints each problem as FILE: WHAT; exits 0 only when there is none"},
  };
  return summaries.at(name);
}

}  // namespace app
