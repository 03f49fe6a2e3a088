/*
 * Runs the host's binding functions and then the engine's web request bindings, one time per
 * process.
 */
#include "lua/binding/LuaHostBindings.h"

#include "engine/lua_bind/bind_web_request.h"
#include "lua/binding/HostBindings.h"

namespace Runtime {

void RegisterLuaHostBindings() {
  static bool registered = false;
  if (registered) return;
  // Set before the bindings run: if one throws, a later call returns at once instead of binding
  // the earlier classes again.
  registered = true;
  BindCrypt();
  BindResourceModule();
  BindAssetBundleManager();
  BindLocalization();
  BindCards();
  BindLuaHost();
  BindLuaComponents();
  BindUIHelpers();
  BindConfiguration();
  BindVersionManager();
  BindNativeInterface();
  BindSDKEvent();
  BindSDKAuth();
  BindSDKPay();
  BindSDKShare();
  BindSDKAnalysis();
  BindSDKAds();
  BindFSVViews();
  BindOSAAdapters();
  BindTextUtils();
  BindResolution();
  BindScreensAndCapture();
  BindUIWidgets();
  BindUIEffects();
  BindScreenClickEffect();
  engine::RegisterWebLuaBindings();
}

}  // namespace Runtime
