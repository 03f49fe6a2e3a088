#include "sdk/AlertDialogClick.h"

AlertDialogClick::AlertDialogClick(NativeDelegate::AlertDialogOKCallback callback)
    : HostListener("android.content.DialogInterface$OnClickListener"), callback(std::move(callback)) {}

void AlertDialogClick::onClick(const engine::JavaObject&, int) {
  if (callback) callback();
}

void AlertDialogClick::Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) {
  if (method == "onClick") onClick(Arg<engine::JavaObject>(args, 0), Arg<int>(args, 1));
}
