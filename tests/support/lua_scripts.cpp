#include "support/lua_scripts.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "engine/bundle_writer.h"
#include "engine/lua_bind/lua_binding.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_routine.h"
#include "engine/lua_call.h"
#include "support/temp_dir.h"

namespace testsupport {
namespace {

// The running case's; the helpers are registered once per process.
std::function<void(double)> frame;
std::function<bool(const std::function<bool()>&)> settle;
std::filesystem::path shipped;
std::filesystem::path resources;
engine::LogCapture* log = nullptr;
std::function<void()> held;

template <class R, class... A>
void CallHelper(engine::LuaClassBuilder<void>& testing, const std::string& name) {
  testing.Static("Call_" + name, [](std::function<R(A...)> f, A... args) { return f(args...); });
}

void RegisterHelpers() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::LuaClassBuilder<void> testing("testing");
  testing.Static("Frame", [](std::optional<double> dt) { frame(dt.value_or(1.0 / 60)); })
      .Static("ErrorLog",
              [] {
                std::string text;
                for (const auto& line : log->Texts(engine::LogLevel::Error)) text += line + "\n";
                return text;
              })
      .Static("ClearLog", [] { log->Clear(); })
      .Static("SettleUntil", [](std::function<bool()> done) { return settle(done); })
      .Static("Ship",
              [](const std::string& name, const std::string& bytes) { WriteFile(shipped / name, bytes); })
      .Static("Resource",
              [](const std::string& name, const std::string& text) { WriteFile(resources / name, text); })
      .Static("BundleBytes",
              [](const std::string& name, const std::map<std::string, std::string>& entries) {
                engine::BundleWriter writer(name);
                for (const auto& [path, content] : entries)
                  writer.Add(path,
                             path.ends_with(".json") ? engine::AssetKind::Template : engine::AssetKind::Text,
                             content);
                return writer.Write();
              })
      .Static("Hold", [](std::function<void()> f) { held = std::move(f); })
      .Static("CallHeld", [] { held(); })
      .Static("Held", [] { return held; })
      .Static("Adder", [] { return std::function<int(int, int)>([](int a, int b) { return a + b; }); })
      .Static("WaitFrames",
              [](int frames) -> engine::Routine {
                for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
              })
      .Static("Drop", [] { held = nullptr; });
  // The callback signatures of the host.
  CallHelper<void>(testing, "Void");
  CallHelper<void, bool>(testing, "Bool");
  CallHelper<void, float>(testing, "Float");
  CallHelper<void, int>(testing, "Int");
  CallHelper<void, std::string>(testing, "Text");
  CallHelper<void, std::string, std::string>(testing, "TextText");
  CallHelper<void, double>(testing, "Double");
  CallHelper<double, double, double>(testing, "DoubleDoubleToDouble");
  CallHelper<bool, int>(testing, "IntToBool");
}

}  // namespace

std::vector<std::string> LuaTestFiles(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    auto name = entry.path().filename().string();
    if (name.ends_with("_test.lua")) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string LuaTestName(const ::testing::TestParamInfo<std::string>& info) {
  return std::filesystem::path(info.param).stem().string();
}

LuaScriptTest::LuaScriptTest(void (*registerBindings)()) : L(engine().lua().Open()) {
  frame = [this](double dt) { Frame(dt); };
  settle = [this](const std::function<bool()>& done) { return SettleUntil(done); };
  shipped = shipped_;
  resources = resources_;
  if (registerBindings) registerBindings();
  log = &log_;
  RegisterHelpers();
  luaL_openlibs(L);
  engine::OpenLuaBinding(L);
}

LuaScriptTest::~LuaScriptTest() {
  held = nullptr;
  frame = nullptr;
  settle = nullptr;
  log = nullptr;
}

void LuaScriptTest::RunFile(const std::filesystem::path& file) {
  for (const auto& path :
       {std::filesystem::path(CARDSHELL_SOURCE_DIR "/tests/support/lua/prelude.lua"), file}) {
    std::string code = ReadFile(path);
    std::string chunk = "@" + path.filename().string();
    if (luaL_loadbuffer(L, code.data(), code.size(), chunk.c_str()) != LUA_OK) {
      ADD_FAILURE() << lua_tostring(L, -1);
      lua_pop(L, 1);
      return;
    }
    if (auto error = engine::LuaTryCall(L, 0, 0)) {
      ADD_FAILURE() << *error;
      return;
    }
  }
}

}  // namespace testsupport
