#pragma once

#include "boot/Singleton.h"
#include "engine/java_object.h"
#include "sdk/ZanuSDKOptions.h"

namespace ZanuSDK {

enum ZanuSDKShareType { ZanuSDKShareUnknown = -1, ZanuSDKShareFacebook = 0 };

class IZanuSDKShare {
 public:
  virtual ~IZanuSDKShare() = default;
  virtual void Share(const ZanuSDKShareOptions& shareData) = 0;
};

// Facebook sharing through the "ZanuSDKShareFacebook" module; its result listener is registered
// once, when the instance is made. Results arrive at ShareCallback; invitations report nothing.
class ZanuSDKShare_Android_Facebook : public IZanuSDKShare,
                                      public Runtime::Pattern::Singleton<ZanuSDKShare_Android_Facebook> {
 public:
  ZanuSDKShare_Android_Facebook();

  void Share(const ZanuSDKShareOptions& shareData) override;
  void Invite(const ZanuSDKInviteOptions& data);

  engine::JavaObject faceBookShareSDk;
};

class ZanuSDKShare {
 public:
  static void FacebookShare(const ZanuSDKShareOptions& shareData);
  // Title and message go to the SDK as two texts.
  static void FacebookInvite(const ZanuSDKInviteOptions& inviteData);
};

}  // namespace ZanuSDK
