#include "sdk/NativeInterface.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "sdk/AlertDialogClick.h"
#include "sdk/SystemClipboard.h"
#include "sdk/ZanuSDKModule.h"
#include "sdk/ZanuSelectCallbackProxy.h"

namespace {

engine::JavaClass ConvenientUtils() { return engine::JavaClass("com.zanu.androidsupport.ConvenientUtils"); }

float ParseNumber(const std::string& text) {
  auto begin = text.data();
  auto end = text.data() + text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
  float value = 0;
  auto [rest, error] = std::from_chars(begin, end, value);
  if (begin == end || error != std::errc() || rest != end) {
    throw std::invalid_argument("not a decimal number: \"" + text + "\"");
  }
  return value;
}

float NotchSize() {
  auto notch =
      engine::JavaClass("com.zanu.androidsupport.Notch.Notch").CallStatic<engine::JavaObject>("getInstance");
  return ParseNumber(notch.Call<std::string>("getHeight", NativeInterface::GetAndroidContext()));
}

}  // namespace

std::string NativeInterface::GetDeviceIdentifier() {
  return ConvenientUtils().CallStatic<std::string>("getDeviceIdentifier", GetAndroidContext());
}

engine::JavaObject NativeInterface::GetAndroidContext() {
  return engine::JavaClass("com.cardshell.engine.EnginePlayer")
      .GetStatic<engine::JavaObject>("currentActivity");
}

void NativeInterface::VibretePhone(int power, int time) {
  ConvenientUtils().CallStatic("vibratePhone", GetAndroidContext(), power, time);
}

float NativeInterface::GetNotchHeight() { return NotchSize(); }

float NativeInterface::GetNotchWidth() { return NotchSize(); }

std::string NativeInterface::GetLanguage() {
  return ConvenientUtils().CallStatic<std::string>("getLanguage");
}

std::string NativeInterface::GetCountry() { return ConvenientUtils().CallStatic<std::string>("getCountry"); }

void NativeInterface::FullPackageUpdate(const std::string& url) {
  ConvenientUtils().CallStatic("downloadAndInstallApk", GetAndroidContext(), url);
}

void NativeInterface::CopyToClippingBoard(const std::string& text) { SystemClipboard::SetText(text); }

void NativeInterface::SetWindowTitle(const std::string&) {}

void NativeInterface::ShowAlertDialogOK(const std::string& title, const std::string& content,
                                        const std::string& okButtonTitle,
                                        NativeDelegate::AlertDialogOKCallback okCallBack) {
  auto listener = std::make_shared<AlertDialogClick>(std::move(okCallBack));
  ConvenientUtils().CallStatic("showAlertDialogOK", GetAndroidContext(), title, content, okButtonTitle,
                               listener->javaObject());
}

void NativeInterface::ShowAlertDialogOKAndCancel(const std::string& title, const std::string& content,
                                                 const std::string& confirmTitle,
                                                 NativeDelegate::AlertDialogOKCallback confirmCb,
                                                 const std::string& cancelTitle,
                                                 NativeDelegate::AlertDialogOKCallback cancelCb) {
  auto confirm = std::make_shared<AlertDialogClick>(std::move(confirmCb));
  auto cancel = std::make_shared<AlertDialogClick>(std::move(cancelCb));
  ConvenientUtils().CallStatic("showAlertDialogOKAndCancel", GetAndroidContext(), title, content,
                               confirmTitle, confirm->javaObject(), cancelTitle, cancel->javaObject());
}

void NativeInterface::PickImageFromPhotoLibrary(int quality, NativeDelegate::PickImageCallback callback) {
  auto listener = std::make_shared<ZanuSelectCallbackProxy>();
  listener->_callback = std::move(callback);
  GetZanuSDKModule("ZanuSDKSelectImage").Call("select", std::to_string(quality), listener->javaObject());
}
