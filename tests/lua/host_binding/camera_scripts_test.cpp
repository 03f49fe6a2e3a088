// The scanner's and the camera texture's binding, tested from Lua with a camera the test feeds and
// the desktop host layer for picked pictures: tests/lua/host_binding/camera/*_test.lua.
#include "camera_control.h"
#include "host_control.h"
#include "lua/binding/LuaHostBindings.h"
#include "support/lua_scripts.h"

namespace {

void RegisterBindings() {
  Runtime::RegisterLuaHostBindings();
  hostbindingtest::RegisterHostControl();
  hostbindingtest::RegisterCameraControl();
}

class CameraBindingScript : public testsupport::LuaScriptTest {
 protected:
  CameraBindingScript() : LuaScriptTest(&RegisterBindings) {
    sdktest::Host().CallStatic("reset");
    hostbindingtest::UseTestCamera();
  }
};

TEST_P(CameraBindingScript, Passes) { RunFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Lua, CameraBindingScript,
                         ::testing::ValuesIn(testsupport::LuaTestFiles(CARDSHELL_SOURCE_DIR
                                                                       "/tests/lua/host_binding/camera")),
                         testsupport::LuaTestName);

}  // namespace
