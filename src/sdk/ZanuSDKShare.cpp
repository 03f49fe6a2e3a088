/*
 * Forwards share and invite requests from the static entry points to one shared instance, which
 * calls the SDK module. The share options travel as JSON.
 */
#include "sdk/ZanuSDKShare.h"

#include <memory>

#include "sdk/ZanuSDKModule.h"
#include "sdk/ZanuSDKResultListeners.h"

namespace ZanuSDK {
namespace {

// Absent text becomes an empty JavaValue rather than "", so the two stay distinct.
engine::JavaValue Text(const OptionalText& text) {
  if (!text) return std::monostate{};
  return *text;
}

}  // namespace

ZanuSDKShare_Android_Facebook::ZanuSDKShare_Android_Facebook()
    : faceBookShareSDk(GetZanuSDKModule("ZanuSDKShareFacebook")) {
  auto listener = std::make_shared<ZanuShareCallbackProxy>();
  // Done in the constructor, so the listener is set before Share or Invite can run.
  faceBookShareSDk.Call("setCallback", listener->javaObject());
}

void ZanuSDKShare_Android_Facebook::Share(const ZanuSDKShareOptions& shareData) {
  faceBookShareSDk.Call("share", shareData.ToJson());
}

void ZanuSDKShare_Android_Facebook::Invite(const ZanuSDKInviteOptions& data) {
  faceBookShareSDk.Call("invite", Text(data.Title()), Text(data.Message()));
}

void ZanuSDKShare::FacebookShare(const ZanuSDKShareOptions& shareData) {
  ZanuSDKShare_Android_Facebook::Instance().Share(shareData);
}

void ZanuSDKShare::FacebookInvite(const ZanuSDKInviteOptions& inviteData) {
  ZanuSDKShare_Android_Facebook::Instance().Invite(inviteData);
}

}  // namespace ZanuSDK
