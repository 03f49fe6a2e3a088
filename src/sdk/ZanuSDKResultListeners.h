#pragma once

#include <string>

#include "sdk/HostListener.h"
#include "sdk/ZanuSDKEvent.h"

namespace ZanuSDK {

// A listener that passes (resultCode, data) from one SDK callback method on to one registry slot.
class ZanuSDKResultListener : public HostListener {
 public:
  using Slot = const std::function<void(int, const std::string&)>& (*)();

  ZanuSDKResultListener(std::string interfaceName, std::string method, Slot slot)
      : HostListener(std::move(interfaceName)), method_(std::move(method)), slot_(slot) {}

 protected:
  void Raise(int resultCode, const std::string& data) const;
  void Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) override;

 private:
  std::string method_;
  Slot slot_;
};

// Purchase results: PayCallback.
class ZanuPayCallbackProxy : public ZanuSDKResultListener {
 public:
  ZanuPayCallbackProxy();
  void payCallback(int resultCode, const std::string& data) { Raise(resultCode, data); }
};

// Consumption results: ConsumeCallback.
class ZanuConsumeCallbackProxy : public ZanuSDKResultListener {
 public:
  ZanuConsumeCallbackProxy();
  void payCallback(int resultCode, const std::string& data) { Raise(resultCode, data); }
};

// Share results: ShareCallback.
class ZanuShareCallbackProxy : public ZanuSDKResultListener {
 public:
  ZanuShareCallbackProxy();
  void shareCallback(int resultCode, const std::string& data) { Raise(resultCode, data); }
};

}  // namespace ZanuSDK
