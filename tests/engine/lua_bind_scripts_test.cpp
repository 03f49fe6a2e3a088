// The binding's typed callbacks, tested from Lua with the C++ side only a test has:
// tests/lua/typed_callbacks/*_test.lua (the other Lua tests run through `cardshell lua`).
#include "support/lua_scripts.h"

namespace {

using testsupport::LuaScriptTest;

class EngineBindingScript : public LuaScriptTest {};

TEST_P(EngineBindingScript, Passes) { RunFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Lua, EngineBindingScript,
                         ::testing::ValuesIn(testsupport::LuaTestFiles(CARDSHELL_SOURCE_DIR
                                                                       "/tests/lua/typed_callbacks")),
                         testsupport::LuaTestName);

}  // namespace
