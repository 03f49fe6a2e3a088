// A separate process that stores or reads one setting, so tests can check settings survive a restart.
//   settings_probe DIR set-int KEY N | set-text KEY TEXT | get-int KEY | get-text KEY | has KEY
#include <iostream>
#include <string>

#include "engine/engine.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  engine::EngineOptions options;
  options.persistentDir = argv[1];
  auto& settings = engine::Engine::Reset(options).settings();
  std::string op = argv[2], key = argv[3];
  if (op == "set-int" && argc == 5)
    settings.SetInt(key, std::stoi(argv[4]));
  else if (op == "set-text" && argc == 5)
    settings.SetString(key, argv[4]);
  else if (op == "get-int")
    std::cout << settings.GetInt(key, -1);
  else if (op == "get-text")
    std::cout << settings.GetString(key, "<none>");
  else if (op == "has")
    std::cout << (settings.HasKey(key) ? "yes" : "no");
  else
    return 2;
  return 0;
}
