/*
 * Turns the host's onGetImage call into a call of _callback, unpacking text, width and height by
 * position.
 */
#include "sdk/ZanuSelectCallbackProxy.h"

ZanuSelectCallbackProxy::ZanuSelectCallbackProxy()
    : HostListener("com.example.SelectImage.GetImageCallback") {}

void ZanuSelectCallbackProxy::onGetImage(const std::string& path, int width, int height) {
  // With no callback set, the picture is dropped.
  if (_callback) _callback(path, width, height);
}

void ZanuSelectCallbackProxy::Dispatch(const std::string& method,
                                       const std::vector<engine::JavaValue>& args) {
  if (method == "onGetImage") onGetImage(Arg<std::string>(args, 0), Arg<int>(args, 1), Arg<int>(args, 2));
}
