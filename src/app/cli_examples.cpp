#include "app/cli_examples.h"

namespace app {

const std::map<std::string, std::string>& CommandExamples() {
  static const std::map<std::string, std::string> examples = {
      {"cardshell", "cardshell run --until entered"},
      {"cardshell run",
       "cardshell run --app my-app --data /tmp/my-data --platform android --on-update later"},
      {"cardshell lua", "cardshell lua --step 0.016 --app my-app check.lua first-arg"},
      {"cardshell serve", "cardshell serve site --port 8080"},
      {"cardshell init", "cardshell init my-game --url http://127.0.0.1:8080"},
      {"cardshell remote",
       "cardshell remote site/version --appid 1 --build 1 --status production --res_url "
       "http://127.0.0.1:8080 --version site/Packs/Upgrade/Android/version.json"},
      {"cardshell check", "cardshell check my-game/site --app my-game/app"},
      {"cardshell crc", "cardshell crc site/Packs/Upgrade/Android/1.0.0_1.0.1.zip"},
      {"cardshell manifest", "cardshell manifest new --app-ver 1.0.0 --res-ver 1.0.1 -o new/version.json"},
      {"cardshell pack",
       "cardshell pack new --from old/version.json -o site/Packs/Upgrade/Android --manifest "
       "site/Packs/Upgrade/Android/version.json"},
      {"cardshell mo", "cardshell mo dump site/Packs/Lang/default.mo"},
      {"cardshell mo dump", "cardshell mo dump site/Packs/Lang/default.mo"},
      {"cardshell hand", "cardshell hand eval --hand 'Kh Ks' --board 'Kd 2c 2h'"},
      {"cardshell hand eval", "cardshell hand eval --hand 'Kh Ks' --board 'Kd 2c 2h'"},
      {"cardshell hand strength", "cardshell hand strength --hand 'Ah As' --board '2c 7d 9h'"},
      {"cardshell bundle", "cardshell bundle pack assets/common -o shipped/common_prefabs.unity3d"},
      {"cardshell bundle pack", "cardshell bundle pack assets/common -o shipped/common_prefabs.unity3d"},
      {"cardshell bundle manifest",
       "cardshell bundle manifest -o shipped/Android.unity3d login_res.unity3d=common_prefabs.unity3d "
       "common_prefabs.unity3d"},
      {"cardshell bundle list", "cardshell bundle list shipped/Android.unity3d"},
      {"cardshell script",
       "cardshell script protect main.lua -o main.lua.bytes --settings build-settings.json"},
      {"cardshell script protect",
       "cardshell script protect main.lua -o main.lua.bytes --settings build-settings.json"},
      {"cardshell script sign", "cardshell script sign main.lua.bytes --key private.pem -o main.lua.signed"},
      {"cardshell script verify", "cardshell script verify main.lua.signed --settings build-settings.json"},
      {"cardshell script decode", "cardshell script decode main.lua.bytes --settings build-settings.json"},
      {"cardshell script keyblob", "cardshell script keyblob public.pem"},
  };
  return examples;
}

}  // namespace app
