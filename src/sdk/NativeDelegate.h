#pragma once

#include <functional>
#include <string>

// The callback types of the native host interface.
class NativeDelegate {
 public:
  using AlertDialogOKCallback = std::function<void()>;
  // The picked image as Base64 text of the encoded file, and its size in pixels.
  using PickImageCallback = std::function<void(const std::string& b64, int width, int height)>;
};
