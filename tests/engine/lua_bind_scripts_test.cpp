// The engine's binding, tested from Lua: tests/lua/binding/*_test.lua.
#include "support/lua_scripts.h"

namespace {

using testsupport::LuaScriptTest;

class EngineBindingScript : public LuaScriptTest {};

TEST_P(EngineBindingScript, Passes) { RunFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Lua, EngineBindingScript,
                         ::testing::ValuesIn(testsupport::LuaTestFiles(CARDSHELL_SOURCE_DIR
                                                                       "/tests/lua/binding")),
                         testsupport::LuaTestName);

}  // namespace
