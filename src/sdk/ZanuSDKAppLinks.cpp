/*
 * Both calls send resetLink to one module handle kept for the run; they differ only in what
 * happens to the returned text.
 */
#include "sdk/ZanuSDKAppLinks.h"

#include "sdk/ZanuSDKModule.h"

namespace ZanuSDK {
namespace {

const engine::JavaObject& zanuSDKLink() {
  static const engine::JavaObject module = GetZanuSDKModule("ZanuSDKLinkTypeIAP");
  return module;
}

}  // namespace

// The returned link text is dropped here.
void ZanuSDKAppLinks::ResetAppLinkParams() { zanuSDKLink().Call<std::string>("resetLink"); }

std::string ZanuSDKAppLinks::GetAppLinkParams() { return zanuSDKLink().Call<std::string>("resetLink"); }

}  // namespace ZanuSDK
