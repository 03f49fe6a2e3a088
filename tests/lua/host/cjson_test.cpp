#include <dlfcn.h>
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "engine/log.h"
#include "engine/lua_call.h"
#include "lua/host/LuaEngine.h"
#include "support/engine_fixture.h"
#include "support/loaded_objects.h"
#include "support/lua_eval.h"

// lua-cjson is C, built against the C build of Lua; it runs on the C++ build the host links.
namespace Runtime {
namespace {

using testsupport::LuaEval;

int unwound = 0;

// Calls cjson.decode(arg) from C++ with a local whose destructor must run when it fails.
int DecodeThroughCpp(lua_State* L) {
  testsupport::DestructorProbe probe(unwound);
  lua_getglobal(L, "cjson");
  lua_getfield(L, -1, "decode");
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

class CjsonTest : public testsupport::EngineTest {
 protected:
  CjsonTest() {
    LuaEngine::InitLuaEnv();
    testsupport::LuaExec(L(), "cjson = require('cjson')");
  }
  lua_State* L() { return LuaEngine::LuaEnv(); }
};

TEST_F(CjsonTest, DocumentsRoundTrip) {
  struct Case {
    const char* document;
    const char* encoded;
  } cases[] = {
      {R"([1,"two",{"three":3}])", R"([1,"two",{"three":3}])"},
      {R"({"hand": [[14, true], [2.5, false], null]})", R"({"hand":[[14,true],[2.5,false],null]})"},
      {R"(["caf\u00e9 \"quoted\"\n"])", R"(["café \"quoted\"\n"])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    testsupport::LuaExec(L(), std::string("document = [==[") + c.document + "]==]");
    EXPECT_EQ(LuaEval<std::string>(L(), "return cjson.encode(cjson.decode(document))"), c.encoded);
  }
}

TEST_F(CjsonTest, BadJsonIsALuaErrorThatPcallCatches) {
  EXPECT_EQ(LuaEval<std::string>(
                L(), "local ok, err = pcall(cjson.decode, '{bad') return tostring(ok) .. '|' .. err"),
            "false|Expected object key string but found invalid token at character 2");
  EXPECT_EQ(LuaEval<std::string>(L(), "local ok, err = pcall(cjson.encode, function() end) return err"),
            "Cannot serialise function: type not supported");
  EXPECT_EQ(LuaEval<int>(L(), "return cjson.decode('{\"after\": 5}').after"), 5) << "the state goes on";
}

TEST_F(CjsonTest, ErrorOutOfCjsonUnwindsTheCppFramesBelowIt) {
  unwound = 0;
  lua_register(L(), "decode_through_cpp", DecodeThroughCpp);
  EXPECT_EQ(LuaEval<std::string>(L(), "local ok, err = pcall(decode_through_cpp, '[1,') return err"),
            "Expected value but found T_END at character 4");
  EXPECT_EQ(unwound, 1);
}

TEST_F(CjsonTest, UncaughtCjsonErrorIsLoggedWithItsTraceback) {
  engine::LogCapture log;
  luaL_loadstring(L(), "return cjson.decode('nope')");
  EXPECT_FALSE(engine::LuaCall(L(), 0, 1, "decode"));
  auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Expected value but found invalid token at character 1\nstack traceback:"),
            std::string::npos)
      << errors[0];
  EXPECT_NE(errors[0].find("cjson.decode"), std::string::npos) << errors[0];
}

TEST(LuaLibrary, OnlyTheCppBuildOfLuaIsLoaded) {
  for (const auto& name : testsupport::LoadedObjects()) {
    EXPECT_EQ(name.find("liblua5.4.so"), std::string::npos) << "the C build of Lua is loaded: " << name;
  }
  Dl_info info{};
  ASSERT_NE(dladdr(dlsym(RTLD_DEFAULT, "lua_newstate"), &info), 0);
  EXPECT_NE(std::string(info.dli_fname).find("liblua5.4-c++"), std::string::npos) << info.dli_fname;
}

}  // namespace
}  // namespace Runtime
