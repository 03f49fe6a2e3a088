#pragma once

#include "sdk/HostListener.h"
#include "sdk/NativeDelegate.h"

// Receives the image picked from the photo library.
class ZanuSelectCallbackProxy : public HostListener {
 public:
  ZanuSelectCallbackProxy();

  // `path` carries the Base64 image text; passed on unchanged.
  void onGetImage(const std::string& path, int width, int height);

  NativeDelegate::PickImageCallback _callback;

 protected:
  void Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) override;
};
