#include "lua/binding/LuaHostBindings.h"

#include "lua/binding/HostBindings.h"

namespace Runtime {

void RegisterLuaHostBindings() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  BindCrypt();
  BindResourceModule();
  BindAssetBundleManager();
  BindLocalization();
  BindCards();
  BindLuaHost();
  BindUIHelpers();
  BindConfiguration();
}

}  // namespace Runtime
