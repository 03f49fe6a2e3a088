#pragma once

#include <string>

#include "sdk/HostListener.h"

namespace ZanuSDK {

// Receives sign-in results from the SDK's sign-in modules.
class ZanuLogin : public HostListener {
 public:
  ZanuLogin();

  // -1001 (the Facebook client is missing) first shows a dialog offering the Facebook page;
  // every result then reaches LoginCallback unchanged.
  void onLogin(int resultCode, const std::string& data);

 protected:
  void Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) override;
};

// Receives sign-out results.
class ZanuLoginOut : public HostListener {
 public:
  ZanuLoginOut();

  void onLoginOut();

 protected:
  void Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) override;
};

}  // namespace ZanuSDK
