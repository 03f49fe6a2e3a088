// The web client's binding, tested from Lua against nginx on loopback: tests/lua/web/*_test.lua,
// each with the global `server` (the server's address) and `testing.NetworkUntil(f)`, which runs
// frames waiting on the sockets until f() holds (false after 10 s of real time).
#include <functional>
#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/LuaHostBindings.h"
#include "support/lua_scripts.h"
#include "support/network_frames.h"
#include "support/nginx.h"
#include "support/ports.h"

namespace {

void RegisterBindings() {
  Runtime::RegisterLuaHostBindings();
  engine::LuaClassBuilder<void>("testing").Static(
      "NetworkUntil", [](std::function<bool()> done) { return testsupport::RunFramesUntil(done); });
}

// Static answers that show what the request carried.
constexpr const char* kEcho =
    "location = /echo { add_header X-Got-Type $http_content_type always; "
    "add_header X-Got-Token $http_x_token always; add_header X-Got-Length $content_length always; "
    "return 201 'made'; }";

class WebBindingScript : public testsupport::LuaScriptTest {
 protected:
  WebBindingScript() : LuaScriptTest(&RegisterBindings) {
    testsupport::WriteFile(root_ / "config.json", R"({"version":"1.0.2"})");
    testsupport::WriteFile(root_ / "zeros.bin", std::string("a\0b\0", 4));
    lua_pushstring(L, nginx_.Url("").c_str());
    lua_setglobal(L, "server");
    lua_pushstring(L, ("http://127.0.0.1:" + std::to_string(testsupport::FreePort())).c_str());
    lua_setglobal(L, "nobody");
  }

  testsupport::TempDir root_;
  testsupport::Nginx nginx_{root_.path(), false, kEcho};
};

TEST_P(WebBindingScript, Passes) { RunFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Lua, WebBindingScript,
                         ::testing::ValuesIn(testsupport::LuaTestFiles(CARDSHELL_SOURCE_DIR
                                                                       "/tests/lua/web")),
                         testsupport::LuaTestName);

}  // namespace
