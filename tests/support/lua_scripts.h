#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/engine_fixture.h"

namespace testsupport {

// Lua tests that need a C++ side only a test can have (the typed callbacks of each signature):
// every FILE_test.lua of a folder is one test case, run as one chunk in a fresh engine whose Lua
// state has the standard libraries, the binding (OpenLuaBinding) and the helpers below; an error
// (a failed assert) fails the case with its message and traceback. The prelude
// (tests/support/lua/prelude.lua: expect_error, expect_equal) runs first. The other Lua tests run
// through `cardshell lua` (tests/support/lua/testing.lua gives them the same `testing` table,
// without the Call_* helpers).
//
// Helpers, the class table `testing`: Frame([dt]) runs a frame on the manual clock;
// SettleUntil(f) runs frames, each after the workers are idle, until f() is true (false after 50);
// Ship(name, bytes) writes a file into the shipped folder, Resource(name, text) a built-in text
// resource ("version.json"); BundleBytes(name, {path = content})
// a bundle file's bytes (".json" entries templates, the others texts); ErrorLog()
// is the error lines logged since the case began, joined by newlines; ClearLog(); Call_* call a
// Lua function through a C++ callback of each signature the host uses (Call_Int(f, 3) is
// f(3) through std::function<void(int)>, Call_IntToBool(f, 3) through std::function<bool(int)>,
// ...); Hold(f) keeps a callback on the C++ side, CallHeld() calls it, Held() gives it back to Lua,
// Drop() lets it go; Adder() is a callback made in C++ (a + b); WaitFrames(n) a routine that waits
// n frames (started, as a bound function's routine is: an engine.Coroutine).
std::vector<std::string> LuaTestFiles(const std::filesystem::path& folder);

class LuaScriptTest : public EngineTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // `registerBindings` registers the classes of libraries above the engine, before the state opens.
  explicit LuaScriptTest(void (*registerBindings)() = nullptr);
  ~LuaScriptTest() override;
  // Runs the prelude of the file's folder, then the file.
  void RunFile(const std::filesystem::path& file);

  engine::LogCapture log_;
  lua_State* L;
};

// The case name of a file: its stem.
std::string LuaTestName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace testsupport
