// NativeInterface (the host layer's device services, native dialogs and image picking) and
// Permission, in the global namespace. The dialogs' and the pick's callbacks are Lua functions; the
// host layer calls back on a thread of its own, and they run on the main thread at the start of the
// next frame.
#include <memory>

#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"
#include "sdk/NativeInterface.h"
#include "sdk/Permission.h"

namespace Runtime {

void BindNativeInterface() {
  using N = NativeInterface;
  // GetAndroidContext is left out: a Java handle is of no use to Lua.
  engine::LuaClassBuilder<void>("NativeInterface")
      .Static("GetDeviceIdentifier", &N::GetDeviceIdentifier)
      .Static("VibretePhone", &N::VibretePhone)
      .Static("GetNotchHeight", &N::GetNotchHeight)
      .Static("GetNotchWidth", &N::GetNotchWidth)
      .Static("GetLanguage", &N::GetLanguage)
      .Static("GetCountry", &N::GetCountry)
      .Static("FullPackageUpdate", &N::FullPackageUpdate)
      .Static("CopyToClippingBoard", &N::CopyToClippingBoard)
      .Static("SetWindowTitle", &N::SetWindowTitle)
      .Static("ShowAlertDialogOK", &N::ShowAlertDialogOK)
      .Static("ShowAlertDialogOKAndCancel", &N::ShowAlertDialogOKAndCancel)
      .Static("PickImageFromPhotoLibrary", &N::PickImageFromPhotoLibrary);

  engine::BindLuaShared<Permission>("Permission");
  engine::LuaClassBuilder<void>("Permission")
      .Static("new", [] { return std::make_shared<Permission>(); })
      .Method("GetPermission", &Permission::GetPermission);
}

}  // namespace Runtime
