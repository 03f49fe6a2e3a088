#pragma once

#include <string>

#include "engine/java_object.h"
#include "sdk/NativeDelegate.h"

// The host's door to the Android host layer for device services, native dialogs and image picking.
// Keeps nothing between calls: class handles, the activity and listeners are made on every call.
class NativeInterface {
 public:
  static std::string GetDeviceIdentifier();
  // The engine's current activity, read afresh on every call.
  static engine::JavaObject GetAndroidContext();
  static void VibretePhone(int power, int time);
  // The notch height text parsed as a number; throws std::invalid_argument when it is not one.
  static float GetNotchHeight();
  // The host layer has no width request: this is the height as well.
  static float GetNotchWidth();
  static std::string GetLanguage();
  static std::string GetCountry();
  static void FullPackageUpdate(const std::string& url);
  static void CopyToClippingBoard(const std::string& text);
  static void SetWindowTitle(const std::string& title);
  static void ShowAlertDialogOK(const std::string& title, const std::string& content,
                                const std::string& okButtonTitle,
                                NativeDelegate::AlertDialogOKCallback okCallBack);
  static void ShowAlertDialogOKAndCancel(const std::string& title, const std::string& content,
                                         const std::string& confirmTitle,
                                         NativeDelegate::AlertDialogOKCallback confirmCb,
                                         const std::string& cancelTitle,
                                         NativeDelegate::AlertDialogOKCallback cancelCb);
  static void PickImageFromPhotoLibrary(int quality, NativeDelegate::PickImageCallback callback);
};
